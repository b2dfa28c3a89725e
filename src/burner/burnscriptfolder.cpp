#include "burnscriptfolder.h"

#include "fonts/assfontattachment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct Attachment
{
    QString name;
    QStringList rows;
};

// The attachments of the script's [Fonts] section, each as its rows.
QList<Attachment> attachedFonts(const QByteArray &script)
{
    QList<Attachment> fonts;
    bool inFonts = false;
    for (const QByteArray &rawRow : script.split('\n')) {
        const QString row = QString::fromUtf8(rawRow).trimmed();
        if (row.startsWith(u'[')) {
            inFonts = row.compare(QLatin1String("[Fonts]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inFonts || row.isEmpty())
            continue;
        if (row.startsWith(QLatin1String("fontname:"), Qt::CaseInsensitive))
            fonts.append({row.mid(9).trimmed(), {}});
        else if (!fonts.isEmpty())
            fonts.last().rows.append(row);
    }
    return fonts;
}

} // namespace

bool BurnScriptFolder::make(const QByteArray &script, const QString &scriptFontsFolder,
                            QString *error)
{
    m_folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/cueline-burn-XXXXXX"));
    QFile file(scriptPath());
    if (!m_folder->isValid() || !QDir(m_folder->path()).mkdir(QStringLiteral("fonts")) ||
        !file.open(QIODevice::WriteOnly) || file.write(script) != script.size() || !file.flush() ||
        !writeAttachedFonts(script)) {
        *error = QStringLiteral("无法在临时文件夹 %1 里写字幕").arg(QDir::tempPath());
        return false;
    }
    if (!scriptFontsFolder.isEmpty())
        linkFontsOf(scriptFontsFolder);
    return true;
}

bool BurnScriptFolder::writeAttachedFonts(const QByteArray &script)
{
    int number = 0;
    for (const Attachment &font : attachedFonts(script)) {
        const std::optional<QByteArray> bytes = AssFontAttachment::decode(font.rows);
        if (!bytes)
            continue; // as libass does, a broken attachment is left out
        const QString suffix = QFileInfo(font.name).suffix().left(8);
        QFile file(QDir(fontsPath())
                       .filePath(QStringLiteral("attached-%1.%2")
                                     .arg(++number)
                                     .arg(suffix.isEmpty() ? QStringLiteral("ttf") : suffix)));
        if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            return false;
    }
    return true;
}

void BurnScriptFolder::linkFontsOf(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Readable);
    int number = 0;
    for (const QFileInfo &entry : entries) {
        // The link's own name is plain: only what it points to carries the user's.
        QFile::link(
            entry.absoluteFilePath(),
            QDir(fontsPath())
                .filePath(
                    QStringLiteral("beside-%1.%2").arg(++number).arg(entry.suffix().left(8))));
    }
}
