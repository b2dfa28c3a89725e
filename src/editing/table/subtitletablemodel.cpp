/*
 * Presents the document's lines as a flat Qt table and keeps no copy of them: data() reads each
 * value from the document when asked, and setData() writes edits back to it. Views are updated by
 * the document's own signals, which the constructor turns into model notifications, so the editing
 * methods emit nothing themselves. Times take a separate path through LineTiming, which may refuse
 * them. Problem marks come from an optional LineMarks object that has no signals, so
 * refreshLineMarks() has to be called when they change.
 */
#include "subtitletablemodel.h"

#include "document/linetiming.h"
#include "document/subtitledocument.h"
#include "linemarks.h"
#include "rules/timeentryrule.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>

namespace {

// Indexed by Column, so the order must follow that enum. A missing entry would still compile, as
// the array fills up with zero values, and later columns would show the wrong property.
constexpr std::array<SubtitleModel::Property, SubtitleTableModel::ColumnCount> columnProperties = {
    SubtitleModel::Property::Index,         SubtitleModel::Property::FromTime,
    SubtitleModel::Property::ToTime,        SubtitleModel::Property::StyleName,
    SubtitleModel::Property::CurrentScroll, SubtitleModel::Property::Layer,
    SubtitleModel::Property::Actor,         SubtitleModel::Property::MarginL,
    SubtitleModel::Property::MarginR,       SubtitleModel::Property::MarginV,
    SubtitleModel::Property::SubtitleString};

// A cell shows one row: line breaks become a visible mark (the text editor shows
// them as they are), and a text longer than any cell is cut, since laying out
// megabytes of text for one cell would stall the table.
QString singleRow(const QString &text)
{
    constexpr qsizetype maxShown = 1000;
    const bool tooLong = text.size() > maxShown;
    if (!tooLong && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // Cutting comes before the replacements, so they run over about a thousand characters at most.
    // A text of 1001 characters shows its first 1000 and an ellipsis.
    QString shown = tooLong ? text.left(maxShown) + QStringLiteral("…") : text;
    // The pair goes first; otherwise one Windows line break would show as two marks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" ⏎ "));
    shown.replace(u'\n', QStringLiteral(" ⏎ "));
    shown.replace(u'\r', QStringLiteral(" ⏎ "));
    return shown;
}

// A comment line is dimmed and in italics (the font role sets only the style, so
// the view's font stays otherwise).
QVariant commentLook(int role)
{
    // Read from the palette on each request, so a changed theme is picked up at the next repaint.
    if (role == Qt::ForegroundRole)
        return QGuiApplication::palette().brush(QPalette::PlaceholderText);
    QFont italic;
    italic.setItalic(true);
    return italic;
}

} // namespace

SubtitleTableModel::SubtitleTableModel(SubtitleDocument *document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document)
{
    // Qt needs the begin call before the rows change and the end call after it. As rowCount()
    // reads the document live, each pair of document signals has to enclose the actual change.
    // Both row numbers are inclusive.
    connect(document, &SubtitleDocument::linesAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(document, &SubtitleDocument::linesInserted, this, [this] { endInsertRows(); });
    connect(document, &SubtitleDocument::linesAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(document, &SubtitleDocument::linesRemoved, this, [this] { endRemoveRows(); });
    connect(document, &SubtitleDocument::linesAboutToBeReset, this, [this] { beginResetModel(); });
    connect(document, &SubtitleDocument::linesReset, this, [this] { endResetModel(); });
    connect(document, &SubtitleDocument::linesChanged, this, [this](int first, int last) {
        // Font and foreground are included because a change may turn a line into a comment or
        // back.
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1),
                         {Qt::DisplayRole, Qt::EditRole, Qt::FontRole, Qt::ForegroundRole});
    });
    // Renamed, added or deleted styles change which style cells are marked.
    connect(document, &SubtitleDocument::stylesChanged, this, [this] {
        // With no rows the last index would be row -1, which is invalid.
        if (rowCount() > 0)
            emit dataChanged(index(0, StyleColumn), index(rowCount() - 1, StyleColumn),
                             {Qt::ForegroundRole, Qt::ToolTipRole});
    });
}

int SubtitleTableModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows; a cell has no children.
    return parent.isValid() ? 0 : m_document->lineCount();
}

int SubtitleTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool SubtitleTableModel::definesStyle(const QString &name) const
{
    const StyleList &styles = m_document->arraStyle();
    // The match is exact, letter case included, and scans the list for each style cell asked
    // about.
    return std::any_of(styles.begin(), styles.end(),
                       [&name](const StyleEntry &style) { return style.key == name; });
}

QVariant SubtitleTableModel::undefinedStyleMark(const QModelIndex &index, int role) const
{
    // An invalid result means the style exists, which lets data() go on to the comment look.
    const QString name = m_document->line(index.row()).StyleName();
    if (definesStyle(name))
        return {};
    if (role == Qt::ForegroundRole)
        return QBrush(QColor(0xc0, 0x20, 0x20));
    return QStringLiteral("脚本中没有名为“%1”的样式").arg(name);
}

QVariant SubtitleTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // This comes before the comment look, so an undefined style stays red on a comment line too,
    // though in italics. A defined style falls through for the foreground, but a tool tip request
    // ends here even when there is nothing to say.
    if (index.column() == StyleColumn && (role == Qt::ForegroundRole || role == Qt::ToolTipRole)) {
        const QVariant mark = undefinedStyleMark(index, role);
        if (mark.isValid() || role == Qt::ToolTipRole)
            return mark;
    }
    if (index.column() == NumberColumn && (role == Qt::DecorationRole || role == Qt::ToolTipRole))
        return lineMark(index, role);
    if (role == Qt::FontRole || role == Qt::ForegroundRole)
        return m_document->line(index.row()).isComment() ? commentLook(role) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (index.column() == NumberColumn)
        return QString::number(index.row() + 1);
    // The edit role gets the full text, so an editor opened on a long or multi-line cell does not
    // write the shortened display form back.
    const QString value =
        m_document->line(index.row()).value(columnProperties[size_t(index.column())]);
    return role == Qt::DisplayRole && index.column() == TextColumn ? singleRow(value) : value;
}

QVariant SubtitleTableModel::lineMark(const QModelIndex &index, int role) const
{
    // Without a marks object no line has a mark.
    const QString mark = m_marks ? m_marks->lineMark(index.row()) : QString();
    if (mark.isEmpty())
        return {};
    // Qt's standard delegate paints a colour decoration as a small filled square.
    return role == Qt::DecorationRole ? QVariant(QColor(0xd0, 0x50, 0x20)) : QVariant(mark);
}

void SubtitleTableModel::refreshLineMarks(int first, int last)
{
    // Callers may pass a range wider than the table: -3 to 50 with 10 rows becomes 0 to 9. In an
    // empty table last becomes -1 and nothing is emitted.
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    if (first <= last)
        emit dataChanged(index(first, NumberColumn), index(last, NumberColumn),
                         {Qt::DecorationRole, Qt::ToolTipRole});
}

bool SubtitleTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole ||
        index.column() == NumberColumn)
        return false;
    if (index.column() == StartColumn || index.column() == EndColumn)
        return setTime(index, value.toString());
    QString text = value.toString();
    if (isNumberColumn(index.column())) {
        // Numbers are stored in plain form, so " 007 " becomes "7" and does not count as an edit
        // of a cell holding "7". Text that is no integer, a negative number or one above the
        // column's limit is refused and the document stays untouched.
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        if (!ok || number < 0 || number > maxNumberIn(index.column()))
            return false;
        text = QString::number(number);
    }
    const SubtitleModel::Property property = columnProperties[size_t(index.column())];
    // A cell left as it was is no edit, and no undo step.
    if (m_document->line(index.row()).value(property) != text)
        m_document->setLineValue(index.row(), property, text);
    // True for an unchanged cell as well, since the value was acceptable.
    return true;
}

bool SubtitleTableModel::setTime(const QModelIndex &index, const QString &time)
{
    LineTiming timing(m_document);
    const LineTiming::Outcome outcome = index.column() == StartColumn
                                            ? timing.setStart(index.row(), time)
                                            : timing.setEnd(index.row(), time);
    // A refused time is reported to the view as a failed edit.
    return !outcome.refused();
}

bool SubtitleTableModel::isNumberColumn(int column)
{
    return column == LayerColumn || column == MarginLColumn || column == MarginRColumn ||
           column == MarginVColumn;
}

int SubtitleTableModel::maxNumberIn(int column)
{
    // Any column but the layer gets the margin limit, so check isNumberColumn() first.
    return column == LayerColumn ? SubtitleModel::maxLayer : SubtitleModel::maxMargin;
}

Qt::ItemFlags SubtitleTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A line's number is its position.
    const Qt::ItemFlags editable =
        index.column() == NumberColumn ? Qt::NoItemFlags : Qt::ItemIsEditable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | editable | Qt::ItemNeverHasChildren;
}

QVariant SubtitleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1, like the number column.
    if (orientation == Qt::Vertical)
        return section + 1;
    // In the order of Column, like columnProperties; both need changing when a column is added or
    // moved.
    static const std::array<const char16_t *, ColumnCount> titles = {
        u"序号",   u"开始时间", u"结束时间", u"样式",     u"特效", u"层",
        u"说话人", u"左边距",   u"右边距",   u"垂直边距", u"字幕"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(titles[size_t(section)])
                                                 : QVariant();
}
