#pragma once

#include "effectpanels/lineeffectlook.h"

#include <QObject>
#include <QPointer>

class CurrentEffectController;
class DocumentSession;
class Popover;
class QWidget;
class ScriptInfoController;
class SubtitleModel;
class scroolEffectControl;

// The kind of popover editor opened last, whose edits are written back when it closes.
enum class PopoverKind { ScriptInfo, LineEffect, ScrollEffect };

// The document window's three popover editors: Script Info, the line effect panel
// and the scroll effect panel. Each opens above the control that was used and is
// written back, as one undo step for a line, when it closes.
class PopoverEditors : public QObject
{
    Q_OBJECT

public:
    // Edits |session|'s header and lines in popovers of |window|; both must outlive
    // the editors.
    PopoverEditors(DocumentSession *session, QWidget *window);
    ~PopoverEditors() override;

    void editScriptInfo(QWidget *anchor);
    // The line shown in the text editor; nothing without one.
    void editLineEffect(QWidget *anchor);
    // The first selected line; nothing without a selection.
    void editScrollEffect(QWidget *anchor);
    // Writes back what the editor opened last holds.
    void storeEdits();

private:
    void createScriptInfoPopover();
    void createEffectPopover();
    LineEffectLook lookOf(const SubtitleModel &line) const;
    void storeScriptInfoEdits();
    void storeLineEffect();
    void storeScrollEffect();

    DocumentSession *m_session;
    QWidget *m_window;
    PopoverKind m_openKind = PopoverKind::ScriptInfo;
    int scrollEffectNum = -1; // the line whose effect the scroll effect panel edits
    QPointer<ScriptInfoController> scriptInfoView;
    QPointer<Popover> scriptInfoPopover;
    QPointer<CurrentEffectController> currentEffectView;
    QPointer<Popover> currentEffectPopover;
    QPointer<scroolEffectControl> scrollEfectViews; // owned by its own popover
};
