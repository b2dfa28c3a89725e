/*
 * Turns drags that reach the window itself into file drops: enter, move and drop get the same path
 * check, and the delegate hears of the drop alone.
 */
#include "windowfiledrop.h"

#include <QDropEvent>
#include <QWidget>

WindowFileDrop::WindowFileDrop(QWidget *window, DragDropTableView::Delegate *delegate)
    : QObject(window), m_delegate(delegate)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool WindowFileDrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    // The enter and move events derive from QDropEvent, so one cast serves all three.
    auto *drop = static_cast<QDropEvent *>(event);
    const QString path = DragDropTableView::droppedFile(drop->mimeData());
    if (path.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        m_delegate->acceptFilenameDrag(path);
    return true;
}
