// The document window's three popover editors (Script Info, the line effect panel
// and the scroll effect panel) and its help window.

#include "document.h"

#include "ui_Document.h"

#include "effectpanels/currenteffectcontroller.h"
#include "effectpanels/scrooleffectcontrol.h"
#include "effects/overrideblock.h"
#include "scriptinfo/scriptinfocontrols.h"
#include "scriptinfoeditor/scriptinfocontroller.h"
#include "window/helpview.h"
#include "window/popover.h"

namespace {

enum PopoverKind : unsigned { ScriptInfoKind = 0, LineEffectKind = 1, ScrollEffectKind = 2 };

} // namespace

void Document::setUpPopovers()
{
    Ui::Document &ui = *m_ui;
    connect(ui.activeScriptInfo, &QPushButton::clicked, this, [this] { activeScriptInfo(); });
    connect(ui.activeCurrent, &QPushButton::clicked, this, [this] { activeCurrent(); });
    connect(ui.activeScrollEffect, &QPushButton::clicked, this, [this] { activeScrollEffect(); });
    connect(ui.actionHelp, &QAction::triggered, this, [this] { showHelp(); });
}

void Document::activeScriptInfo(QWidget *sender)
{
    psp = ScriptInfoKind;
    createPopover();
    scriptInfoPopover->showRelativeTo(sender ? sender : m_ui->activeScriptInfo);
}

void Document::createPopover()
{
    if (scriptInfoPopover)
        scriptInfoPopover->deleteLater();
    scriptInfoView = new ScriptInfoController;
    scriptInfoView->initWithTitle(m_subtitles->scriptInfo());
    scriptInfoPopover = new Popover(this);
    scriptInfoPopover->setContent(scriptInfoView);
    connect(scriptInfoPopover, &Popover::willClose, this, &Document::popoverWillClose);
}

void Document::activeCurrent(QWidget *sender)
{
    // The panel edits the line shown in the text editor; without one there is
    // nothing to edit. Text typed there goes into the line first, so that the
    // panel starts from what the user sees.
    endEditing();
    if (currentRow() < 0)
        return;
    psp = LineEffectKind;
    createEffectPopover();
    currentEffectPopover->showRelativeTo(sender ? sender : m_ui->activeCurrent);
}

void Document::createEffectPopover()
{
    if (currentEffectPopover)
        currentEffectPopover->deleteLater();
    currentEffectView = new CurrentEffectController;
    currentEffectView->initWithSubTextView(
        OverrideBlock::extract(m_subtitles->line(currentRow()).SubtitleString()));
    currentEffectPopover = new Popover(this);
    currentEffectPopover->setContent(currentEffectView);
    connect(currentEffectPopover, &Popover::willClose, this, &Document::popoverWillClose);
}

void Document::activeScrollEffect(QWidget *sender)
{
    endEditing();
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    psp = ScrollEffectKind;
    if (scrollEfectViews)
        scrollEfectViews->scrollPop()->deleteLater();
    scrollEfectViews = new scroolEffectControl(this);
    scrollEffectNum = rows.front();
    scrollEfectViews->addEffectVar(m_subtitles->line(scrollEffectNum).CurrentScroll());
    connect(scrollEfectViews->scrollPop(), &Popover::willClose, this, &Document::popoverWillClose);
    scrollEfectViews->scrollPop()->showRelativeTo(sender ? sender : m_ui->activeScrollEffect);
}

void Document::popoverWillClose()
{
    switch (psp) {
    case ScriptInfoKind:
        storeScriptInfoEdits();
        break;
    case LineEffectKind:
        storeLineEffect();
        break;
    case ScrollEffectKind:
        storeScrollEffect();
        break;
    }
}

void Document::storeScriptInfoEdits()
{
    if (!scriptInfoView)
        return;
    // Header values have no undo step, but a change must not be lost by closing
    // the window without being asked to save.
    if (storeScriptInfo(m_subtitles->scriptInfo(), scriptInfoView->save())) {
        m_subtitles->notifyScriptInfoChanged();
        markEdited();
    }
    scriptInfoPopover->deleteLater();
    scriptInfoPopover = nullptr;
    scriptInfoView = nullptr;
}

void Document::storeLineEffect()
{
    const int row = currentRow();
    if (!currentEffectView || !currentEffectView->changed() || row < 0 ||
        row >= m_subtitles->lineCount())
        return;
    // A new block goes to the head of the text, wherever the old one stood.
    const QString old = m_subtitles->line(row).SubtitleString();
    const QString text = OverrideBlock::putBack(old, currentEffectView->saveSubTextView());
    if (text == old)
        return;
    m_subtitles->setLineValueAsOwnStep(row, SubtitleModel::Property::SubtitleString, text);
}

void Document::storeScrollEffect()
{
    // The line selected when the panel opened, whatever is selected now.
    if (!scrollEfectViews || scrollEffectNum < 0 || scrollEffectNum >= m_subtitles->lineCount())
        return;
    if (!scrollEfectViews->changed())
        return;
    m_subtitles->setLineValueAsOwnStep(scrollEffectNum, SubtitleModel::Property::CurrentScroll,
                                       scrollEfectViews->saveScrollEffect());
}

void Document::showHelp(QWidget *)
{
    HelpView::showShared();
}
