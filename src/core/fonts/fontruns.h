#pragma once

#include "fontrequest.h"
#include "model/styleentry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// A stretch of a line drawn with one font: the font it asks for and the characters
// a renderer draws there (tags removed, \h as a no-break space, line breaks and
// drawings left out).
struct FontRun
{
    FontRequest font;
    QString text;

    friend bool operator==(const FontRun &, const FontRun &) = default;
};

// The fonts of a script's styles, looked up by style name as libass does: the last
// style of that exact name, else the last one named Default (any case), else the
// first; a script without styles draws in Arial.
class StyleFonts
{
public:
    explicit StyleFonts(const StyleList &styles);

    const FontRequest &forStyle(const QString &name) const;
    // The style named exactly |name|, or nothing (for \rName).
    const FontRequest *exactly(const QString &name) const;

private:
    QHash<QString, FontRequest> m_byName;
    FontRequest m_fallback;
};

namespace FontRuns {

// The runs of the event text |text| whose line has the style font |lineFont|:
// \fn (also in mid-line), \b, \i and \r change the font from where they stand;
// \p1 … \p0 draw shapes, not characters. Consecutive runs of one font are joined.
QList<FontRun> ofLine(QStringView text, const FontRequest &lineFont, const StyleFonts &styles);

// A style's font: its Fontname, Bold and Italic fields.
FontRequest ofStyle(const StyleEntry &style);

} // namespace FontRuns
