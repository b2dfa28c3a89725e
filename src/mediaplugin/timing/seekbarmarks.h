#pragma once

#include <QWidget>

#include <vector>

class QSlider;

// Thin lines over a seek slider at given times (the slider's values are ms): the
// keyframes on the player's seek bar. Follows the slider's size and lets every
// click through to it.
class SeekBarMarks : public QWidget
{
    Q_OBJECT

public:
    explicit SeekBarMarks(QSlider *slider);

    void setTimes(std::vector<qint64> timesMs);
    const std::vector<qint64> &times() const { return m_timesMs; }
    // The x of |ms| on the slider's groove, in the slider's coordinates.
    int xOfTime(qint64 ms) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSlider *m_slider;
    std::vector<qint64> m_timesMs;
};
