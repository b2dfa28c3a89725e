/*
 * A table that selects whole rows and is never edited in place, passing dropped paths and the
 * remove keys on to its delegate.
 */
#include "droptabletools.h"

#include <QKeyEvent>

DropTableTools::DropTableTools(QWidget *parent) : FileDropTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QStringList DropTableTools::takenPaths(const QMimeData *mime) const
{
    return m_delegate ? droppedPaths(mime) : QStringList();
}

void DropTableTools::takeDroppedPaths(const QStringList &paths)
{
    m_delegate->acceptFilenames(paths);
}

void DropTableTools::keyReleaseEvent(QKeyEvent *event)
{
    const bool removeKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    // A key held down also sends releases, marked as auto-repeat; skipping them gives one removal
    // per press.
    if (removeKey && !event->isAutoRepeat() && m_delegate) {
        m_delegate->removeData();
        event->accept();
        return;
    }
    QTableView::keyReleaseEvent(event);
}
