#include "firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Waits for the first paint of each window; goes once the last one is painted.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(const QWidgetList &windows, std::function<void()> painted)
        : QObject(QCoreApplication::instance()), m_painted(std::move(painted))
    {
        for (QWidget *window : windows) {
            m_waiting.append(window);
            window->installEventFilter(this);
            // A window closed before it was ever painted waits for nothing.
            connect(window, &QObject::destroyed, this, &FirstPaintWatch::settle);
        }
        if (m_waiting.isEmpty())
            finish();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_waiting.contains(watched)) {
            watched->removeEventFilter(this);
            settle(watched);
        }
        return false;
    }

private:
    void settle(QObject *window)
    {
        if (m_waiting.removeAll(window) > 0 && m_waiting.isEmpty())
            finish();
    }

    void finish()
    {
        // The paint is under way: the picture reaches the screen when the event that
        // asked for it has been handled, before a zero timer fires.
        QTimer::singleShot(0, QCoreApplication::instance(), m_painted);
        deleteLater();
    }

    QList<QObject *> m_waiting; // compared, never used: some may be gone
    std::function<void()> m_painted;
};

} // namespace

void whenFirstPainted(const QWidgetList &windows, std::function<void()> painted)
{
    new FirstPaintWatch(windows, std::move(painted));
}
