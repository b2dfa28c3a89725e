#pragma once

#include "model/subtitledata.h"
#include "qualitychecksettings.h"
#include "qualityproblem.h"

#include <QHash>

#include <memory>
#include <vector>

class FontCatalog;
class LineGlyphs;

// The quality check over a document's lines, kept up to date line by line.
//
// A line is checked on its own (times, rows, widths, reading speed, text, style)
// and against the line it is compared with: the next line below it in the list
// of the same style (or simply the next line, as the settings say). An overlap
// or a short gap is the earlier line's problem. Comment rows are not checked and
// are passed over.
//
// checkAll() checks every line. After an edit, the lines*() calls re-check only
// the changed lines and the lines compared with them, and return those rows.
class QualityChecker
{
public:
    void setSettings(const QualityCheckSettings &settings) { m_settings = settings; }
    const QualityCheckSettings &settings() const { return m_settings; }
    // The styles the script defines; a line naming another has UndefinedStyle.
    // Takes effect with the next checkAll().
    void setStyles(const StyleList &styles);
    // The installed fonts, to find the characters a line's fonts cannot draw
    // (MissingGlyphs); without them that is not checked. Takes effect with the next
    // checkAll(); |catalog| must outlive the checker or the next call.
    void setFontCatalog(const FontCatalog *catalog) { m_fontCatalog = catalog; }

    QualityChecker();
    ~QualityChecker();
    QualityChecker(QualityChecker &&) noexcept;
    QualityChecker &operator=(QualityChecker &&) noexcept;

    void checkAll(const LineList &lines);
    // After the values of rows |first| to |last| changed.
    std::vector<int> linesChanged(const LineList &lines, int first, int last);
    // After rows |first| to |last| were inserted (numbered as they are now).
    std::vector<int> linesInserted(const LineList &lines, int first, int last);
    // After rows |first| to |last| were removed (numbered as they were).
    std::vector<int> linesRemoved(int first, int last);

    int lineCount() const { return int(m_lines.size()); }
    QualityProblems problemsAt(int row) const;
    // A sentence on |problem| at |row|, with the figures and the limit it passes.
    QString detail(const LineList &lines, int row, QualityProblem problem) const;
    // The row that |row| is compared with for overlaps and gaps, or -1.
    int comparedRow(int row) const;

    // Each overlapping line's end moved to the start of the line it overlaps less
    // the minimum gap (or to that start, when the gap would leave nothing of the
    // line); a line that starts no earlier than that line is left.
    struct EndChange
    {
        int row;
        qint64 endMs;
        friend bool operator==(const EndChange &, const EndChange &) = default;
    };
    std::vector<EndChange> overlapFixes() const;

private:
    struct LineFacts
    {
        qint64 start = 0;
        qint64 end = 0;
        int style = -1;
        bool comment = false;
        QualityProblems own;
        QualityProblems pair;
    };

    LineFacts factsOf(const SubtitleModel &line);
    int styleId(const QString &name);
    int groupOf(int row) const;
    int nextInGroup(int row) const;
    int previousInGroup(int row, int group) const;
    QualityProblems pairProblems(int row, int next) const;
    std::vector<int> recheckPairs(std::vector<int> rows);

    QualityCheckSettings m_settings;
    StyleList m_styles;
    const FontCatalog *m_fontCatalog = nullptr;
    std::unique_ptr<LineGlyphs> m_glyphs; // of the catalog and styles of the last checkAll()
    QStringList m_definedStyles;
    QHash<QString, int> m_styleIds;
    std::vector<bool> m_styleDefined;
    std::vector<LineFacts> m_lines;
};
