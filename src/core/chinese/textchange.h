#pragma once

#include "model/subtitledata.h"

#include <QString>

#include <functional>
#include <vector>

// A line whose text a Chinese text rule changes: its row and the new text.
struct TextChange
{
    int row;
    QString text;

    friend bool operator==(const TextChange &, const TextChange &) = default;
};

// The lines at |rows| (every line when |rows| is empty) whose texts |rule| changes,
// ascending. Comment rows are passed over: they hold notes and templates, not
// text that is shown.
std::vector<TextChange> changedTexts(const LineList &lines, const std::vector<int> &rows,
                                     const std::function<QString(const QString &)> &rule);
