/*
 * Draws one vertical line per stored time on a child widget laid over a slider. setTimes()
 * replaces the times and asks for a repaint, and paintEvent() then gets each position from
 * xOfTime(), which reads the slider's range and style afresh. The event filter copies the slider's
 * size, because a child is not resized with its parent.
 */
#include "seekbarmarks.h"

#include <QEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

SeekBarMarks::SeekBarMarks(QSlider *slider) : QWidget(slider), m_slider(slider)
{
    setObjectName(QStringLiteral("seekBarKeyframes"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    slider->installEventFilter(this);
    setGeometry(slider->rect());
    show();
}

void SeekBarMarks::setTimes(std::vector<qint64> timesMs)
{
    m_timesMs = std::move(timesMs);
    update();
}

int SeekBarMarks::xOfTime(qint64 ms) const
{
    // The range and orientation are set by hand, as initFrom() fills in only what all widgets
    // share.
    QStyleOptionSlider option;
    option.initFrom(m_slider);
    option.orientation = Qt::Horizontal;
    option.minimum = m_slider->minimum();
    option.maximum = m_slider->maximum();
    const QRect groove = m_slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                           QStyle::SC_SliderGroove, m_slider);
    const QRect handle = m_slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                           QStyle::SC_SliderHandle, m_slider);
    const int span = groove.width() - handle.width();
    // The handle's centre travels the groove less one handle width: with a groove at 0 of width
    // 210, a handle of 10 and a range of 0 to 1000, 500 ms gives 0 + 5 + 100 = 105. Capping before
    // the cast keeps a time past int's range from wrapping.
    return groove.x() + handle.width() / 2 +
           QStyle::sliderPositionFromValue(m_slider->minimum(), m_slider->maximum(),
                                           int(std::min<qint64>(ms, m_slider->maximum())), span);
}

bool SeekBarMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slider && event->type() == QEvent::Resize) {
        setGeometry(m_slider->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void SeekBarMarks::paintEvent(QPaintEvent *)
{
    // Without a range no time has a position of its own.
    if (m_slider->maximum() <= m_slider->minimum())
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(0xc0, 0x60, 0xd0, 220), 1));
    const int top = height() / 2 - 5;
    const int bottom = height() / 2 + 5;
    for (const qint64 ms : m_timesMs) {
        const int x = xOfTime(ms);
        painter.drawLine(x, top, x, bottom);
    }
}
