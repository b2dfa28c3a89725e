/*
 * Turns document changes into rewrites of one ASS file. Change signals go to schedule(), which
 * restarts a single-shot timer; when it runs out, writeNow() encodes the lines, replaces the file
 * and sends written(). setPlayhead() skips the timer when the playhead leaves the stretch last
 * written.
 */
#include "playersubtitlefeed.h"

#include "document/subtitledocument.h"
#include "formats/subtitlefile.h"

#include <QElapsedTimer>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr int quietMs = 30;
constexpr int longestQuietMs = 1000;
// The player reads about 100 000 lines a second: up to this many it reads in a
// frame or two, and a feature film's subtitles fit, so they go whole as before.
constexpr int longestWholeDocument = 2000;

} // namespace

PlayerSubtitleFeed::PlayerSubtitleFeed(SubtitleDocument *document, QObject *parent)
    : QObject(parent), m_document(document)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(quietMs);
    connect(&m_timer, &QTimer::timeout, this, &PlayerSubtitleFeed::writeNow);
    for (const auto signal : {&SubtitleDocument::linesInserted, &SubtitleDocument::linesRemoved,
                              &SubtitleDocument::linesReset, &SubtitleDocument::stylesChanged,
                              &SubtitleDocument::scriptInfoChanged})
        connect(document, signal, this, &PlayerSubtitleFeed::schedule);
    connect(document, &SubtitleDocument::linesChanged, this, &PlayerSubtitleFeed::schedule);
}

QString PlayerSubtitleFeed::path() const
{
    return m_folder.filePath(QStringLiteral("playing.ass"));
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
    // This write covers the pending changes too, so the timer need not fire for them.
    m_timer.stop();
    QElapsedTimer cost;
    cost.start();
    std::optional<PlayheadSpan> span;
    SubtitleData shown = m_document->data();
    if (shown.array.size() > longestWholeDocument) {
        span = PlayheadSpan::around(m_playheadMs);
        shown.array = linesMeeting(shown.array, *span);
    }
    const EncodedText text = SubtitleFile::write(shown, SubtitleFormat::Ass, OutputEncoding::Utf8);
    // QSaveFile replaces the old copy only on commit(). A failure before that returns early, so
    // m_writtenSpan still describes the file on disk.
    QSaveFile file(path());
    if (!text.ok || !file.open(QIODevice::WriteOnly) || file.write(text.bytes) < 0 ||
        !file.commit())
        return;
    m_writtenSpan = span;
    // A 100 ms write gives a 300 ms pause; a 5 ms one stays at the lower bound of 30.
    m_timer.setInterval(std::clamp(int(cost.elapsed()) * 3, quietMs, longestQuietMs));
    emit written(path());
}
