#include "playersubtitlefeed.h"

#include "document/subtitledocument.h"
#include "formats/subtitlefile.h"
#include "playerlinebounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr int quietMs = 30;
constexpr int longestQuietMs = 1000;
// The player reads about 100 000 lines a second: up to this many it reads in a
// frame or two, and a feature film's subtitles fit, so they go whole as before.
constexpr int longestWholeDocument = 2000;

// The user's runtime folder is private to them and emptied when they log out:
// a copy left behind by a killed editor goes with it.
std::unique_ptr<QTemporaryDir> makeCopyFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base =
        !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
    const QString name = QCoreApplication::applicationName();
    auto folder = std::make_unique<QTemporaryDir>(
        base + u'/' + (name.isEmpty() ? QStringLiteral("cueline") : name) +
        QStringLiteral("-XXXXXX"));
    if (!folder->isValid())
        return nullptr;
    return folder;
}

} // namespace

PlayerSubtitleFeed::PlayerSubtitleFeed(SubtitleDocument *document, QObject *parent)
    : QObject(parent), m_document(document)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(quietMs);
    connect(&m_timer, &QTimer::timeout, this, &PlayerSubtitleFeed::writeNow);
    for (const auto signal :
         {&SubtitleDocument::linesInserted, &SubtitleDocument::linesRemoved,
          &SubtitleDocument::linesReset, &SubtitleDocument::stylesChanged,
          &SubtitleDocument::scriptInfoChanged, &SubtitleDocument::keptSectionsChanged})
        connect(document, signal, this, &PlayerSubtitleFeed::schedule);
    connect(document, &SubtitleDocument::linesChanged, this, &PlayerSubtitleFeed::schedule);
    // A quit, signals included, need not delete the windows that own the feeds.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            m_timer.stop();
            m_ended = true;
            m_folder.reset();
        });
}

QString PlayerSubtitleFeed::path() const
{
    return m_folder ? m_folder->filePath(QStringLiteral("playing.ass")) : QString();
}

void PlayerSubtitleFeed::schedule()
{
    // Restarting a running timer pushes the write back, so a burst of edits ends in one write.
    if (m_inUse)
        m_timer.start();
}

void PlayerSubtitleFeed::setPlayhead(qint64 ms)
{
    m_playheadMs = ms;
    // No span is stored after a whole write, so playhead moves then cause no rewrite.
    if (m_writtenSpan && !m_writtenSpan->keepsUpWith(ms))
        writeNow();
}

void PlayerSubtitleFeed::writeNow()
{
    m_inUse = true;
    m_timer.stop();
    if (m_ended || (!m_folder && !(m_folder = makeCopyFolder())))
        return;
    QElapsedTimer cost;
    cost.start();
    std::optional<PlayheadSpan> span;
    SubtitleData shown = m_document->data();
    if (shown.array.size() > longestWholeDocument) {
        span = PlayheadSpan::around(m_playheadMs);
        shown.array = linesMeeting(shown.array, *span);
    }
    for (SubtitleModel &line : shown.array)
        line.setSubtitleString(PlayerLineBounds::bounded(line.SubtitleString()));
    const EncodedText text = SubtitleFile::write(shown, SubtitleFormat::Ass, OutputEncoding::Utf8);
    QSaveFile file(path());
    if (!text.ok || !file.open(QIODevice::WriteOnly) || file.write(text.bytes) < 0 ||
        !file.commit())
        return;
    m_writtenSpan = span;
    m_timer.setInterval(std::clamp(int(cost.elapsed()) * 3, quietMs, longestQuietMs));
    emit written(path());
}
