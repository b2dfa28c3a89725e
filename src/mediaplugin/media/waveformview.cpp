/*
 * Shows audio as a waveform or spectrogram under subtitle spans, keyframes and the playhead, and
 * lets the mouse seek or drag the current line's edges. The left edge's time and the milliseconds
 * per pixel define the view; painting and mouse handling both convert through xOfTime() and
 * timeAtX(). Line times are read from the document whenever needed, so its change signals only
 * have to repaint. A drag lives in the view's own fields until release, when finishDrag() hands
 * the new time to LineTiming.
 */
#include "waveformview.h"

#include "frequencymapimage.h"

#include "document/subtitledocument.h"
#include "model/timecode.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int handleReach = 5; // pixels either side of a handle that grab it
// Rows drawn on each side of the current one: for row 10, rows 5 to 15.
constexpr int neighbourRows = 5;
// A view 1000 pixels wide shows one second at the finest zoom and 2000 seconds at the coarsest.
constexpr double finestMsPerPixel = 1;
constexpr double coarsestMsPerPixel = 2000;

const QColor background(0x1c, 0x1f, 0x24);
const QColor wave(0x5f, 0xc8, 0x7a);
const QColor neighbourSpan(255, 255, 255, 28);
const QColor currentSpan(0x4a, 0x90, 0xe2, 80);
const QColor startHandle(0x5f, 0xd0, 0x5f);
const QColor endHandle(0xe0, 0x5a, 0x5a);
const QColor playheadColour(0xf5, 0xd0, 0x40);
// Keyframes (shot changes): a muted magenta, apart from the handles and the playhead.
const QColor keyframeColour(0xc0, 0x60, 0xd0, 200);
const QColor snapTargetColour(0xff, 0xff, 0xff, 170);

} // namespace

WaveformView::WaveformView(SubtitleDocument *document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("waveformView"));
    setMinimumHeight(70);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // over a handle.
    setMouseTracking(true);
    const auto repaint = [this] { update(); };
    connect(document, &SubtitleDocument::linesChanged, this, repaint);
    connect(document, &SubtitleDocument::linesInserted, this, repaint);
    connect(document, &SubtitleDocument::linesRemoved, this, repaint);
    connect(document, &SubtitleDocument::linesReset, this, repaint);
}

void WaveformView::setPeaks(std::shared_ptr<const AudioPeaks> peaks)
{
    m_peaks = std::move(peaks);
    // A negative percentage hides the loading text.
    m_loadingPercent = -1;
    update();
}

void WaveformView::setLoadingProgress(int percent)
{
    m_loadingPercent = percent;
    update();
}

// Changing the row abandons a drag in progress, leaving the document untouched. The view moves
// only if the line is not wholly visible, and then centres it: with 10000 ms visible, a span from
// 20000 to 22000 puts the left edge at 16000. A span longer than the view starts at the left edge.
void WaveformView::setCurrentRow(int row)
{
    m_currentRow = row;
    m_dragged = Edge::None;
    if (const auto span = spanOfRow(row)) {
        const qint64 viewEnd = timeAtX(width());
        if (span->startMs < m_viewStartMs || span->endMs > viewEnd) {
            const qint64 visible = viewEnd - m_viewStartMs;
            scrollTo(span->startMs -
                     std::max<qint64>(0, (visible - (span->endMs - span->startMs)) / 2));
        }
    }
    update();
}

void WaveformView::setPlayhead(qint64 ms)
{
    m_playheadMs = ms;
    update();
}

// With the view starting at 1000 ms and 10 ms per pixel, 1250 ms lies at x 25. Times outside the
// view give an x below 0 or beyond the width.
int WaveformView::xOfTime(qint64 ms) const
{
    return int(std::lround((ms - m_viewStartMs) / m_msPerPixel));
}

qint64 WaveformView::timeAtX(int x) const
{
    return m_viewStartMs + std::llround(x * m_msPerPixel);
}

qint64 WaveformView::lengthMs() const
{
    return m_peaks ? m_peaks->durationMs() : 0;
}

void WaveformView::scrollTo(qint64 startMs)
{
    const qint64 visible = timeAtX(width()) - m_viewStartMs;
    // The end of the audio can be scrolled as far as the middle: with 60000 ms of audio and 10000
    // visible, the start stops at 55000. Without peaks the length is 0, so the view goes to 0.
    m_viewStartMs = std::clamp<qint64>(startMs, 0, std::max<qint64>(0, lengthMs() - visible / 2));
    update();
}

std::optional<WaveformView::Span> WaveformView::spanOfRow(int row) const
{
    // Callers may pass a row that does not exist and get nothing back.
    if (row < 0 || row >= m_document->lineCount())
        return std::nullopt;
    const SubtitleModel &line = m_document->line(row);
    return Span{TimeCode::convertStringTosmTime(line.FromTime()),
                TimeCode::convertStringTosmTime(line.ToTime())};
}

WaveformView::Edge WaveformView::edgeAt(int x) const
{
    const auto span = spanOfRow(m_currentRow);
    if (!span)
        return Edge::None;
    const int startDistance = std::abs(x - xOfTime(span->startMs));
    const int endDistance = std::abs(x - xOfTime(span->endMs));
    if (std::min(startDistance, endDistance) > handleReach)
        return Edge::None;
    // At equal distance the end handle wins, so when both handles share a pixel it is the end that
    // is grabbed.
    return startDistance < endDistance ? Edge::Start : Edge::End;
}

void WaveformView::paintEvent(QPaintEvent *)
{
    // Later layers cover earlier ones. The spectrogram is a background beneath the spans and
    // keyframes, while the waveform is drawn over them; only one of the two appears.
    QPainter painter(this);
    painter.fillRect(rect(), background);
    const bool spectrogram = m_spectrogramShown && m_spectrogram;
    if (spectrogram)
        painter.drawImage(
            0, 0,
            spectrogramImage(*m_spectrogram, size(), m_viewStartMs, m_msPerPixel, m_brightness));
    paintSpans(painter);
    paintKeyframes(painter);
    if (!spectrogram)
        paintWave(painter);
    painter.setPen(QPen(playheadColour, 1));
    const int playheadX = xOfTime(m_playheadMs);
    painter.drawLine(playheadX, 0, playheadX, height());
    if (m_loadingPercent >= 0) {
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter,
                         QStringLiteral("正在读取音频… %1%").arg(m_loadingPercent));
    }
}

void WaveformView::setKeyframes(std::vector<qint64> timesMs)
{
    // The times must be ascending, because paintKeyframes() finds the first visible one by binary
    // search.
    m_keyframesMs = std::move(timesMs);
    update();
}

void WaveformView::setSpectrogram(std::shared_ptr<const Spectrogram> spectrogram)
{
    m_spectrogram = std::move(spectrogram);
    update();
}

void WaveformView::setSpectrogramShown(bool shown)
{
    m_spectrogramShown = shown;
    update();
}

void WaveformView::setBrightness(int percent)
{
    m_brightness = std::clamp(percent, 10, 400);
    update();
}

qint64 WaveformView::snapped(qint64 ms, int row) const
{
    // The time comes back unchanged when there is no snapper or it finds nothing near.
    return m_snapper ? m_snapper(ms, row).value_or(ms) : ms;
}

void WaveformView::paintKeyframes(QPainter &painter) const
{
    painter.setPen(QPen(keyframeColour, 1));
    const qint64 viewEnd = timeAtX(width());
    // Starts at the first keyframe not before the left edge and stops past the right one, so a
    // long list costs little per paint.
    for (auto it = std::lower_bound(m_keyframesMs.begin(), m_keyframesMs.end(), m_viewStartMs);
         it != m_keyframesMs.end() && *it <= viewEnd; ++it) {
        const int x = xOfTime(*it);
        painter.drawLine(x, 0, x, height());
    }
    if (m_dragged != Edge::None && m_snapTargetMs) {
        const int x = xOfTime(*m_snapTargetMs);
        painter.fillRect(x - 1, 0, 3, height(), snapTargetColour);
    }
}

void WaveformView::paintWave(QPainter &painter) const
{
    if (!m_peaks)
        return;
    const double middle = height() / 2.0;
    // Leaves two pixels free above and below: at a height of 70 the middle is 35 and the reach 33,
    // so a high fraction of 1 is drawn at y 2.
    const double reach = height() / 2.0 - 2;
    painter.setPen(wave);
    for (int x = 0; x < width(); ++x) {
        const qint64 from = timeAtX(x);
        if (from >= m_peaks->durationMs())
            break;
        // Each column covers the time up to the next column, and at least one millisecond, so the
        // range is never empty.
        const Peak peak = m_peaks->span(from, std::max(timeAtX(x + 1), from + 1));
        const int top = int(std::lround(middle - peak.highFraction() * reach));
        const int bottom = int(std::lround(middle - peak.lowFraction() * reach));
        painter.drawLine(x, top, x, std::max(top, bottom));
    }
}

void WaveformView::paintSpans(QPainter &painter) const
{
    const int rows = m_document->lineCount();
    // The loop's bounds lie within the document's rows, so the span dereferenced below exists.
    for (int row = std::max(0, m_currentRow - neighbourRows);
         row < std::min(rows, m_currentRow + neighbourRows + 1); ++row) {
        if (row == m_currentRow)
            continue;
        const Span span = *spanOfRow(row);
        painter.fillRect(
            QRect(QPoint(xOfTime(span.startMs), 0), QPoint(xOfTime(span.endMs), height())),
            neighbourSpan);
    }
    auto current = spanOfRow(m_currentRow);
    if (!current)
        return;
    // During a drag the moved edge comes from m_dragMs, since the document still holds the old
    // time.
    if (m_dragged == Edge::Start)
        current->startMs = m_dragMs;
    else if (m_dragged == Edge::End)
        current->endMs = m_dragMs;
    const int startX = xOfTime(current->startMs);
    const int endX = xOfTime(current->endMs);
    // A handle dragged past the other shows the span it would make, which is refused.
    painter.fillRect(QRect(QPoint(startX, 0), QPoint(endX, height())).normalized(), currentSpan);
    painter.fillRect(startX - 1, 0, 2, height(), startHandle);
    painter.fillRect(endX - 1, 0, 2, height(), endHandle);
}

void WaveformView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int x = int(event->position().x());
    m_dragged = edgeAt(x);
    if (m_dragged != Edge::None) {
        const Span span = *spanOfRow(m_currentRow);
        // Starting from the line's own time means that a press and release without a move changes
        // nothing.
        m_dragMs = m_dragged == Edge::Start ? span.startMs : span.endMs;
        update();
        return;
    }
    const qint64 ms = std::max<qint64>(0, timeAtX(x));
    // The playhead jumps at once, without waiting for whoever answers the seek request.
    setPlayhead(ms);
    emit seekRequested(ms);
}

void WaveformView::mouseMoveEvent(QMouseEvent *event)
{
    const int x = int(event->position().x());
    if (m_dragged == Edge::None) {
        setCursor(edgeAt(x) == Edge::None ? Qt::ArrowCursor : Qt::SizeHorCursor);
        return;
    }
    qint64 ms = std::max<qint64>(0, timeAtX(x));
    // Cleared on each move, so the highlight vanishes when Shift is held or nothing is in snapping
    // range.
    m_snapTargetMs.reset();
    if (m_snapper && !(event->modifiers() & Qt::ShiftModifier)) {
        m_snapTargetMs = m_snapper(ms, m_currentRow);
        ms = m_snapTargetMs.value_or(ms);
    }
    m_dragMs = ms;
    update();
}

void WaveformView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragged != Edge::None)
        finishDrag();
}

void WaveformView::finishDrag()
{
    // The drag ends before the document is edited, so a repaint caused by the edit takes both
    // edges from the document.
    const Edge edge = std::exchange(m_dragged, Edge::None);
    m_snapTargetMs.reset();
    // The row may have disappeared during the drag; then there is nothing to change.
    const auto span = spanOfRow(m_currentRow);
    update();
    if (!span)
        return;
    const bool start = edge == Edge::Start;
    if (m_dragMs == (start ? span->startMs : span->endMs))
        return;
    LineTiming timing(m_document);
    const LineTiming::Outcome outcome =
        start ? timing.setStart(m_currentRow, m_dragMs) : timing.setEnd(m_currentRow, m_dragMs);
    if (outcome.refused())
        emit timingRefused(outcome.refusal);
}

void WaveformView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units; finer devices give fractions, which zoom and scroll in
    // proportion.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    // With Ctrl, one notch forward multiplies the scale by 0.8, from 10 to 8 ms per pixel.
    // Otherwise a notch scrolls a tenth of the width: 800 ms back for 800 pixels at 10 ms each.
    if (event->modifiers() & Qt::ControlModifier)
        zoomAround(int(event->position().x()), std::pow(1.25, -notches));
    else
        scrollTo(m_viewStartMs - qint64(notches * width() * m_msPerPixel / 10));
    event->accept();
}

// Keeps the time under the pointer in place. With the view at 0, x 100 and 10 ms per pixel, the
// anchor is 1000 ms; at 8 ms per pixel the view starts at 200, and x 100 is 1000 ms again. Where
// the start would fall below 0, it stays at 0 and the anchor shifts.
void WaveformView::zoomAround(int x, double factor)
{
    const qint64 anchor = timeAtX(x);
    m_msPerPixel = std::clamp(m_msPerPixel * factor, finestMsPerPixel, coarsestMsPerPixel);
    m_viewStartMs = std::max<qint64>(0, anchor - std::llround(x * m_msPerPixel));
    update();
}
