#pragma once

#include "model/subtitledata.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// A line's text cut where its look changes, for the formats that mark less than
// ASS does (WebVTT, TTML, BCC, LRC). What a run cannot say is counted as removed.
struct TextRun
{
    QString text;             // without line breaks
    bool breakBefore = false; // a line break comes before the run
    bool italic = false;
    bool bold = false;
    bool underline = false;
    QString colour;               // "#RRGGBB", empty for the style's
    std::optional<int> karaokeCs; // a \k tag's length, in centiseconds, starting the run
};

struct StyledText
{
    QList<TextRun> runs;
    int tags = 0;                 // override tags read, those the runs hold included
    std::optional<int> alignment; // of the first \an (or \a, made \an) tag
};

// The text of ASS markup (override blocks, real line breaks or "\N"; "\n" and "\h"
// as the renderer reads them outside a wrapping style: a space and a hard space).
// A drawing (from \p1 to \p0) is no text.
StyledText styledRuns(QStringView assText);

// |text| as ASS markup: SRT's and WebVTT's tags made override blocks.
QString assMarkupOf(const QString &text, TextMarkup markup);

// The rows of |text| without any tags, joined by "\n"; |removed| (when given) gets
// how many tags went: every override tag, and every SRT or WebVTT tag.
QString plainTextOf(const QString &text, TextMarkup markup, int *removed = nullptr);

// The rows of |styled| joined by "\n".
QString plainTextOf(const StyledText &styled);

// How many tags plainTextOf() would remove from |text|.
int tagCount(const QString &text, TextMarkup markup);

// The rows of a line's text: split at CR LF, LF and a lone CR.
QList<QStringView> textRows(QStringView text);
