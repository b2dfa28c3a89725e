#pragma once

#include <QStringView>
#include <QtGlobal>

// The whole number a text starts with, read the lenient way fields and time pieces
// are read: leading blanks skipped, an optional sign, then digits up to the first
// other character. No digits give 0.

// Numbers beyond int saturate.
int leadingInteger(QStringView text);

// Numbers whose magnitude passes |cap| (at most a tenth of qint64's range) read as
// ±|cap|: a time's pieces are capped so that their weighted sum cannot overflow.
qint64 leadingInteger(QStringView text, qint64 cap);
