#pragma once

#include "document/linetiming.h"
#include "media/audiopeaks.h"
#include "media/frequencymap.h"
#include "model/subtitlemodel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SubtitleDocument;

// The audio of a document's video or sound file as a strip, drawn from its peaks:
// the current line's span with its start and end as handles, the neighbouring
// lines' spans dimmed, and the playhead. Dragging a handle moves that time,
// set by LineTiming when the button is released (one undo step, or a refusal that
// timingRefused() tells); a click elsewhere asks to
// seek there; Ctrl with the wheel zooms around the pointer, the wheel alone scrolls.
class WaveformView : public QWidget
{
    Q_OBJECT

public:
    explicit WaveformView(SubtitleDocument *document, QWidget *parent = nullptr);

    void setPeaks(std::shared_ptr<const AudioPeaks> peaks);
    bool hasPeaks() const { return m_peaks != nullptr; }
    // While audio is being read: the share read so far; -1 when not reading.
    void setLoadingProgress(int percent);

    // The line whose span is highlighted (-1 for none); scrolls it into view.
    void setCurrentRow(int row);
    void setPlayhead(qint64 ms);
    // The video's keyframes (ms, ascending), drawn as thin lines across the strip.
    void setKeyframes(std::vector<qint64> timesMs);
    const std::vector<qint64> &keyframes() const { return m_keyframesMs; }
    // The spectrogram shown in place of the wave while |shown|; |brightness| in
    // percent (100 as computed).
    void setSpectrogram(std::shared_ptr<const Spectrogram> spectrogram);
    const Spectrogram *spectrogram() const { return m_spectrogram.get(); }
    void setSpectrogramShown(bool shown);
    bool isSpectrogramShown() const { return m_spectrogramShown; }
    void setBrightness(int percent);
    // Where a time of |row| snaps to (nothing: it stays). Dragging a handle snaps
    // through it unless Shift is held; the target is drawn while dragging.
    using Snapper = std::function<std::optional<qint64>(qint64 ms, int row)>;
    void setSnapper(Snapper snapper) { m_snapper = std::move(snapper); }
    // |ms| snapped for |row| as a drag would snap it.
    qint64 snapped(qint64 ms, int row) const;
    qint64 playhead() const { return m_playheadMs; }

    // The view: the time at the left edge and the milliseconds per pixel column.
    qint64 viewStartMs() const { return m_viewStartMs; }
    double msPerPixel() const { return m_msPerPixel; }
    int xOfTime(qint64 ms) const;
    qint64 timeAtX(int x) const;

    QSize sizeHint() const override { return {600, 110}; }

signals:
    void seekRequested(qint64 ms);
    void timingRefused(const QString &reason);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Edge { None, Start, End };
    struct Span
    {
        qint64 startMs;
        qint64 endMs;
    };

    std::optional<Span> spanOfRow(int row) const;
    Edge edgeAt(int x) const;
    void finishDrag();
    void zoomAround(int x, double factor);
    void scrollTo(qint64 startMs);
    qint64 lengthMs() const;
    void paintWave(QPainter &painter) const;
    void paintSpans(QPainter &painter) const;
    void paintKeyframes(QPainter &painter) const;

    SubtitleDocument *m_document;
    std::shared_ptr<const AudioPeaks> m_peaks;
    int m_loadingPercent = -1;
    int m_currentRow = -1;
    qint64 m_playheadMs = 0;
    qint64 m_viewStartMs = 0;
    double m_msPerPixel = 10;
    Edge m_dragged = Edge::None;
    qint64 m_dragMs = 0;
    std::vector<qint64> m_keyframesMs;
    Snapper m_snapper;
    std::shared_ptr<const Spectrogram> m_spectrogram;
    bool m_spectrogramShown = false;
    int m_brightness = 100;
    std::optional<qint64> m_snapTargetMs; // while dragging onto one
};
