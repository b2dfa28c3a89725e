/*
 * Holds a subtitle document's contents and turns edits into undo entries. The line primitives
 * check their rows, apply the change at once and hand it to record(), which collects it in
 * m_pendingEdits until closeStep() pushes the lot as one EditStepCommand. Typed text, style lists
 * and kept sections have commands of their own, pushed after closeStep() so that earlier edits lie
 * below them on the stack. Setters without an undo step raise m_editedWithoutUndo instead, which
 * isEdited() combines with the stack's clean state.
 */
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

// Ascending without repeats: 4, 1, 4 becomes 1, 4. removeSubtitles() relies on this to find the
// topmost row at the front.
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
    // Any movement of the stack ends the typing run, except the push made by typeLineText()
    // itself; without the flag no two typed texts would ever merge.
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
    // A closeStep() queued by record() may still arrive after this; with nothing pending it has no
    // effect.
    m_implicitStepOpen = false;
    m_undoStack->clear();
    emit linesReset();
    // Slots of linesReset run before this and still see the old file facts; fileChanged follows
    // once they are replaced.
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
    // Cleared before setClean(), whose cleanChanged signal may lead a slot to ask isEdited().
    m_editedWithoutUndo = false;
    m_undoStack->setClean();
    emit fileChanged();
}

bool SubtitleDocument::isEdited() const
{
    // Undoing back to the saved state is not enough once a change without an undo step was made:
    // that flag stays up until the next save or replaceContents().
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

// Silent so that StyleListCommand can update the lines as well before it announces the styles.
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
    // The two lists run in parallel, and a mismatch rejects the whole call. The rows are not
    // range-checked here; callers pass the positions the lines will have afterwards, such as 5, 6,
    // 7 for three lines after row 4.
    if (rows.empty() || rows.size() != size_t(lines.size()))
        return;
    LineInsertions insertions{std::move(rows), std::move(lines)};
    // Applied before it is recorded, because record() takes the edit over by move.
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
    // The lines are copied out while they still exist, as undo needs them to put back.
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
    // Old values are read before applyValues() overwrites them, so whatever callers put there is
    // ignored. Values equal to the current ones are not filtered out and would still make a step;
    // callers that want none compare first.
    for (LineValueChange &change : changes)
        change.oldValue = m_data.array.at(change.row).value(change.property);
    applyValues(changes, true);
    record(LineValueChanges{std::move(changes)}, name);
}

void SubtitleDocument::reorderLines(int first, std::vector<int> order)
{
    // With 6 lines, first 3 and four entries, 3 + 4 exceeds 6 and nothing happens. That |order|
    // holds each of 0..size - 1 once is left to the caller.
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
    // Must come before m_typingRun is read: if this pushes pending edits, indexChanged starts a
    // new run, and the typed text cannot merge across them.
    closeStep();
    m_pushingTypedText = true;
    // The push itself puts the text into the document, through the command's redo().
    m_undoStack->push(new LineTypingCommand(this, row, line(row).SubtitleString(), text,
                                            m_typingRun, editedName));
    m_pushingTypedText = false;
}

void SubtitleDocument::endTypingRun()
{
    // Commands merge only when their run numbers are equal, so a changed number is all it takes.
    ++m_typingRun;
}

void SubtitleDocument::toggleComments(const std::vector<int> &rows)
{
    const auto isComment = [this](int row) {
        // Missing rows count as comments so that they have no say in the choice below.
        return row < 0 || row >= lineCount() || line(row).isComment();
    };
    // One plain line is enough to comment them all. With row 1 a comment and row 2 plain, only row
    // 2 changes, to "1"; with both comments, both go to "0". An empty selection yields no changes
    // and no step.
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
    // Recorded like any other insertion, so it joins a step that is already open.
    insertObject(line, row);
    return row;
}

int SubtitleDocument::removeSubtitles(std::vector<int> rows)
{
    rows = sortedUnique(std::move(rows));
    if (rows.empty())
        return -1;
    // Unlike NamedEditStep this does not close an earlier step first, so edits already pending go
    // into the same entry. Inside an outer scope, as in cutLines(), the step stays open until that
    // one ends.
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
    // The command is pushed directly and never passes through setNamedLineValues(), so the old
    // values its undo needs are filled in here.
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
    // Only the outermost scope closes the step: depth 2 to 1 does nothing, 1 to 0 closes. An
    // endStep() without a matching begin is ignored.
    if (m_stepDepth > 0 && --m_stepDepth == 0)
        closeStep();
}

void SubtitleDocument::nameStep(const QString &name)
{
    m_stepName = name;
    // Renames edits already pending; later ones take the name from m_stepName in record().
    if (!m_pendingEdits.empty())
        m_pendingName = name;
}

void SubtitleDocument::closeStep()
{
    // Leaves m_stepDepth alone. Called inside an open scope, it pushes what is pending, and later
    // edits of that scope form another entry without the name given by nameStep().
    m_implicitStepOpen = false;
    m_stepName.clear();
    if (m_pendingEdits.empty())
        return;
    auto *command = new EditStepCommand(this, std::move(m_pendingEdits), m_pendingName);
    // All step state is reset before the push, which runs redo() and emits signals, so that an
    // edit made in response starts from an empty step.
    m_pendingEdits = {};
    m_pendingName.clear();
    m_undoStack->push(command);
}

void SubtitleDocument::undo()
{
    // Pending edits are not on the stack yet; without this, undo would take back the step before
    // them.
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
    // Only the first edit outside a scope queues the closing call; those after it find the step
    // open and join it.
    if (!isStepOpen()) {
        // Like grouping by event: the step ends when control is back in the event loop.
        m_implicitStepOpen = true;
        QMetaObject::invokeMethod(this, &SubtitleDocument::closeStep, Qt::QueuedConnection);
    }
    m_pendingEdits.push_back(std::move(edit));
    m_pendingName = m_stepName.isEmpty() ? name : m_stepName;
}

void SubtitleDocument::moveLineTimesAsOwnStep(int first, int last, qint64 difference)
{
    // With 10 lines, a range of -2..50 becomes 0..9.
    first = std::max(first, 0);
    last = std::min(last, lineCount() - 1);
    if (first > last)
        return;
    LineTimeShift shift{first, last, difference, {}};
    for (int row = first; row <= last; ++row) {
        // Rows that cannot move plainly are listed apart and recorded with explicit old and new
        // times.
        if (!TimeShift::movesPlainly(line(row), difference))
            shift.apart.push_back(row);
    }
    // Worked out before any row moves, and before |shift| is moved into the record.
    const TimeShift::TimeChanges apartChanges =
        TimeShift::moveRows(m_data.array, shift.apart, difference);
    closeStep();
    // With 10 rows and 2 apart, the shift covers the other 8; with all 10 apart there is no shift
    // to record. Both parts fall between the two closeStep() calls and so make one entry.
    if (shift.apart.size() < size_t(last - first + 1)) {
        applyTimeShift(shift, Replay::Forward);
        record(std::move(shift), editedName);
    }
    setLineValues(lineValueChanges(apartChanges));
    closeStep();
}
