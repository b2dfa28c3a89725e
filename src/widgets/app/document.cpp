/*
 * Builds the document window and ties its controls to the session's subtitle document, table
 * model, selection and undo stack. Edits go from a control, menu action or cell delegate to the
 * subtitle document or to a collaborator such as the time-shift panel; signals from the document,
 * model and session then bring the title, style list, file facts and current line up to date.
 * Requests that concern more than this window, such as opening another file or quitting, leave as
 * signals. The set-up steps depend on one another, because later ones use actions that earlier
 * ones create.
 */
#include "document.h"

#include "ui_Document.h"

#include "bccexport.h"
#include "documentcontroller.h"
#include "documentmedia.h"
#include "fonts/fontswindow.h"
#include "lineactions.h"
#include "model/recentfilelabels.h"
#include "popovereditors.h"
#include "recoverywarning.h"
#include "saveformatchoice.h"
#include "searchbox.h"
#include "session/documentsession.h"
#include "shortcutsdialog.h"
#include "shortcutsettings.h"
#include "tablecolumnchooser.h"
#include "timeshiftpanel.h"
#include "windowfiledrop.h"
#include "windowplacement.h"

#include "burn/burnexportaction.h"
#include "formats/charsetguess.h"
#include "table/subtitletablemodel.h"
#include "timing/timingactions.h"
#include "window/helpview.h"
#include "window/menubarkeys.h"
#include "window/numbercelldelegate.h"
#include "window/stylecelldelegate.h"
#include "window/timecelldelegate.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUndoStack>
#include <QUuid>

// The session comes before the pointers taken from it, which relies on the members' order of
// declaration in the header. Among the steps below, setUpTable() makes the delete action that
// setUpMenus() puts into the edit menu, and setUpEditors() ends by refreshing actions that both
// have made; changing the order would dereference null pointers.
Document::Document(QWidget *parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::Document>()),
      m_session(new DocumentSession(QUuid::createUuid().toString(QUuid::WithoutBraces), this)),
      m_subtitles(m_session->document()), m_tableModel(m_session->tableModel()),
      m_recovery(m_session->recovery())
{
    // The window frees itself once closed, so it has to be created with new and no pointer to it
    // may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    scrollControlsOnSmallScreens();
    setUpTable();
    setUpMenus();
    setUpEditors();
    connect(m_session, &DocumentSession::statusMessage, statusBar(), &QStatusBar::showMessage);
    connect(m_session, &DocumentSession::fileSaved, this, &Document::fileSaved);
    connect(m_session, &DocumentSession::changedOnDisk, this, &Document::fileChangedOnDisk);
    connect(m_subtitles->undoStack(), &QUndoStack::cleanChanged, this, &Document::refreshTitle);
    connect(m_subtitles, &SubtitleDocument::editedWithoutUndo, this, &Document::refreshTitle);
    connect(m_subtitles, &SubtitleDocument::fileChanged, this, &Document::refreshFile);
    connect(m_subtitles, &SubtitleDocument::stylesChanged, this, &Document::refreshStyles);
    // currentIndexChanged also fires when code moves the choice, not just when the user does, so
    // filling this box can reach setSaveEncoding() too.
    connect(m_ui->encodeingPopButton, &QComboBox::currentIndexChanged, m_subtitles,
            [this](int position) { m_subtitles->setSaveEncoding(outputEncodingAt(position)); });
    refreshTitle();
    connect(m_ui->activeEffectEdit, &QPushButton::clicked, this, &Document::activeEffectEdit);
    // A lambda is needed because triggered carries a bool, which cannot become the QWidget pointer
    // showHelp() takes, and a pointer to a member function loses its default argument.
    connect(m_ui->actionHelp, &QAction::triggered, this, [this] { showHelp(); });
    addPanels();
    m_media = new DocumentMedia(this);
    new TimingActions(this);
    new BurnExportAction(this);
    new WindowFileDrop(this, this);
    new RecoveryWarning(m_recovery, statusBar());
    new MenuBarKeys(this);
    // Last: every action, toolbar and dock of the window exists by now.
    ShortcutSettings::apply(this);
    WindowPlacement::restore(this);
}

// findChildren() walks the whole tree below the window, not just the direct children, and
// disconnect(this) cuts the connections from each of them that end here. Connections between the
// children stay.
Document::~Document()
{
    // The children outlive this destructor: ~QWidget deletes them (the undo stack
    // signals as it clears) after hiding the window (the text editor signals as it
    // loses the focus). Nothing they send may reach this half-destroyed document.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

// Defined here rather than in the header, where Ui::Document is only declared and its members
// cannot be reached.
DragDropTableView *Document::tableView() const
{
    return m_ui->tableView;
}

std::optional<qint64> Document::playhead() const
{
    return m_media->playhead();
}

// The slots named after the behaviour, each handing the work to the collaborator
// that owns it. Without a control, each uses the window's own.

void Document::doSelectmatix(QGroupBox *matrix)
{
    m_timeShift->chooseScope(matrix ? matrix : m_ui->matrixSubChang);
}

void Document::doTimeJia(QWidget *segments)
{
    m_timeShift->nudgeBySegmentOf(segments ? segments : m_ui->segmentedJian);
}

// The sender goes unused, since the work concerns the chosen scope and not the control that asked
// for it.
void Document::doTimeJian(QObject *)
{
    m_timeShift->setStartOfScope();
}

void Document::changTextFromTime(QLineEdit *field)
{
    m_timeShift->applyStartField(field ? field : m_ui->startTimeField);
}

QString Document::selectTableViewValue() const
{
    return m_timeShift->selectTableViewValue();
}

bool Document::timeCaptureFlag() const
{
    return m_timeShift->timeCaptureFlag();
}

// Times typed into a table cell arrive here too, through the time delegate's timeEntered signal.
void Document::applyTypedTime(int row, int column, const QString &time)
{
    m_timeShift->applyTypedTime(row, column, time);
}

void Document::doSearchSubtitle(QLineEdit *field)
{
    m_search->findNext(field ? field : m_ui->searchField);
}

void Document::activeScriptInfo(QWidget *sender)
{
    m_popovers->editScriptInfo(sender ? sender : m_ui->activeScriptInfo);
}

void Document::activeCurrent(QWidget *sender)
{
    m_popovers->editLineEffect(sender ? sender : m_ui->activeCurrent);
}

void Document::activeScrollEffect(QWidget *sender)
{
    m_popovers->editScrollEffect(sender ? sender : m_ui->activeScrollEffect);
}

void Document::popoverWillClose()
{
    m_popovers->storeEdits();
}

void Document::showHelp(QWidget *)
{
    HelpView::showShared();
}

void Document::setUpTable()
{
    DragDropTableView *table = m_ui->tableView;
    table->setModel(m_tableModel);
    // Must follow setModel(), which gives the view a selection model of its own; this replaces it
    // with the session's, so that the window and the session share one selection.
    table->setSelectionModel(m_session->selection());
    table->setDropDelegate(this);
    // Tab leaves the table for the current line's fields rather than walking its cells.
    table->setTabKeyNavigation(false);
    QHeaderView *header = table->horizontalHeader();
    // These are starting widths for columns 0 to 4. fitTimeColumns() comes after the loop so that
    // its widths for the two time columns win.
    const int widths[] = {60, 100, 100, 90, 110};
    for (int column = 0; column < int(std::size(widths)); ++column)
        header->resizeSection(column, widths[column]);
    fitTimeColumns();
    header->setStretchLastSection(true);
    keepRowsInSight(table);
    // One delegate serves both time columns, so timeEntered is connected once and passes the
    // column along. A view does not take ownership of its delegates, hence the table handed to
    // each one made here.
    auto *times = new TimeCellDelegate(table);
    table->setItemDelegateForColumn(SubtitleTableModel::StartColumn, times);
    table->setItemDelegateForColumn(SubtitleTableModel::EndColumn, times);
    connect(times, &TimeCellDelegate::timeEntered, this, &Document::applyTypedTime);
    // The layer and the margins have different upper limits, so each kind gets its own delegate;
    // the three margin columns share theirs.
    auto *layers = new NumberCellDelegate(SubtitleModel::maxLayer, table);
    auto *margins = new NumberCellDelegate(SubtitleModel::maxMargin, table);
    table->setItemDelegateForColumn(SubtitleTableModel::LayerColumn, layers);
    for (int column : {SubtitleTableModel::MarginLColumn, SubtitleTableModel::MarginRColumn,
                       SubtitleTableModel::MarginVColumn})
        table->setItemDelegateForColumn(column, margins);
    m_columns = new TableColumnChooser(table);
    // Sets the columns for the format the document starts with; refreshFile() does it again
    // whenever the facts about the file change.
    m_columns->showFor(m_subtitles->file().format);
    // The delegate is given a function instead of a list, so the names are read from the
    // document's styles when it asks and include styles created or renamed since.
    table->setItemDelegateForColumn(SubtitleTableModel::StyleColumn,
                                    new StyleCellDelegate(
                                        [this] {
                                            QStringList names;
                                            for (const StyleEntry &style : m_subtitles->arraStyle())
                                                names.append(style.key);
                                            return names;
                                        },
                                        table));
    connect(m_session, &DocumentSession::currentLineChanged, this, &Document::showCurrentLine);
    // However the current line was chosen, it is in sight.
    connect(m_session, &DocumentSession::currentLineChanged, table, [this](int row) {
        if (row >= 0)
            tableView()->scrollTo(m_tableModel->index(row, 0));
    });
    // Has to come after setSelectionModel() above; connected earlier, it would listen to the
    // view's replaced selection model.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Document::refreshLineActions);
    // A selection model clears itself without emitting selectionChanged when its model is reset,
    // so the actions would otherwise stay enabled with nothing selected.
    connect(m_tableModel, &QAbstractItemModel::modelReset, this, &Document::refreshLineActions);
    connect(m_tableModel, &QAbstractItemModel::rowsRemoved, this, &Document::refreshLineActions);
    setUpRowActions();
    // The effect column is short; the text takes what is left.
    header->setSectionResizeMode(SubtitleTableModel::EffectColumn, QHeaderView::ResizeToContents);
    connect(m_tableModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &first, const QModelIndex &last) {
                // Refreshes just when the line in the text box lies in the changed range: for
                // changed rows 3 to 5, a box showing row 4 is refreshed and one showing row 7 is
                // left alone.
                const int row = m_ui->subTextView->line();
                if (row >= first.row() && row <= last.row())
                    showCurrentLine();
            });
    // Rows inserted or removed above the current line move it, and the table's
    // current index with it; the box is brought in line once the change is done.
    const auto showLaterCurrentLine = [this] {
        QMetaObject::invokeMethod(this, &Document::showCurrentLine, Qt::QueuedConnection);
    };
    connect(m_tableModel, &QAbstractItemModel::modelReset, this, showLaterCurrentLine);
    connect(m_tableModel, &QAbstractItemModel::rowsInserted, this, showLaterCurrentLine);
    connect(m_tableModel, &QAbstractItemModel::rowsRemoved, this, showLaterCurrentLine);
    connect(m_tableModel, &QAbstractItemModel::layoutChanged, this, showLaterCurrentLine);
}

void Document::keepRowsInSight(QTableView *table)
{
    // A video or the 检查 dock gives way before the table shows fewer lines.
    constexpr int rowsInSight = 8;
    const int scrollBar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    // Adds up the header, eight rows, the horizontal scroll bar and the frame's two edges. With a
    // header of 24, rows of 30, a bar of 14 and a frame of 1, that is 24 + 240 + 14 + 2 = 280
    // pixels.
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            rowsInSight * table->verticalHeader()->defaultSectionSize() +
                            scrollBar + 2 * table->frameWidth());
}

// Makes the actions for the table's rows once and places the same objects in the menus, so
// enabling or disabling one in refreshLineActions() shows everywhere.
void Document::setUpRowActions()
{
    m_removeLinesAction = new QAction(QStringLiteral("删除字幕"), this);
    connect(m_removeLinesAction, &QAction::triggered, this, &Document::remove);
    // Delete removes lines only while the table has the focus: in the text box and
    // the time fields it deletes characters.
    m_removeLinesAction->setShortcut(QKeySequence::Delete);
    m_removeLinesAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut with widget context works only for widgets the action was added to, so the table
    // needs the action itself.
    tableView()->addAction(m_removeLinesAction);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_showFolderAction = new QAction(QStringLiteral("在文件管理器中显示"), this);
    connect(m_showFolderAction, &QAction::triggered, this, [this] {
        // The path is read when the action is triggered, so the folder stays right after the
        // document is saved elsewhere.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(filePath()).absolutePath()));
    });
    tableView()->setRowActions({m_removeLinesAction, separator, m_showFolderAction});
    // Also in the menus, where their shortcuts work whatever has the focus.
    QMenu *file = m_ui->menuFile;
    // Both go in before 关闭, so the order becomes the folder action, the separator, then the close
    // action.
    file->insertAction(m_ui->actionClose, m_showFolderAction);
    file->insertSeparator(m_ui->actionClose);
}

void Document::setUpMenus()
{
    Ui::Document &ui = *m_ui;
    ui.actionNew->setShortcut(QKeySequence::New);
    ui.actionOpen->setShortcut(QKeySequence::Open);
    ui.actionSave->setShortcut(QKeySequence::Save);
    // QKeySequence::SaveAs is empty on some desktops; the help promises Ctrl+Shift+S.
    ui.actionSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ui.actionClose->setShortcut(QKeySequence::Close);
    ui.actionQuit->setShortcut(QKeySequence::Quit);
    ui.actionHelp->setShortcut(QKeySequence::HelpContents);
    connect(ui.actionNew, &QAction::triggered, this, &Document::newDocumentRequested);
    connect(ui.actionOpen, &QAction::triggered, this, &Document::openRequested);
    connect(ui.actionSave, &QAction::triggered, this, &Document::save);
    connect(ui.actionSaveAs, &QAction::triggered, this, &Document::saveAs);
    connect(ui.actionClose, &QAction::triggered, this, &QWidget::close);
    connect(ui.actionQuit, &QAction::triggered, this, &Document::quitRequested);
    connect(ui.actionBatchTool, &QAction::triggered, this, &Document::batchToolRequested);
    // Filled each time it is about to open, so files opened from other windows since then are
    // listed as well.
    connect(ui.menuRecent, &QMenu::aboutToShow, this, &Document::fillRecentMenu);
    auto *shortcuts = new QAction(QStringLiteral("快捷键…"), this);
    shortcuts->setObjectName(QStringLiteral("actionShortcuts"));
    ui.menuTools->addAction(shortcuts);
    // exec() blocks until the dialog is closed, so a temporary is enough here; the fonts window
    // below is merely shown, so it lives on the heap and deletes itself on closing.
    connect(shortcuts, &QAction::triggered, this, [this] { ShortcutsDialog(this).exec(); });
    auto *fonts = new QAction(QStringLiteral("字体…"), this);
    fonts->setObjectName(QStringLiteral("actionFonts"));
    ui.menuTools->addAction(fonts);
    connect(fonts, &QAction::triggered, this, [this] {
        auto *window = new FontsWindow(m_subtitles, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &FontsWindow::lineRequested, this, &Document::selectRow);
        window->show();
    });

    setUpReopenAction();
    BccExport::install(this);
    // Undo and redo are appended to the edit menu first; the line actions follow after a
    // separator, so these two calls fix the menu's order.
    setUpUndoActions();
    setUpLineMenuActions();
}

// Reuses the delete action from setUpRowActions(), which must have run. Its shortcut keeps its
// table-only context here, while the comment shortcut works throughout the window.
void Document::setUpLineMenuActions()
{
    m_toggleCommentAction = new QAction(QStringLiteral("设为注释/取消注释"), this);
    m_toggleCommentAction->setObjectName(QStringLiteral("actionToggleComment"));
    m_toggleCommentAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Slash));
    connect(m_toggleCommentAction, &QAction::triggered, this, &Document::toggleComments);
    m_ui->menuEdit->addSeparator();
    m_ui->menuEdit->addAction(m_toggleCommentAction);
    m_ui->menuEdit->addAction(m_removeLinesAction);
}

void Document::toggleComments()
{
    m_subtitles->toggleComments(selectedRows());
}

// The actions come from the stack, which enables and disables them as its history changes.
void Document::setUpUndoActions()
{
    QUndoStack *stack = m_subtitles->undoStack();
    QAction *undo = stack->createUndoAction(this, QStringLiteral("撤销"));
    QAction *redo = stack->createRedoAction(this, QStringLiteral("重做"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    // The stack rewrites an action's text to include the command it would undo or redo, so the
    // shortcut settings are given a steady name apart from that text.
    ShortcutSettings::setDisplayName(undo, QStringLiteral("撤销"));
    ShortcutSettings::setDisplayName(redo, QStringLiteral("重做"));
    undo->setShortcuts(QKeySequence::Undo);
    // The standard redo keys differ between desktops, so both common ones are set outright.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_ui->menuEdit->addAction(undo);
    m_ui->menuEdit->addAction(redo);
}

void Document::setUpEditors()
{
    Ui::Document &ui = *m_ui;
    connect(ui.addButton, &QPushButton::clicked, this, &Document::addSubtitle);
    connect(ui.removeButton, &QPushButton::clicked, this, &Document::remove);
    ui.subTextView->attach(m_subtitles, m_tableModel);
    ui.subTextView->setEnabled(false);
    // A narrow window squeezes the table, not these.
    ui.popSytleAtt->setMinimumContentsLength(10);
    ui.popSytleAtt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui.searchField->setMinimumWidth(140);
    setUpTabOrder();
    // Gives the actions their first state, since no selection signal has fired yet.
    refreshLineActions();
}

// Two separate conditions apply: the line actions need a selection, while showing the folder and
// reopening need a file on disk. In an untitled document with two lines selected, deletion is
// enabled but the folder action is not.
void Document::refreshLineActions()
{
    const bool hasSelection = tableView()->selectionModel()->hasSelection();
    m_ui->removeButton->setEnabled(hasSelection);
    m_removeLinesAction->setEnabled(hasSelection);
    m_ui->activeCurrent->setEnabled(hasSelection);
    m_ui->activeScrollEffect->setEnabled(hasSelection);
    m_showFolderAction->setEnabled(!filePath().isEmpty());
    m_toggleCommentAction->setEnabled(hasSelection);
    m_reopenAction->setEnabled(!filePath().isEmpty());
}

void Document::refreshTitle()
{
    // Qt replaces the [*] with its unsaved mark while the window is flagged as modified, and
    // removes it otherwise.
    setWindowTitle(displayName() + QStringLiteral("[*]"));
    setWindowModified(isEdited());
}

void Document::refreshFile()
{
    const DocumentFile &file = m_subtitles->file();
    m_ui->textTextEncoding->setText(file.charsetName);
    // An untitled document also has a character set name, but no file it could have been guessed
    // from, so the path is checked first.
    m_charsetGuessButton->setVisible(!filePath().isEmpty() && charsetIsAGuess(file.charsetName));
    SaveFormatChoice::showSaveEncoding(m_ui->encodeingPopButton, file.format, file.saveEncoding);
    m_columns->showFor(file.format);
    // A new path can change both the name in the title and whether the folder and reopen actions
    // apply.
    refreshTitle();
    refreshLineActions();
}

void Document::refreshStyles()
{
    QComboBox *popup = m_ui->popSytleAtt;
    // Read before clear(), which resets the index to -1. The position is kept, not the name: with
    // index 4 chosen and two styles left, the choice becomes 1; an index of -1 becomes 0 once
    // there are styles.
    const int current = popup->currentIndex();
    popup->clear();
    for (const StyleEntry &style : m_subtitles->arraStyle())
        popup->addItem(style.key);
    // Without styles there is no range to keep the choice in (std::clamp needs lo <= hi).
    popup->setCurrentIndex(popup->count() ? std::clamp(current, 0, popup->count() - 1) : -1);
}

void Document::showCurrentLine()
{
    const int row = currentRow();
    m_ui->subTextView->showLine(row);
    // Without a current line, or with a row past the end, this is null and both time fields are
    // emptied. The pointer refers to the document's own line, so it must not be kept beyond this
    // call.
    const SubtitleModel *line =
        row >= 0 && row < m_subtitles->lineCount() ? &m_subtitles->line(row) : nullptr;
    m_ui->startTimeField->setText(line ? line->FromTime() : QString());
    m_ui->endTimeField->setText(line ? line->ToTime() : QString());
}

void Document::addSubtitle()
{
    selectRow(m_subtitles->addSubtitle());
}

void Document::remove()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    const int next = m_subtitles->removeSubtitles(rows);
    // Keeps the row within what is left. If five lines lose their last two and next is 3, row 2 is
    // chosen; when no lines are left the limit is -1, which stands for no line.
    selectRow(std::min(next, m_subtitles->lineCount() - 1));
    // The button may have lost the focus while nothing was selected; keys such as
    // Ctrl+Z must still reach the window.
    tableView()->setFocus();
}

// Rebuilds the menu from scratch. clear() deletes the old entries that belong to the menu, and
// their connections go with them, so none pile up between openings.
void Document::fillRecentMenu()
{
    QMenu *menu = m_ui->menuRecent;
    menu->clear();
    const QStringList recent = DocumentController::recentFiles();
    const QStringList labels = recentFileLabels(recent);
    for (qsizetype i = 0; i < recent.size(); ++i) {
        // Path and label are matched by position, so there must be a label for each path. The
        // lambda copies the path because the list is gone by the time an entry is clicked.
        const QString path = recent.at(i);
        connect(menu->addAction(labels.at(i)), &QAction::triggered, this,
                [this, path] { emit openFileRequested(path); });
    }
    // The menu stays enabled even when empty: a disabled one could not be opened, so aboutToShow
    // would not come to refill it.
    menu->setEnabled(true);
    if (recent.isEmpty())
        menu->addAction(QStringLiteral("（无）"))->setEnabled(false);
}
