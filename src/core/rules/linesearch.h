#pragma once

#include "model/subtitledata.h"

#include <QString>

#include <optional>

// The search field's rule: the next line whose text contains the searched text,
// after the current line, going round to the first line after the last.
struct LineMatch
{
    int row = -1;
    bool wrapped = false; // found only after going round past the last line
    friend bool operator==(const LineMatch &, const LineMatch &) = default;
};

// Searches the rows after |currentRow| (from the first row when it is -1), then the
// rows up to and including it. Nothing for an empty text or when no line matches.
std::optional<LineMatch> findNextLine(const LineList &lines, const QString &text, int currentRow);

// Whether pattern occurs in text: case-sensitive, with precomposed and decomposed
// forms of a character taken as equal. An empty pattern occurs nowhere.
bool containsCanonically(const QString &text, const QString &pattern);
