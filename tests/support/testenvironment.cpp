/*
 * Moves the test process into temporary settings and home folders, and finds and reads its input
 * files. The corpus and fixture roots are fixed at build time through CUELINE_CORPUS_DIR and
 * CUELINE_FIXTURES_DIR. Paths are joined as plain strings, so a returned path may name nothing.
 */
#include "testenvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

void isolateTestEnvironment()
{
    // Static, so the folder outlives this call and is removed at normal process exit; a second
    // call reuses it.
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/cueline-test-XXXXXX"));
    const auto makeFolder = [](const char *name) {
        const QString path = root.path() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(path);
        // XDG_RUNTIME_DIR must be open to its owner alone, and mkpath leaves the mode to the
        // umask.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        return path.toLocal8Bit();
    };
    // setenv copies the value, so the temporary byte array may go at the end of the statement.
    setenv("XDG_CONFIG_HOME", makeFolder("config").constData(), 1);
    setenv("XDG_RUNTIME_DIR", makeFolder("runtime").constData(), 1);
    setenv("HOME", makeFolder("home").constData(), 1);
    setenv("XDG_DATA_HOME", makeFolder("data").constData(), 1);
}

bool hasCorpus()
{
    return QFileInfo(QStringLiteral(CUELINE_CORPUS_DIR)).isDir();
}

QString corpusPath(const QString &relative)
{
    return QStringLiteral(CUELINE_CORPUS_DIR) + QLatin1Char('/') + relative;
}

namespace {

QStringList subtitleFilesUnder(const QString &folder, QDirIterator::IteratorFlags flags)
{
    QStringList files;
    QDirIterator it(folder,
                    {QStringLiteral("*.srt"), QStringLiteral("*.ass"), QStringLiteral("*.ssa")},
                    QDir::Files, flags);
    while (it.hasNext())
        files.append(it.next());
    // The iterator promises no order; sorting keeps runs comparable.
    files.sort();
    return files;
}

} // namespace

QStringList corpusSubtitleFiles()
{
    // A missing corpus yields an empty list, not an error.
    return subtitleFilesUnder(corpusPath(QString()), QDirIterator::Subdirectories);
}

// The inputs of the fixture folders; the writer's pinned outputs are left out.
QStringList fixtureSubtitleFiles()
{
    QStringList files;
    for (const char *folder : {"app", "encodings", "formats"})
        files +=
            subtitleFilesUnder(fixturePath(QLatin1String(folder)), QDirIterator::NoIteratorFlags);
    return files;
}

QStringList subtitleTestFiles()
{
    return corpusSubtitleFiles() + fixtureSubtitleFiles();
}

QString fixturePath(const QString &relative)
{
    return QStringLiteral(CUELINE_FIXTURES_DIR) + QLatin1Char('/') + relative;
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
