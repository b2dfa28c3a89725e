#pragma once

#include "scriptinfo.h"
#include "styleentry.h"
#include "subtitlemodel.h"

#include <QList>
#include <QStringList>

using LineList = QList<SubtitleModel>;

// Whether a reader copies the lines' texts or lets them refer to the text it reads,
// which spares an allocation per line where the lines live shorter than the text.
enum class LineTexts { Copied, Borrowed };

// A section of a script that the editor does not read ([Fonts], [Graphics], ...),
// kept as its rows stand: |rows| begins with its heading row.
struct KeptSection
{
    QStringList rows;

    // The heading without its brackets: "Fonts".
    QString name() const;

    friend bool operator==(const KeptSection &, const KeptSection &) = default;
};

// How the lines' texts mark italics, fonts and colours: with SRT's tags (<i>,
// <font color=…>), with ASS's override blocks ({\i1}), or with WebVTT's cue tags
// (<i>, <c.class>, <v Speaker>, <ruby>, entities such as &amp;).
enum class TextMarkup { Ass, Srt, WebVtt };

// Everything a subtitle file holds once read: what the readers produce and the
// writers consume. Documents own one; the command line works on one directly.
struct SubtitleData
{
    LineList array;
    StyleList arraStyle;
    ScriptInfo scriptInfo;
    QList<KeptSection> keptSections;
    // SRT's when read from SRT: written as ASS, the tags become override blocks.
    TextMarkup textMarkup = TextMarkup::Ass;
};
