#include "dragdroptableview.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

DragDropTableView::DragDropTableView(QWidget *parent) : QTableView(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    // Fixed row heights keep a table of a million lines as fast as one of ten.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
}

bool DragDropTableView::carriesLocalFiles(const QMimeData *mime) const
{
    if (!m_delegate || !mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    return !urls.isEmpty() && urls.first().isLocalFile();
}

void DragDropTableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DragDropTableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DragDropTableView::dropEvent(QDropEvent *event)
{
    if (!carriesLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_delegate->acceptFilenameDrag(event->mimeData()->urls().first().toLocalFile());
}

void DragDropTableView::contextMenuEvent(QContextMenuEvent *event)
{
    // A click on a selected line acts on the whole selection; elsewhere it selects
    // the clicked line alone.
    const int row = rowAt(event->pos().y());
    if (row >= 0 && !selectionModel()->isRowSelected(row)) {
        selectionModel()->setCurrentIndex(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    }
    buildContextMenu(row >= 0)->popup(event->globalPos());
}

QMenu *DragDropTableView::buildContextMenu(bool rowHit)
{
    delete m_contextMenu;
    m_contextMenu = new QMenu(QStringLiteral("MyFirst"), this);
    if (rowHit)
        m_contextMenu->addActions(m_rowActions);
    return m_contextMenu;
}
