#pragma once

#include "fontcatalog.h"
#include "fontruns.h"
#include "model/subtitlemodel.h"

#include <QHash>
#include <QList>

// The characters of one line that its fonts cannot draw, asked line by line (the
// quality check's 字体缺字): each font the lines ask for is looked up once, as
// FontChecks::check looks it up.
class LineGlyphs
{
public:
    LineGlyphs(const FontCatalog &catalog, const StyleList &styles);

    // In the order they first appear; none for a comment line.
    QList<char32_t> missing(const SubtitleModel &line);

private:
    const FontMatch &matchOf(const FontRun &run);

    const FontCatalog &m_catalog;
    StyleFonts m_styles;
    QHash<FontRequest, FontMatch> m_matches;
};
