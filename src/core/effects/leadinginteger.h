#pragma once

#include <QStringView>

// The whole number a text starts with, read the lenient way the panels read their
// fields: leading blanks skipped, an optional sign, then digits up to the first
// other character. No digits give 0; numbers beyond int saturate.
int leadingInteger(QStringView text);
