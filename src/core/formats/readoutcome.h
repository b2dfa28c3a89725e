#pragma once

#include <QString>
#include <QStringList>

// What a reader says besides the lines: why the text was refused (then it gave no
// line), and what it read otherwise than written ("body[3]：from 晚于 to，已对调").
struct ReadOutcome
{
    QString error;
    QStringList warnings;

    bool ok() const { return error.isEmpty(); }
};
