// How the window fits its screen, its font and the keyboard: controls that scroll
// on a small screen, time columns as wide as a time, and the order Tab goes in.
#include "document.h"

#include "ui_Document.h"

#include "table/subtitletablemodel.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

void Document::scrollControlsOnSmallScreens()
{
    // The controls need more room than a small screen (or a large scaling) leaves:
    // rather than a window larger than the screen, the controls scroll in it.
    auto *scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("controlsScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(takeCentralWidget());
    setCentralWidget(scroller);
}

void Document::fitTimeColumns()
{
    // Measured as the item delegate measures a cell, with the grid line; never
    // narrower than the column's title.
    DragDropTableView *table = tableView();
    QStyleOptionViewItem cell;
    cell.initFrom(table);
    cell.font = table->font();
    cell.fontMetrics = table->fontMetrics();
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.text = QStringLiteral("00:00:00,000");
    const int width =
        table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), table).width() +
        (table->showGrid() ? 1 : 0);
    QHeaderView *header = table->horizontalHeader();
    for (int column : {SubtitleTableModel::StartColumn, SubtitleTableModel::EndColumn})
        header->resizeSection(column, std::max(width, header->sectionSizeHint(column)));
}

void Document::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitTimeColumns();
}

void Document::setUpTabOrder()
{
    Ui::Document &ui = *m_ui;
    ui.subTextView->setTabChangesFocus(true);
    QWidget::setTabOrder(ui.tableView, ui.startTimeField);
    QWidget::setTabOrder(ui.startTimeField, ui.endTimeField);
    QWidget::setTabOrder(ui.endTimeField, ui.subTextView);
    QWidget::setTabOrder(ui.subTextView, ui.searchField);
}
