/*
 * Splits a line into font runs, resolves each run's font to a face through a cache, and tests the
 * run's characters against that face; a run with no face (negative index) counts all its
 * characters as missing.
 */
#include "lineglyphs.h"

LineGlyphs::LineGlyphs(const FontCatalog &catalog, const StyleList &styles)
    : m_catalog(catalog), m_styles(styles)
{
}

QList<char32_t> LineGlyphs::missing(const SubtitleModel &line)
{
    QList<char32_t> characters;
    if (line.isComment())
        return characters;
    const FontRequest &lineFont = m_styles.forStyle(line.StyleName());
    for (const FontRun &run : FontRuns::ofLine(line.SubtitleString(), lineFont, m_styles)) {
        const int face = matchOf(run).face;
        for (char32_t c : run.text.toUcs4())
            if (!(face >= 0 && m_catalog.hasCharacter(face, c)) && !characters.contains(c))
                characters.append(c);
    }
    return characters;
}

const FontMatch &LineGlyphs::matchOf(const FontRun &run)
{
    // The key is the font alone, so the first run to ask for a font also supplies the character
    // given to the catalog, and later runs reuse that match.
    auto found = m_matches.find(run.font);
    if (found == m_matches.end()) {
        const QList<uint> characters = run.text.toUcs4();
        found = m_matches.insert(
            run.font, m_catalog.find(run.font, characters.isEmpty() ? 0 : characters.first()));
    }
    return found.value();
}
