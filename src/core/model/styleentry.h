#pragma once

#include <QList>
#include <QString>

// One ASS style: its name ("key") and the rest of its Style row ("value"),
// which begins with the comma before Fontname. "Style: " + key + value
// rebuilds the row.
struct StyleEntry
{
    QString key;
    QString value;

    friend bool operator==(const StyleEntry &, const StyleEntry &) = default;
};

using StyleList = QList<StyleEntry>;

// The value of the built-in default style, used when the settings hold none.
QString builtInDefaultStyleValue();
