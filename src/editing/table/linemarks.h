#pragma once

#include <QString>

// What the table asks about a line to mark it in the number column: a short text
// naming the line's problems, empty when it has none.
class LineMarks
{
public:
    virtual ~LineMarks() = default;
    virtual QString lineMark(int row) const = 0;
};
