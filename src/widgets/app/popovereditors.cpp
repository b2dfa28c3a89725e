/*
 * Opens an editor in a popover for the header, the current line's effect or the first selected
 * line's scroll effect, and writes the result back to the document. Opening records the kind in
 * m_openKind, discards that kind's earlier popover and fills a new view from the document. The
 * popover's willClose signal leads to storeEdits(), which uses m_openKind to pick the matching
 * store method. The views are held in QPointers, which turn null once a view is deleted, so the
 * store methods test them before reading.
 */
#include "popovereditors.h"

#include "document/subtitledocument.h"
#include "session/documentsession.h"

#include "effectpanels/currenteffectcontroller.h"
#include "effectpanels/scrooleffectcontrol.h"
#include "effects/overrideblock.h"
#include "scriptinfo/scriptinfocontrols.h"
#include "scriptinfoeditor/scriptinfocontroller.h"
#include "window/popover.h"

#include <algorithm>

PopoverEditors::PopoverEditors(DocumentSession *session, QWidget *window)
    : m_session(session), m_window(window)
{
}

PopoverEditors::~PopoverEditors() = default;

void PopoverEditors::editScriptInfo(QWidget *anchor)
{
    m_openKind = PopoverKind::ScriptInfo;
    createScriptInfoPopover();
    scriptInfoPopover->showRelativeTo(anchor);
}

void PopoverEditors::createScriptInfoPopover()
{
    // deleteLater() leaves the earlier popover alive until control returns to the event loop. The
    // QPointers are reassigned below, so its later deletion does not clear them.
    if (scriptInfoPopover)
        scriptInfoPopover->deleteLater();
    scriptInfoView = new ScriptInfoController;
    scriptInfoView->initWithTitle(m_session->document()->scriptInfo());
    scriptInfoPopover = new Popover(m_window);
    scriptInfoPopover->setContent(scriptInfoView);
    // The connection belongs to this one popover, so each newly built popover has to be connected
    // again.
    connect(scriptInfoPopover, &Popover::willClose, this, &PopoverEditors::storeEdits);
}

void PopoverEditors::editLineEffect(QWidget *anchor)
{
    // The panel edits the line shown in the text editor; without one there is
    // nothing to edit.
    if (m_session->currentRow() < 0)
        return;
    // Set only after the row check: a call that opens nothing leaves the kind of the editor opened
    // before, which storeEdits() still relies on.
    m_openKind = PopoverKind::LineEffect;
    createEffectPopover();
    currentEffectPopover->showRelativeTo(anchor);
}

void PopoverEditors::createEffectPopover()
{
    if (currentEffectPopover)
        currentEffectPopover->deleteLater();
    currentEffectView = new CurrentEffectController;
    const SubtitleModel &line = m_session->document()->line(m_session->currentRow());
    // The view gets only the override block taken from the text. storeLineEffect() later puts the
    // edited block back into the line's full text.
    currentEffectView->initWithSubTextView(OverrideBlock::extract(line.SubtitleString()),
                                           lookOf(line));
    currentEffectPopover = new Popover(m_window);
    currentEffectPopover->setContent(currentEffectView);
    connect(currentEffectPopover, &Popover::willClose, this, &PopoverEditors::storeEdits);
}

// The line's style as players find it: by name, else the script's first style
// (libass takes its Default), else the built-in default.
LineEffectLook PopoverEditors::lookOf(const SubtitleModel &line) const
{
    const SubtitleDocument &subtitles = *m_session->document();
    const StyleList &styles = subtitles.arraStyle();
    const auto named = std::find_if(styles.cbegin(), styles.cend(), [&](const StyleEntry &style) {
        return style.key == line.StyleName();
    });
    // This value stays when the script has no styles at all. With styles "Default" and "Sign", a
    // line naming "Title" matches neither and takes the values of "Default", the front entry.
    StyleControlValues style = StyleControlValues::builtInDefault();
    if (named != styles.cend())
        style.fromValueText(named->value);
    else if (!styles.isEmpty())
        style.fromValueText(styles.front().value);
    return {style, PlayArea::of(subtitles.scriptInfo()), line.marginL(), line.marginR(),
            line.marginV()};
}

void PopoverEditors::editScrollEffect(QWidget *anchor)
{
    const std::vector<int> rows = m_session->selectedRows();
    if (rows.empty())
        return;
    m_openKind = PopoverKind::ScrollEffect;
    // Deleting the popover also deletes the control, which it owns, so the control needs no
    // deletion of its own.
    if (scrollEfectViews)
        scrollEfectViews->scrollPop()->deleteLater();
    scrollEfectViews = new scroolEffectControl(m_window);
    // Kept as a row number because the selection may change while the panel is open. It is checked
    // against the line count again before storing.
    scrollEffectNum = rows.front();
    scrollEfectViews->addEffectVar(m_session->document()->line(scrollEffectNum).CurrentScroll());
    connect(scrollEfectViews->scrollPop(), &Popover::willClose, this, &PopoverEditors::storeEdits);
    scrollEfectViews->scrollPop()->showRelativeTo(anchor);
}

void PopoverEditors::storeEdits()
{
    switch (m_openKind) {
    case PopoverKind::ScriptInfo:
        storeScriptInfoEdits();
        break;
    case PopoverKind::LineEffect:
        storeLineEffect();
        break;
    case PopoverKind::ScrollEffect:
        storeScrollEffect();
        break;
    }
}

void PopoverEditors::storeScriptInfoEdits()
{
    if (!scriptInfoView)
        return;
    // Header values have no undo step; setScriptInfo marks a change as unsaved.
    SubtitleDocument *subtitles = m_session->document();
    // The edits go into a copy, which is handed to the document only when storeScriptInfo()
    // returns true.
    ScriptInfo info = subtitles->scriptInfo();
    if (storeScriptInfo(info, scriptInfoView->save()))
        subtitles->setScriptInfo(std::move(info));
    scriptInfoPopover->deleteLater();
    // Cleared at once because deleteLater() has not destroyed the objects yet. A second
    // storeEdits() then finds no view and returns.
    scriptInfoPopover = nullptr;
    scriptInfoView = nullptr;
}

void PopoverEditors::storeLineEffect()
{
    SubtitleDocument *subtitles = m_session->document();
    const int row = m_session->currentRow();
    // The order matters: the view is tested before changed() is called on it, and the row must lie
    // in 0 to lineCount() - 1 before line(row) is read.
    if (!currentEffectView || !currentEffectView->changed() || row < 0 ||
        row >= subtitles->lineCount())
        return;
    // A new block goes to the head of the text, wherever the old one stood.
    const QString old = subtitles->line(row).SubtitleString();
    const QString text = OverrideBlock::putBack(old, currentEffectView->saveSubTextView());
    // Putting the block back can give the same text, and storing that would add an undo step that
    // changes nothing.
    if (text == old)
        return;
    subtitles->setLineValueAsOwnStep(row, SubtitleModel::Property::SubtitleString, text);
}

void PopoverEditors::storeScrollEffect()
{
    // The line selected when the panel opened, whatever is selected now.
    SubtitleDocument *subtitles = m_session->document();
    if (!scrollEfectViews || scrollEffectNum < 0 || scrollEffectNum >= subtitles->lineCount())
        return;
    // An untouched panel leaves the line alone and adds no undo step.
    if (!scrollEfectViews->changed())
        return;
    subtitles->setLineValueAsOwnStep(scrollEffectNum, SubtitleModel::Property::CurrentScroll,
                                     scrollEfectViews->saveScrollEffect());
}
