// The window's panels, each on the window's session, and where their controls,
// actions and messages go in the window: the one place that assembles them.
#include "document.h"

#include "ui_Document.h"

#include "bilingual/bilingualmenu.h"
#include "chinese/chinesemenu.h"
#include "findreplace/findreplacedialog.h"
#include "lineactions.h"
#include "popovereditors.h"
#include "qualitycheck/checkpanel.h"
#include "searchbox.h"
#include "session/documentsession.h"
#include "timeshiftpanel.h"

#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

void Document::addPanels()
{
    // The panels are built on m_session and the widgets in m_ui, so both must exist before this
    // runs.
    m_timeShift = std::make_unique<TimeShiftPanel>(
        m_session, TimeShiftControls{m_ui->matrixSubChang, m_ui->segmentEarlier, m_ui->segmentLater,
                                     m_ui->textShiftTime, m_ui->applyShiftButton,
                                     m_ui->startTimeField, m_ui->endTimeField});
    connect(m_timeShift.get(), &TimeShiftPanel::statusMessage, statusBar(),
            &QStatusBar::showMessage);
    m_popovers = std::make_unique<PopoverEditors>(m_session, this);
    connect(m_ui->activeScriptInfo, &QPushButton::clicked, this, [this] { activeScriptInfo(); });
    connect(m_ui->activeCurrent, &QPushButton::clicked, this, [this] { activeCurrent(); });
    connect(m_ui->activeScrollEffect, &QPushButton::clicked, this,
            [this] { activeScrollEffect(); });
    m_search = new SearchBox(m_session, m_ui->searchField);
    connect(m_search, &SearchBox::statusMessage, statusBar(), &QStatusBar::showMessage);
    auto *findReplace = new FindReplaceDialog(m_session, m_ui->subTextView, this);
    m_ui->menuEdit->addSeparator();
    m_ui->menuEdit->addActions(findReplace->actions());
    // Created before the check panel, because addCheckPanel() connects that panel's requests to
    // it.
    auto *chinese = new ChineseMenu(this);
    addCheckPanel(chinese);
    new BilingualMenu(this);
    addLineActions();
}

void Document::addLineActions()
{
    // The playhead is passed as a callback, so it is read when an action needs it. The media panel
    // may not exist yet at this point, or may be loaded much later.
    m_lineActions = std::make_unique<LineActions>(
        m_session,
        LineActionsPlace{this, tableView(), m_ui->subTextView, [this] { return playhead(); }});
    connect(m_lineActions.get(), &LineActions::statusMessage, statusBar(),
            &QStatusBar::showMessage);
    menuBar()->insertMenu(m_ui->menuTools->menuAction(), m_lineActions->menu());
    addToolBar(Qt::TopToolBarArea, m_lineActions->toolBar());
    const QList<QAction *> rowActions = m_lineActions->rowActions();
    // The last row action also belongs to the window itself. last() needs a non-empty list, so
    // rowActions() must return at least one action, and reordering them changes which one is added
    // here.
    addAction(rowActions.last());
    // The table's existing actions are read back and put after the new ones; passing rowActions
    // alone would leave them out of the list.
    tableView()->setRowActions(rowActions + tableView()->rowActions());
}

void Document::addCheckPanel(ChineseMenu *chinese)
{
    auto *check = new CheckPanel(m_session, this);
    connect(check, &CheckPanel::statusMessage, statusBar(), &QStatusBar::showMessage);
    // The check panel only asks for these two corrections; the Chinese menu carries them out.
    connect(check, &CheckPanel::punctuationRequested, chinese, &ChineseMenu::correctPunctuation);
    connect(check, &CheckPanel::wideRowsBreakRequested, chinese, &ChineseMenu::breakWideRows);
    addDockWidget(Qt::BottomDockWidgetArea, check);
    // A dock widget would otherwise appear together with the window, so it is hidden explicitly
    // and stays out of the way until something shows it.
    check->hide();
    m_ui->menuTools->addSeparator();
    m_ui->menuTools->addActions(check->actions());
}
