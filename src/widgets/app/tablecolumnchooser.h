#pragma once

#include "formats/subtitleformat.h"

#include <QObject>
#include <QPointer>

class QMenu;
class QPoint;
class QTableView;

// The table's optional columns: layer, actor and the three margins. A right-click
// on the table's header offers to show or hide each; the choice is remembered in
// the user settings for the kind of document it was made in (ASS or SRT). Until
// one is made, an ASS document shows its layer and actor and hides the margins,
// and an SRT document, which keeps none of them, hides all five.
class TableColumnChooser : public QObject
{
    Q_OBJECT

public:
    explicit TableColumnChooser(QTableView *table);

    // Shows the columns as chosen, or by default, for documents in |format|.
    void showFor(SubtitleFormat format);

private:
    void offerMenu(const QPoint &at);
    void setShown(int column, bool shown);

    QTableView *m_table;
    SubtitleFormat m_format = SubtitleFormat::Ass;
    QPointer<QMenu> m_menu; // the menu offered last, while it is open
};
