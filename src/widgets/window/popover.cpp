/*
 * Places a popup frame beside a control and sorts its close events into three cases: a dialog of
 * the content is open, the application is inactive just after such a dialog, or the popover is
 * really closing. The first two ignore the event, hide the frame through stepAside() and bind the
 * return to the signal that ends the wait. Only the third can emit willClose().
 */
#include "popover.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

Popover::Popover(QWidget *window) : QFrame(window, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
}

void Popover::setContent(QWidget *content)
{
    m_content = content;
    layout()->addWidget(content);
}

void Popover::showRelativeTo(QWidget *control)
{
    // The placement is worked out from size(), so the frame must have its final size first.
    adjustSize();
    const QRect anchor(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QScreen *screen = control->screen();
    move(placement(anchor, size(), screen ? screen->availableGeometry() : QRect()));
    show();
}

// A 200x100 frame for a control at left 500, top 50 and width 40 gets x = 500 + 20 - 100 = 420 and
// y = 50 - 100 = -50, which on a screen starting at 0 sends it below the control.
QPoint Popover::placement(const QRect &control, const QSize &size, const QRect &screen)
{
    int x = control.left() + control.width() / 2 - size.width() / 2;
    int y = control.top() - size.height();
    if (screen.isValid()) {
        if (y < screen.top())
            y = control.bottom() + 1;
        // The inner max keeps the upper bound from dropping below the lower one when the frame is
        // wider than the screen, which std::clamp does not allow.
        x = std::clamp(x, screen.left(),
                       std::max(screen.left(), screen.right() + 1 - size.width()));
    }
    return {x, y};
}

void Popover::closeEvent(QCloseEvent *event)
{
    if (QDialog *dialog = openDialog()) {
        event->ignore();
        stepAside();
        // Repeated close events during one dialog must not stack up several returns.
        connect(dialog, &QDialog::finished, this, &Popover::comeBack, Qt::UniqueConnection);
        return;
    }
    if (m_backFromDialog && QGuiApplication::applicationState() != Qt::ApplicationActive) {
        event->ignore();
        stepAside();
        connect(qApp, &QGuiApplication::applicationStateChanged, this, &Popover::comeBackWhenActive,
                Qt::UniqueConnection);
        return;
    }
    m_backFromDialog = false;
    if (isVisible())
        emit willClose();
    QFrame::closeEvent(event);
}

QDialog *Popover::openDialog() const
{
    // A dialog is a window of its own, so isAncestorOf() does not see it.
    for (QDialog *dialog : findChildren<QDialog *>()) {
        if (!dialog->isHidden())
            return dialog;
    }
    return nullptr;
}

void Popover::stepAside()
{
    // A call while already hidden keeps the position noted first.
    if (isVisible())
        m_asideAt = pos();
    hide();
}

void Popover::comeBack()
{
    // The window under the popover takes activation back from the dialog, so that
    // the application does not stay inactive.
    if (QWidget *window = parentWidget())
        window->window()->activateWindow();
    m_backFromDialog = true;
    move(m_asideAt);
    show();
}

void Popover::comeBackWhenActive(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive)
        return;
    // Without this, each later activation would show the popover again.
    disconnect(qApp, &QGuiApplication::applicationStateChanged, this, &Popover::comeBackWhenActive);
    comeBack();
}

void Popover::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QFrame::keyPressEvent(event);
}
