/*
 * Creates the commands that work on subtitle lines, puts them into a menu, a tool bar and the
 * table's shortcuts, and carries them out. Each command reads the selection or current row from
 * the session, leaves the change itself to LineOperations or the parsing to ClipboardLines and
 * LineJump, and then, where rows have moved, selects the row the user should land on. Signals from
 * the selection, the table model and the clipboard all lead to refresh(), which decides what is
 * enabled. Messages leave through the statusMessage signal.
 */
#include "lineactions.h"

#include "document/lineoperations.h"
#include "document/subtitledocument.h"
#include "rules/clipboardlines.h"
#include "rules/linejump.h"
#include "rules/linesplit.h"
#include "session/documentsession.h"
#include "table/subtitletablemodel.h"
#include "window/dragdroptableview.h"
#include "window/linetextbox.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>

namespace {

using Property = SubtitleModel::Property;
using LineInsertion::Side;

constexpr int messageTimeout = 5000;

QAction *separator(QObject *parent)
{
    auto *action = new QAction(parent);
    action->setSeparator(true);
    return action;
}

} // namespace

// The order matters: the menu and tool bar take the actions made above them, and refresh() touches
// nearly all of them, so it runs last. That first call sets the starting state, before any signal
// has come.
LineActions::LineActions(DocumentSession *session, const LineActionsPlace &place)
    : m_session(session), m_place(place), m_window(place.window)
{
    m_insertBefore = makeAction(QStringLiteral("在前面插入"), "actionInsertBefore",
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
                                [this] { insertLine(Side::Before); });
    m_insertAfter =
        makeAction(QStringLiteral("在后面插入"), "actionInsertAfter",
                   QKeySequence(Qt::CTRL | Qt::Key_I), [this] { insertLine(Side::After); });
    m_copy = makeAction(QStringLiteral("复制字幕"), "actionCopyLines", QKeySequence::Copy,
                        [this] { copyLines(); });
    m_cut = makeAction(QStringLiteral("剪切"), "actionCutLines", QKeySequence::Cut,
                       [this] { cutLines(); });
    m_paste = makeAction(QStringLiteral("粘贴"), "actionPasteLines", QKeySequence::Paste,
                         [this] { pasteLines(); });
    m_split = makeAction(QStringLiteral("拆分字幕"), "actionSplitLine",
                         QKeySequence(Qt::CTRL | Qt::Key_K), [this] { splitLine(); });
    m_join = makeAction(QStringLiteral("合并字幕"), "actionJoinLines",
                        QKeySequence(Qt::CTRL | Qt::Key_J), [this] { joinLines(false); });
    m_joinBilingual =
        makeAction(QStringLiteral("合并为双语"), "actionJoinBilingual",
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J), [this] { joinLines(true); });
    m_sort =
        makeAction(QStringLiteral("按开始时间排序"), "actionSortByStart",
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [this] { sortByStartTime(); });
    m_setStyle = makeAction(QStringLiteral("设置样式…"), "actionSetStyle",
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), [this] { setStyle(); });
    m_setActor = makeAction(QStringLiteral("设置说话人…"), "actionSetActor",
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), [this] {
                                // The property travels as an int and is turned back into a
                                // Property in setTextProperty().
                                setTextProperty(int(Property::Actor), QStringLiteral("设置说话人"),
                                                QStringLiteral("说话人："));
                            });
    m_setEffect =
        makeAction(QStringLiteral("设置特效…"), "actionSetEffect",
                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), [this] {
                       setTextProperty(int(Property::CurrentScroll), QStringLiteral("设置特效"),
                                       QStringLiteral("特效："));
                   });
    m_clearTags =
        makeAction(QStringLiteral("清除特效标签"), "actionClearTags",
                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), [this] { clearOverrideTags(); });
    // Does the same as the action above but has no shortcut. rowActions() offers this one, the
    // menu the other, so a change to the command belongs in clearOverrideTags(), where both end
    // up.
    m_removeTags = makeAction(QStringLiteral("删除特效指令"), "actionRemoveTags", {},
                              [this] { clearOverrideTags(); });
    m_goToLine = makeAction(QStringLiteral("跳转到行…"), "actionGoToLine",
                            QKeySequence(Qt::CTRL | Qt::Key_G), [this] { goToLine(); });

    // The text box and the table's cell editors keep their own copy and paste:
    // these keys copy lines only while the table has the focus.
    DragDropTableView *table = place.table;
    for (QAction *action : {m_copy, m_cut, m_paste}) {
        // Qt judges this context by the widgets an action has been added to, so it works only
        // together with the addAction() on the table below.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        table->addAction(action);
    }

    buildMenu();
    buildToolBar();

    connect(session->selection(), &QItemSelectionModel::selectionChanged, this,
            &LineActions::refresh);
    QAbstractItemModel *model = session->tableModel();
    // Inserted, removed or reset rows change the line count, on which sorting and jumping depend,
    // even when the selection stays as it was.
    connect(model, &QAbstractItemModel::rowsInserted, this, &LineActions::refresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &LineActions::refresh);
    connect(model, &QAbstractItemModel::modelReset, this, &LineActions::refresh);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &LineActions::refresh);
    refresh();
}

// The window owns the action, while this object is the context of the connection, so the slot is
// no longer called once this object is gone. An empty key sequence leaves the action without a
// shortcut.
QAction *LineActions::makeAction(const QString &text, const char *objectName,
                                 const QKeySequence &keys, std::function<void()> slot)
{
    auto *action = new QAction(text, m_window);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, std::move(slot));
    return action;
}

// The menu only refers to the actions, which the window owns, so the same ones can also stand in
// the tool bar and in rowActions().
void LineActions::buildMenu()
{
    m_menu = new QMenu(QStringLiteral("字幕(&S)"), m_window);
    m_menu->setObjectName(QStringLiteral("menuLines"));
    m_menu->addActions({m_insertBefore, m_insertAfter});
    m_menu->addSeparator();
    m_menu->addActions({m_copy, m_cut, m_paste});
    m_menu->addSeparator();
    m_menu->addActions({m_split, m_join, m_joinBilingual});
    m_menu->addSeparator();
    m_menu->addActions({m_setStyle, m_setActor, m_setEffect, m_clearTags});
    m_menu->addSeparator();
    m_menu->addActions({m_sort, m_goToLine});
}

void LineActions::buildToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("字幕"), m_window);
    m_toolBar->setObjectName(QStringLiteral("lineToolBar"));
    // makeAction() sets no icons, so the buttons show their text.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->addActions({m_insertBefore, m_insertAfter, m_split, m_join, m_sort, m_goToLine});
}

// The commands are the shared actions, but each call makes three new separators, which belong to
// this object and live as long as it does unless deleted earlier.
QList<QAction *> LineActions::rowActions()
{
    return {m_insertBefore,  m_insertAfter,   separator(this), m_copy,      m_cut,
            m_paste,         separator(this), m_split,         m_join,      m_joinBilingual,
            separator(this), m_setStyle,      m_setActor,      m_setEffect, m_removeTags};
}

// Recomputes every enabled state from scratch, so it may be called at any time and in any order.
// The commands it governs rely on it: clearOverrideTags(), for one, does not check for an empty
// selection itself.
void LineActions::refresh()
{
    const RowRanges selected = m_session->selectedRanges();
    const int lineCount = m_session->document()->lineCount();
    const bool hasSelection = !selected.isEmpty();
    for (QAction *action :
         {m_copy, m_cut, m_setStyle, m_setActor, m_setEffect, m_clearTags, m_removeTags})
        action->setEnabled(hasSelection);
    m_split->setEnabled(selected.rowCount() == 1);
    m_join->setEnabled(selected.isConsecutiveRun());
    // Two rows are not enough, they must also be neighbours: rows 2 and 3 can be joined as
    // bilingual, rows 2 and 5 cannot.
    m_joinBilingual->setEnabled(selected.rowCount() == 2 && selected.isConsecutiveRun());
    m_sort->setEnabled(lineCount >= 2);
    m_goToLine->setEnabled(lineCount >= 1);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    // Any text enables pasting. Whether it really holds subtitles is found out only in
    // pasteLines(), which shows a message if not.
    m_paste->setEnabled(clipboard && (clipboard->hasText() ||
                                      clipboard->hasFormat(ClipboardLines::assEventsMimeType)));
}

// The new line goes beside the current row, however many rows are selected, and the row that
// insertEmptyLine() returns becomes the selected one.
void LineActions::insertLine(Side side)
{
    m_session->selectRow(
        LineOperations::insertEmptyLine(*m_session->document(), m_session->currentRow(), side));
}

void LineActions::copyLines()
{
    const LineList lines =
        LineOperations::linesAt(*m_session->document(), m_session->selectedRows());
    if (lines.isEmpty())
        return;
    // Two forms of the same lines: SRT as plain text for other programs, and ASS event rows under
    // a type of their own, which pasteLines() prefers. The clipboard takes ownership of the
    // object.
    auto *mime = new QMimeData;
    mime->setText(ClipboardLines::srtText(lines));
    mime->setData(QString::fromLatin1(ClipboardLines::assEventsMimeType),
                  ClipboardLines::assEventRows(lines).toUtf8());
    QGuiApplication::clipboard()->setMimeData(mime);
    showMessage(QStringLiteral("已复制 %1 行字幕").arg(lines.size()));
}

void LineActions::cutLines()
{
    const std::vector<int> rows = m_session->selectedRows();
    if (rows.empty())
        return;
    // Copying comes before the removal, since copyLines() reads the selected lines from the
    // document.
    copyLines();
    const int next = LineOperations::cutLines(*m_session->document(), rows);
    // Cutting at the end can leave next past the last line: with 3 lines left and next at 3, row 2
    // is selected. With no lines left the result is -1.
    m_session->selectRow(std::min(next, m_session->document()->lineCount() - 1));
    m_place.table->setFocus();
}

void LineActions::pasteLines()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return;
    const QString assType = QString::fromLatin1(ClipboardLines::assEventsMimeType);
    const QString text =
        mime->hasFormat(assType) ? QString::fromUtf8(mime->data(assType)) : mime->text();
    // One parser serves both forms. When it finds no lines, the document and the selection stay
    // untouched.
    LineList lines = ClipboardLines::parse(text);
    if (lines.isEmpty()) {
        showMessage(QStringLiteral("剪贴板中没有 SRT 或 ASS 字幕"));
        return;
    }
    const LineOperations::RowSpan rows = LineOperations::pasteLines(
        *m_session->document(), std::move(lines), m_session->currentRow());
    // This makes the first pasted row current. The select() below adds the whole span without
    // moving the current index, so after pasting into rows 4 to 6 all three are selected and 4 is
    // current.
    m_session->selectRow(rows.first);
    DragDropTableView *table = m_place.table;
    const QItemSelection pasted(table->model()->index(rows.first, 0),
                                table->model()->index(rows.last, 0));
    table->selectionModel()->select(pasted,
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void LineActions::splitLine()
{
    const int row = m_session->currentRow();
    if (row < 0)
        return;
    // The box's cursor says where only while the user is in the box and it is
    // inside the text; otherwise the line is split in the middle.
    LineTextBox *box = m_place.box;
    const int cursor = box->textCursor().position();
    // characterCount() includes the paragraph end Qt keeps after the text, hence the minus one.
    // For a two-character text it is 3, so only cursor position 1 counts as inside; 0 and 2 are
    // the edges.
    const bool atCursor = m_window->focusWidget() == box && !box->isReadOnly() && cursor > 0 &&
                          cursor < box->document()->characterCount() - 1;
    SubtitleDocument *subtitles = m_session->document();
    const QString &text = subtitles->line(row).SubtitleString();
    // Both choices are positions in the stored text, not in what the box displays, which is why
    // the box's raw cursor position is not used here.
    const qsizetype position =
        atCursor ? box->storedCursorPosition() : LineSplit::middlePosition(text);
    // Checked before anything changes, so a refused split leaves the line whole and makes no edit.
    if (!LineSplit::leavesTextOnBothSides(subtitles->line(row), position)) {
        showMessage(QStringLiteral("无法拆分：拆分后会有一行没有文字"));
        return;
    }
    // With a video or a sound open the first half ends at the playhead, when it is
    // inside the line; otherwise the times divide by the characters.
    LineOperations::splitLine(*subtitles, row, position, m_place.playhead());
    m_session->selectRow(row);
}

// Both kinds of joining share what follows: a negative row means there is nothing to select, and
// the selection is left as it is.
void LineActions::joinLines(bool bilingual)
{
    const std::vector<int> rows = m_session->selectedRows();
    SubtitleDocument &subtitles = *m_session->document();
    const int row = bilingual ? LineOperations::joinBilingual(subtitles, rows)
                              : LineOperations::joinLines(subtitles, rows);
    if (row >= 0)
        m_session->selectRow(row);
}

void LineActions::sortByStartTime()
{
    const int current = m_session->currentRow();
    // Each place in the list holds the row its line had before, and an empty list means that
    // nothing had to move.
    const std::vector<int> order = LineOperations::sortByStartTime(*m_session->document());
    if (order.empty()) {
        showMessage(QStringLiteral("字幕已按开始时间排列，无需排序"));
        return;
    }
    // Keeps the user on the same line: with order 2, 0, 1 and old row 0 current, 0 is found at
    // place 1, so row 1 is selected. If there was no current row, the first is.
    const auto moved = std::find(order.begin(), order.end(), current);
    m_session->selectRow(moved == order.end() ? 0 : int(moved - order.begin()));
    showMessage(QStringLiteral("已按开始时间排序"));
}

void LineActions::setStyle()
{
    const std::vector<int> rows = m_session->selectedRows();
    if (rows.empty())
        return;
    QStringList names;
    for (const StyleEntry &style : m_session->document()->arraStyle())
        names.append(style.key);
    // The first selected line stands for all of them: its style is preselected. If that style is
    // not in the list, indexOf() gives -1 and the first name is taken instead.
    const QString current = m_session->document()->line(rows.front()).StyleName();
    bool ok = false;
    // With no styles in the document the field becomes editable, so that a name can still be
    // typed; otherwise only listed names can be picked.
    const QString style =
        QInputDialog::getItem(m_window, QStringLiteral("设置样式"),
                              QStringLiteral("选中的 %1 行字幕使用样式：").arg(rows.size()), names,
                              std::max(0, int(names.indexOf(current))), names.isEmpty(), &ok);
    if (ok && !style.isEmpty())
        LineOperations::setProperty(*m_session->document(), rows, Property::StyleName, style);
}

// Offers the first selected line's value and writes the answer to every selected line. Unlike in
// setStyle(), an empty answer is accepted, which is how a speaker or effect is cleared.
void LineActions::setTextProperty(int property, const QString &title, const QString &label)
{
    const std::vector<int> rows = m_session->selectedRows();
    if (rows.empty())
        return;
    const auto which = Property(property);
    bool ok = false;
    const QString value =
        QInputDialog::getText(m_window, title, label, QLineEdit::Normal,
                              m_session->document()->line(rows.front()).value(which), &ok);
    if (ok)
        LineOperations::setProperty(*m_session->document(), rows, which, value.trimmed());
}

void LineActions::clearOverrideTags()
{
    LineOperations::clearOverrideTags(*m_session->document(), m_session->selectedRows());
}

void LineActions::goToLine()
{
    bool ok = false;
    const QString typed =
        QInputDialog::getText(m_window, QStringLiteral("跳转到行"),
                              QStringLiteral("行号或时间（如 12、00:01:02,500 或 1:02.5）："),
                              QLineEdit::Normal, {}, &ok);
    if (!ok)
        return;
    // No value means the text was neither a line number nor a time that could be read; the
    // selection then stays put. Cancelling the dialog ends earlier, without a message.
    const std::optional<int> row = LineJump::targetRow(m_session->document()->array(), typed);
    if (!row) {
        showMessage(QStringLiteral("无法识别“%1”：请输入行号或时间").arg(typed));
        return;
    }
    m_session->selectRow(*row);
    // With the focus in the table, the copy, cut and paste keys act on the line just reached.
    m_place.table->setFocus();
}

void LineActions::showMessage(const QString &message)
{
    emit statusMessage(message, messageTimeout);
}
