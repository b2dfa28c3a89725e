/*
 * Lets the user show or hide certain table columns from a menu on the header, and remembers the
 * choice per format group. showFor() sets the format and applies the stored or default visibility.
 * The menu then toggles single columns through setShown(), which saves under the format given
 * last, so showFor() has to come before any toggle.
 */
#include "tablecolumnchooser.h"

#include "model/usersettings.h"
#include "table/subtitletablemodel.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include <array>

namespace {

struct OptionalColumn
{
    int column;
    const char *key;
    bool shownInAss; // by default; an SRT document shows none of them
    int width;
};

// Only columns listed here get a menu item and a setting. The key strings are part of the stored
// settings' names, so renaming one loses the choices saved under it.
constexpr std::array<OptionalColumn, 5> optionalColumns = {{
    {SubtitleTableModel::LayerColumn, "layer", true, 40},
    {SubtitleTableModel::ActorColumn, "actor", true, 80},
    {SubtitleTableModel::MarginLColumn, "marginL", false, 60},
    {SubtitleTableModel::MarginRColumn, "marginR", false, 60},
    {SubtitleTableModel::MarginVColumn, "marginV", false, 70},
}};

QString settingKey(SubtitleFormat format, const OptionalColumn &column)
{
    // Formats other than ASS and WebVTT share the "/srt/" group, so a choice made for one of them
    // holds for the others. The left margin in ASS ends in "/ass/marginL".
    const QLatin1StringView kind(format == SubtitleFormat::Ass      ? "/ass/"
                                 : format == SubtitleFormat::WebVtt ? "/vtt/"
                                                                    : "/srt/");
    return UserSettings::tableColumnsKey + kind + QLatin1StringView(column.key);
}

bool shownByDefault(SubtitleFormat format, const OptionalColumn &column)
{
    // A WebVTT cue's identifier is kept in the actor column.
    if (format == SubtitleFormat::WebVtt)
        return column.column == SubtitleTableModel::ActorColumn;
    return format == SubtitleFormat::Ass && column.shownInAss;
}

bool isShown(SubtitleFormat format, const OptionalColumn &column)
{
    // The default counts only while nothing is stored. A saved false keeps the actor column hidden
    // in ASS although it is shown by default.
    const bool byDefault = shownByDefault(format, column);
    return UserSettings().value(settingKey(format, column), byDefault).toBool();
}

} // namespace

TableColumnChooser::TableColumnChooser(QTableView *table) : QObject(table), m_table(table)
{
    QHeaderView *header = table->horizontalHeader();
    // The header ignores a resize of a section it does not have, so the table needs its model
    // before the chooser is built.
    for (const OptionalColumn &column : optionalColumns)
        header->resizeSection(column.column, column.width);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, &TableColumnChooser::offerMenu);
}

void TableColumnChooser::showFor(SubtitleFormat format)
{
    m_format = format;
    for (const OptionalColumn &column : optionalColumns)
        m_table->setColumnHidden(column.column, !isShown(format, column));
}

void TableColumnChooser::offerMenu(const QPoint &at)
{
    delete m_menu;
    m_menu = new QMenu(m_table);
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed.
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    const QAbstractItemModel *model = m_table->model();
    for (const OptionalColumn &column : optionalColumns) {
        QAction *toggle =
            m_menu->addAction(model->headerData(column.column, Qt::Horizontal).toString());
        toggle->setCheckable(true);
        // Set before the connection below, so that filling the menu does not call setShown() and
        // store defaults as choices.
        toggle->setChecked(!m_table->isColumnHidden(column.column));
        connect(toggle, &QAction::toggled, this,
                [this, index = column.column](bool shown) { setShown(index, shown); });
    }
    // The header is a scroll area, so the requested position is in its viewport's coordinates.
    m_menu->popup(m_table->horizontalHeader()->viewport()->mapToGlobal(at));
}

void TableColumnChooser::setShown(int column, bool shown)
{
    m_table->setColumnHidden(column, !shown);
    for (const OptionalColumn &optional : optionalColumns) {
        // Stored even when it equals the default, so the column then keeps this state whatever
        // shownByDefault() returns.
        if (optional.column == column)
            UserSettings().setValue(settingKey(m_format, optional), shown);
    }
}
