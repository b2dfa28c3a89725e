/*
 * Drag enter, drag move and drop all ask the subclass's takenPaths() for the paths, and the drop
 * alone passes them on to takeDroppedPaths(). droppedPaths() reads the local paths out of the mime
 * data.
 */
#include "filedroptableview.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>

FileDropTableView::FileDropTableView(QWidget *parent) : QTableView(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Eight pixels beyond the font height: a 16-pixel font gives rows of 24.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

QStringList FileDropTableView::droppedPaths(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl &url : mime->urls()) {
        // One address that is not a local file empties the whole result, also when paths were
        // already gathered before it.
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

void FileDropTableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!takenPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

// Repeats the test of the enter event, because the item view's own handler would judge the move by
// the model instead.
void FileDropTableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!takenPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileDropTableView::dropEvent(QDropEvent *event)
{
    const QStringList paths = takenPaths(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    takeDroppedPaths(paths);
}
