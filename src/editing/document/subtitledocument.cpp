#include "subtitledocument.h"

#include "editstepcommand.h"
#include "keptsectionscommand.h"
#include "linetypingcommand.h"
#include "stylelistcommand.h"
#include "timechangevalues.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QUndoStack>

#include <algorithm>

namespace {

const QString insertedName = QStringLiteral("新建字幕");
const QString removedName = QStringLiteral("删除字幕");
const QString editedName = QStringLiteral("编辑章节");
const QString commentedName = QStringLiteral("设为注释");
const QString uncommentedName = QStringLiteral("取消注释");

// Beyond this many separate row ranges, announcing each range costs more than
// letting the views rebuild, so the change is announced as a reset.
constexpr size_t maxAnnouncedRanges = 32;

struct RowRange
{
    int first;
    int last;
};

// Splits ascending rows into runs of consecutive rows.
std::vector<RowRange> consecutiveRanges(const std::vector<int> &rows)
{
    std::vector<RowRange> ranges;
    for (int row : rows) {
        if (!ranges.empty() && ranges.back().last + 1 == row)
            ranges.back().last = row;
        else
            ranges.push_back({row, row});
    }
    return ranges;
}

std::vector<int> sortedUnique(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

SubtitleDocument::SubtitleDocument(QObject *parent)
    : QObject(parent), m_undoStack(new QUndoStack(this))
{
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] {
        if (!m_pushingTypedText)
            endTypingRun();
    });
}

SubtitleDocument::~SubtitleDocument() = default;

void SubtitleDocument::setArray(LineList lines)
{
    emit linesAboutToBeReset();
    m_data.array = std::move(lines);
    emit linesReset();
}

void SubtitleDocument::setSaveEncoding(OutputEncoding encoding)
{
    if (m_file.saveEncoding == encoding)
        return;
    m_file.saveEncoding = encoding;
    emit fileChanged();
}

void SubtitleDocument::replaceContents(SubtitleData data, DocumentFile file)
{
    emit linesAboutToBeReset();
    m_data = std::move(data);
    // Undo steps refer to the lines they replaced, so they go with them.
    m_pendingEdits.clear();
    m_pendingName.clear();
    m_stepName.clear();
    m_implicitStepOpen = false;
    m_undoStack->clear();
    emit linesReset();
    m_file = std::move(file);
    m_editedWithoutUndo = false;
    emit stylesChanged();
    emit scriptInfoChanged();
    emit fileChanged();
}

void SubtitleDocument::markSaved(const QString &path, SubtitleFormat format)
{
    m_file.path = QFileInfo(path).absoluteFilePath();
    m_file.format = format;
    m_file.untitledName.clear();
    m_editedWithoutUndo = false;
    m_undoStack->setClean();
    emit fileChanged();
}

bool SubtitleDocument::isEdited() const
{
    return m_editedWithoutUndo || !m_undoStack->isClean();
}

void SubtitleDocument::markEdited()
{
    m_editedWithoutUndo = true;
    emit editedWithoutUndo();
}

void SubtitleDocument::setStyles(StyleList styles)
{
    if (styles == m_data.arraStyle)
        return;
    applyStyles(std::move(styles));
    emit stylesChanged();
    markEdited();
}

void SubtitleDocument::applyStyles(StyleList styles)
{
    m_data.arraStyle = std::move(styles);
}

void SubtitleDocument::setScriptInfo(ScriptInfo info)
{
    if (info == m_data.scriptInfo)
        return;
    m_data.scriptInfo = std::move(info);
    emit scriptInfoChanged();
    markEdited();
}

void SubtitleDocument::setKeptSections(QList<KeptSection> sections)
{
    if (sections == m_data.keptSections)
        return;
    applyKeptSections(std::move(sections));
    markEdited();
}

void SubtitleDocument::applyKeptSections(QList<KeptSection> sections)
{
    m_data.keptSections = std::move(sections);
    emit keptSectionsChanged();
}

void SubtitleDocument::insertObject(const SubtitleModel &line, int row)
{
    insertLines({row}, LineList{line});
}

void SubtitleDocument::removeObjectFromArrayAtIndex(int row)
{
    removeLines({row});
}

void SubtitleDocument::insertLines(std::vector<int> rows, LineList lines)
{
    if (rows.empty() || rows.size() != size_t(lines.size()))
        return;
    LineInsertions insertions{std::move(rows), std::move(lines)};
    applyInsertions(insertions);
    record(std::move(insertions), insertedName);
}

void SubtitleDocument::removeLines(std::vector<int> rows)
{
    rows = sortedUnique(std::move(rows));
    std::erase_if(rows, [this](int row) { return row < 0 || row >= lineCount(); });
    if (rows.empty())
        return;
    LineRemovals removals{std::move(rows), {}};
    removals.lines.reserve(qsizetype(removals.rows.size()));
    for (int row : removals.rows)
        removals.lines.append(m_data.array.at(row));
    applyRemovals(removals);
    record(std::move(removals), removedName);
}

void SubtitleDocument::setLineValue(int row, SubtitleModel::Property property, const QString &value)
{
    setLineValues({{row, property, {}, value}});
}

void SubtitleDocument::setLineValues(std::vector<LineValueChange> changes)
{
    setNamedLineValues(std::move(changes), editedName);
}

void SubtitleDocument::setNamedLineValues(std::vector<LineValueChange> changes, const QString &name)
{
    std::erase_if(changes,
                  [this](const LineValueChange &c) { return c.row < 0 || c.row >= lineCount(); });
    if (changes.empty())
        return;
    for (LineValueChange &change : changes)
        change.oldValue = m_data.array.at(change.row).value(change.property);
    applyValues(changes, true);
    record(LineValueChanges{std::move(changes)}, name);
}

void SubtitleDocument::reorderLines(int first, std::vector<int> order)
{
    if (order.empty() || first < 0 || first + qsizetype(order.size()) > lineCount())
        return;
    LineReordering reordering{first, std::move(order)};
    applyReordering(reordering, Replay::Forward);
    record(std::move(reordering), editedName);
}

void SubtitleDocument::setLineValueAsOwnStep(int row, SubtitleModel::Property property,
                                             const QString &value)
{
    setLineValuesAsOwnStep({{row, property, {}, value}});
}

void SubtitleDocument::setLineValuesAsOwnStep(std::vector<LineValueChange> changes)
{
    closeStep();
    setLineValues(std::move(changes));
    closeStep();
}

void SubtitleDocument::typeLineText(int row, const QString &text)
{
    if (row < 0 || row >= lineCount() || line(row).SubtitleString() == text)
        return;
    closeStep();
    m_pushingTypedText = true;
    m_undoStack->push(new LineTypingCommand(this, row, line(row).SubtitleString(), text,
                                            m_typingRun, editedName));
    m_pushingTypedText = false;
}

void SubtitleDocument::endTypingRun()
{
    ++m_typingRun;
}

void SubtitleDocument::toggleComments(const std::vector<int> &rows)
{
    const auto isComment = [this](int row) {
        return row < 0 || row >= lineCount() || line(row).isComment();
    };
    const bool comment = !std::all_of(rows.begin(), rows.end(), isComment);
    const QString mark = comment ? QStringLiteral("1") : QStringLiteral("0");
    std::vector<LineValueChange> changes;
    for (int row : sortedUnique(rows)) {
        if (row >= 0 && row < lineCount() && line(row).isComment() != comment)
            changes.push_back({row, SubtitleModel::Property::Comment, {}, mark});
    }
    closeStep();
    setNamedLineValues(std::move(changes), comment ? commentedName : uncommentedName);
    closeStep();
}

void SubtitleDocument::setLineValuesAsStep(std::vector<LineValueChange> changes,
                                           const QString &stepName)
{
    closeStep();
    setNamedLineValues(std::move(changes), stepName);
    closeStep();
}

int SubtitleDocument::addSubtitle()
{
    SubtitleModel line;
    const int row = lineCount();
    line.setFromTime(QStringLiteral("00:00:00,000"));
    line.setToTime(QStringLiteral("00:00:05,000"));
    line.setSubtitleString(QStringLiteral(""));
    line.setStyleName(QStringLiteral("Default"));
    line.setCurrentScroll(QStringLiteral(""));
    insertObject(line, row);
    return row;
}

int SubtitleDocument::removeSubtitles(std::vector<int> rows)
{
    rows = sortedUnique(std::move(rows));
    if (rows.empty())
        return -1;
    EditStepScope step(this);
    removeLines(rows);
    return rows.front();
}

void SubtitleDocument::replaceStyles(StyleList styles, std::vector<LineValueChange> lineStyles,
                                     const QString &stepName)
{
    closeStep();
    std::erase_if(lineStyles,
                  [this](const LineValueChange &c) { return c.row < 0 || c.row >= lineCount(); });
    for (LineValueChange &change : lineStyles)
        change.oldValue = m_data.array.at(change.row).value(change.property);
    m_undoStack->push(
        new StyleListCommand(this, std::move(styles), std::move(lineStyles), stepName));
}

void SubtitleDocument::replaceKeptSections(QList<KeptSection> sections, const QString &stepName)
{
    closeStep();
    m_undoStack->push(new KeptSectionsCommand(this, std::move(sections), stepName));
}

void SubtitleDocument::beginStep()
{
    ++m_stepDepth;
}

void SubtitleDocument::endStep()
{
    if (m_stepDepth > 0 && --m_stepDepth == 0)
        closeStep();
}

void SubtitleDocument::nameStep(const QString &name)
{
    m_stepName = name;
    if (!m_pendingEdits.empty())
        m_pendingName = name;
}

void SubtitleDocument::closeStep()
{
    m_implicitStepOpen = false;
    m_stepName.clear();
    if (m_pendingEdits.empty())
        return;
    auto *command = new EditStepCommand(this, std::move(m_pendingEdits), m_pendingName);
    m_pendingEdits = {};
    m_pendingName.clear();
    m_undoStack->push(command);
}

void SubtitleDocument::undo()
{
    closeStep();
    m_undoStack->undo();
}

void SubtitleDocument::redo()
{
    closeStep();
    m_undoStack->redo();
}

void SubtitleDocument::record(LineEditRecord edit, const QString &name)
{
    if (!isStepOpen()) {
        // Like grouping by event: the step ends when control is back in the event loop.
        m_implicitStepOpen = true;
        QMetaObject::invokeMethod(this, &SubtitleDocument::closeStep, Qt::QueuedConnection);
    }
    m_pendingEdits.push_back(std::move(edit));
    m_pendingName = m_stepName.isEmpty() ? name : m_stepName;
}

void SubtitleDocument::replayEdits(const LineEditRecords &edits, Replay direction)
{
    const auto replay = [this, direction](const LineEditRecord &edit) {
        const bool forward = direction == Replay::Forward;
        if (const auto *values = std::get_if<LineValueChanges>(&edit)) {
            applyValues(values->changes, forward);
        } else if (const auto *insertions = std::get_if<LineInsertions>(&edit)) {
            if (forward)
                applyInsertions(*insertions);
            else
                applyRemovals({insertions->rows, insertions->lines});
        } else if (const auto *removals = std::get_if<LineRemovals>(&edit)) {
            if (forward)
                applyRemovals(*removals);
            else
                applyInsertions({removals->rows, removals->lines});
        } else if (const auto *reordering = std::get_if<LineReordering>(&edit)) {
            applyReordering(*reordering, direction);
        } else if (const auto *shift = std::get_if<LineTimeShift>(&edit)) {
            applyTimeShift(*shift, direction);
        }
    };
    if (direction == Replay::Forward)
        std::for_each(edits.begin(), edits.end(), replay);
    else
        std::for_each(edits.rbegin(), edits.rend(), replay);
}

void SubtitleDocument::applyInsertions(const LineInsertions &insertions)
{
    const std::vector<RowRange> ranges = consecutiveRanges(insertions.rows);
    if (ranges.size() > maxAnnouncedRanges) {
        emit linesAboutToBeReset();
        LineList merged;
        merged.reserve(m_data.array.size() + insertions.lines.size());
        qsizetype old = 0;
        for (qsizetype i = 0; i < insertions.lines.size(); ++i) {
            while (merged.size() < insertions.rows[size_t(i)])
                merged.append(std::move(m_data.array[old++]));
            merged.append(insertions.lines.at(i));
        }
        while (old < m_data.array.size())
            merged.append(std::move(m_data.array[old++]));
        m_data.array = std::move(merged);
        emit linesReset();
        return;
    }
    qsizetype source = 0;
    for (const RowRange &range : ranges) {
        const int count = range.last - range.first + 1;
        emit linesAboutToBeInserted(range.first, range.last);
        m_data.array.insert(range.first, count, SubtitleModel());
        for (int i = 0; i < count; ++i)
            m_data.array[range.first + i] = insertions.lines.at(source++);
        emit linesInserted();
    }
}

void SubtitleDocument::applyRemovals(const LineRemovals &removals)
{
    const std::vector<RowRange> ranges = consecutiveRanges(removals.rows);
    if (ranges.size() > maxAnnouncedRanges) {
        emit linesAboutToBeReset();
        LineList kept;
        kept.reserve(m_data.array.size() - qsizetype(removals.rows.size()));
        auto removed = removals.rows.begin();
        for (qsizetype row = 0; row < m_data.array.size(); ++row) {
            if (removed != removals.rows.end() && *removed == row)
                ++removed;
            else
                kept.append(std::move(m_data.array[row]));
        }
        m_data.array = std::move(kept);
        emit linesReset();
        return;
    }
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        emit linesAboutToBeRemoved(range->first, range->last);
        m_data.array.remove(range->first, range->last - range->first + 1);
        emit linesRemoved();
    }
}

void SubtitleDocument::applyValues(const std::vector<LineValueChange> &changes, bool useNewValues)
{
    int first = lineCount();
    int last = -1;
    const auto apply = [&](const LineValueChange &change) {
        const CompactText &value = useNewValues ? change.newValue : change.oldValue;
        m_data.array[change.row].setValue(change.property, value.toString());
        first = std::min(first, change.row);
        last = std::max(last, change.row);
    };
    if (useNewValues)
        std::for_each(changes.begin(), changes.end(), apply);
    else
        std::for_each(changes.rbegin(), changes.rend(), apply);
    if (last >= 0)
        emit linesChanged(first, last);
}

void SubtitleDocument::moveLineTimesAsOwnStep(int first, int last, qint64 difference)
{
    first = std::max(first, 0);
    last = std::min(last, lineCount() - 1);
    if (first > last)
        return;
    LineTimeShift shift{first, last, difference, {}};
    for (int row = first; row <= last; ++row) {
        if (!TimeShift::movesPlainly(line(row), difference))
            shift.apart.push_back(row);
    }
    const TimeShift::TimeChanges apartChanges =
        TimeShift::moveRows(m_data.array, shift.apart, difference);
    closeStep();
    if (shift.apart.size() < size_t(last - first + 1)) {
        applyTimeShift(shift, Replay::Forward);
        record(std::move(shift), editedName);
    }
    setLineValues(lineValueChanges(apartChanges));
    closeStep();
}

void SubtitleDocument::applyTimeShift(const LineTimeShift &shift, Replay direction)
{
    const qint64 difference = direction == Replay::Forward ? shift.difference : -shift.difference;
    auto apart = shift.apart.begin();
    for (int row = shift.first; row <= shift.last; ++row) {
        if (apart != shift.apart.end() && *apart == row) {
            ++apart;
            continue;
        }
        SubtitleModel &line = m_data.array[row];
        line.setStart(LineTime::ofMs(line.start().ms() + difference));
        line.setEnd(LineTime::ofMs(line.end().ms() + difference));
    }
    emit linesChanged(shift.first, shift.last);
}

void SubtitleDocument::applyReordering(const LineReordering &reordering, Replay direction)
{
    emit linesAboutToBeReset();
    const std::vector<int> &order = reordering.order;
    LineList moved(qsizetype(order.size()));
    SubtitleModel *lines = m_data.array.data() + reordering.first;
    for (size_t i = 0; i < order.size(); ++i) {
        if (direction == Replay::Forward)
            moved[qsizetype(i)] = std::move(lines[order[i]]);
        else
            moved[order[i]] = std::move(lines[i]);
    }
    std::move(moved.begin(), moved.end(), lines);
    emit linesReset();
}
