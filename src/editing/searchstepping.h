#pragma once

#include "model/subtitledata.h"

#include <QString>

#include <optional>

// A document's search through its lines' texts: the same text sent again finds the
// next line containing it, from the top towards the end, and after the end starts
// again at the first line. Lives as long as the document; line edits do not reset it.
struct SearchStepping
{
    std::optional<QString> cunchu; // the text of the last invocation; none at first
    qint32 searchIg = 0;           // the row the next search starts at
    qint32 searchI = 0;            // the row being examined

    // The search field's action. A text differing from the stored one is only stored
    // (and the start goes back to row 0); the same text again searches once.
    // Returns the row to select alone and scroll to, if any.
    std::optional<int> doSearchSubtitle(const QString &text, const LineList &lines);

    // One search step from searchIg towards the end of the list.
    std::optional<int> doSearchEach(const QString &text, const LineList &lines);
};

// Whether pattern occurs in text: case-sensitive, with precomposed and decomposed
// forms of a character taken as equal. An empty pattern occurs nowhere.
bool containsCanonically(const QString &text, const QString &pattern);
