#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The colour a CSS colour keyword names ("red", "DarkSlateGray", any letter case) as
// RRGGBB in upper-case hexadecimal: "FF0000", "2F4F4F". None for any other text.
std::optional<QString> htmlColourRgb(QStringView name);
