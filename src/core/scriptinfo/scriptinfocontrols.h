#pragma once

#include "model/scriptinfo.h"

#include <QString>

// What the Script Info editor's controls hold, named after the controls, and the
// rules between them and a document's ScriptInfo values. The editor copies its
// controls into this struct and back; the rules need no widgets.
struct ScriptInfoControls
{
    QString textTitle;
    QString textScript;
    QString textTransle;
    QString textTime;
    QString textEdit;
    QString textUpdata;
    QString textDetail;
    QString textxWidth;
    QString textyHeight;
    QString textSynch;
    int popUpColl = 0;                           // 0 Normal, 1 Reverse
    int popUpWrap = 0;                           // the item's position is the ASS WrapStyle
    Qt::CheckState buttonShadow = Qt::Unchecked; // ScaledBorderAndShadow

    // Shows |values| in controls that hold the layout's initial state. A text
    // value that is absent leaves its field as it is; a wrap style naming no item
    // of the pop-up (which has |wrapItems| items) leaves its selection as it is.
    void loadView(const ScriptInfo &values, int wrapItems);

    // The thirteen values the controls stand for. Texts come back exactly as
    // shown; the three choices in their standard form ("Normal", "2", "yes").
    ScriptInfo save() const;

    // |values| with what the user changed: each control that no longer holds what
    // it showed on opening (|shown|) gives its value; every other value stays as
    // it was, absent or in the form it was written in.
    ScriptInfo saveOver(const ScriptInfo &values, const ScriptInfoControls &shown) const;

    friend bool operator==(const ScriptInfoControls &, const ScriptInfoControls &) = default;

    // The choices, one control each.
    static int collPosition(const ScriptInfo::Field &coll);
    static int wrapPosition(const ScriptInfo::Field &wrap, int current, int wrapItems);
    static Qt::CheckState shadowState(const ScriptInfo::Field &shaow);
    static QString saveColl(int position);
    static QString saveWrap(int position);
    static QString saveShaow(Qt::CheckState state);
};

// Stores the edited values into the document's and tells whether any of them
// changed, so that the window can mark the document as edited.
bool storeScriptInfo(ScriptInfo &document, const ScriptInfo &edited);
