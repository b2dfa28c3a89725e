#include "playersubtitlefeed.h"

#include "document/subtitledocument.h"
#include "formats/subtitlefile.h"

#include <QElapsedTimer>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr int quietMs = 30;
constexpr int longestQuietMs = 1000;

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
    m_timer.start();
}

void PlayerSubtitleFeed::writeNow()
{
    m_timer.stop();
    QElapsedTimer cost;
    cost.start();
    const EncodedText text =
        SubtitleFile::write(m_document->data(), SubtitleFormat::Ass, OutputEncoding::Utf8);
    QSaveFile file(path());
    if (!text.ok || !file.open(QIODevice::WriteOnly) || file.write(text.bytes) < 0 ||
        !file.commit())
        return;
    m_timer.setInterval(std::clamp(int(cost.elapsed()) * 3, quietMs, longestQuietMs));
    emit written(path());
}
