#pragma once

#include "model/subtitledata.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Taking a bilingual line text apart into its main text (主字幕, Chinese) and its
// second text (副字幕, the original), and putting it back together so that the
// text comes back byte for byte.
//
// Two layouts are read from one line text:
// - stacked rows: rows of Chinese (Han, no kana) above rows of the other script
//   (Latin, or Japanese with kana), split at a row break ("\N", "\n", a line end);
// - a style reset: the main text, "\N", then "{\r<style>" and the second text
//   ("中文\N{\r英文}English"), the layout fansubs write in ASS.
// A text in one script only, and rows in any other order (English above, scripts
// taking turns, a row with no letter at all), are never guessed: they are told as
// such and the user decides.
//
// Nothing here runs when a file is read: a file keeps no mark of ours saying it is
// bilingual. Its lines open as they are written (so every file reads and writes
// back as before), and the tracks are found when the user asks for them (拆分双语);
// two events with equal times in the second style are the tracks taken apart, and
// that is also how a file of that layout reads back.
namespace BilingualText {

enum class Verdict {
    Split,     // two tracks, taken apart cleanly
    OneScript, // every row in one script: no second text
    Unclear,   // rows that do not make two tracks in order
};

struct Tracks
{
    QString main;
    QString second;
    // The style reset's style name, empty for stacked rows.
    QString secondStyle;
    // What stood between the tracks: the row break of stacked rows, or "\N" before
    // the reset block.
    QString rowBreak;
    // The reset block went on with other tags ("{\r英文\fs14}"), which then open
    // the second text as a block of their own ("{\fs14}English").
    bool sharedBlock = false;

    friend bool operator==(const Tracks &, const Tracks &) = default;
};

struct Split
{
    Verdict verdict = Verdict::Unclear;
    Tracks tracks; // with Split; the whole text as main otherwise
};

Split split(const QString &text);

// The text split at its first row break outside blocks, the upper rows the main
// text: what the user may choose for a line split() found unclear. Nothing
// when the text has no row break.
std::optional<Tracks> splitAtFirstRowBreak(const QString &text);

// The line text of |tracks|: the inverse of split() for what it split.
QString joined(const Tracks &tracks);

// What 拆分双语 finds in the lines at |rows| (every line when empty; comment rows
// passed over): the lines split cleanly with their tracks, and the lines it cannot
// split, for the user to decide on. Rows ascending.
struct SplitPlan
{
    std::vector<int> splitRows;
    std::vector<Tracks> tracks; // one per split row
    std::vector<int> oneScriptRows;
    std::vector<int> unclearRows;
};
SplitPlan planSplit(const LineList &lines, const std::vector<int> &rows);

// A pair of events of the other layout: equal times, the main line's style other
// than |secondStyle| and the second line's that style (rows ascending).
struct EventPair
{
    int mainRow;
    int secondRow;
    friend bool operator==(const EventPair &, const EventPair &) = default;
};
// The pairs among neighbouring lines (the second line just below or just above
// its main line), each line in one pair at most; comment rows are passed over.
std::vector<EventPair> eventPairs(const LineList &lines, const QString &secondStyle);

// 导出单语: the lines of one language alone. A line in |secondStyle| is a second
// text; any other line gives its main text, or its second text when it splits
// into two (a line that does not split is a main text). Lines with nothing left
// and comment rows are left out; the lines are numbered anew.
enum class Track { Main, Second };
LineList oneTrack(const LineList &lines, const QString &secondStyle, Track track);

// The rows of the events of one track, for the tools that search: the lines in
// |secondStyle| are the second track, every other line the main one (a line that
// holds both counts as main).
std::vector<int> rowsOfTrack(const LineList &lines, const QString &secondStyle, Track track);

} // namespace BilingualText
