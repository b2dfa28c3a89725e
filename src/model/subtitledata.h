#pragma once

#include "scriptinfo.h"
#include "styleentry.h"
#include "subtitlemodel.h"

#include <QList>

using LineList = QList<SubtitleModel>;

// Everything a subtitle file holds once read: what the readers produce and the
// writers consume. Documents own one; the command line works on one directly.
struct SubtitleData
{
    LineList array;
    StyleList arraStyle;
    ScriptInfo scriptInfo;
};
