/*
 * Splits bilingual lines into a main and a second line, joins such pairs again, and adds matched
 * reference texts as second lines. Each operation first works out its edits from the unchanged
 * document, then applies them in a named undo step, and returns how many lines it split, pairs it
 * joined or lines it added. Row numbers are what ties the parts together: texts are set while the
 * old numbers still hold, and only then are lines inserted or removed.
 */
#include "bilingualsteps.h"

#include "document/namededitstep.h"
#include "document/subtitledocument.h"

#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Property = SubtitleModel::Property;

// One row to split, numbered as before any insertion, with the two texts it falls into.
struct SplitLine
{
    int row;
    BilingualText::Tracks tracks;
};

std::vector<SplitLine> linesToSplit(const SubtitleDocument &document,
                                    const BilingualText::SplitPlan &plan,
                                    BilingualSteps::Unclear unclear)
{
    // The plan's splitRows and tracks run in parallel, so one index serves both. Unclear rows are
    // added only when the caller asks for it, and one that gives no split at its first break is
    // passed over.
    std::vector<SplitLine> lines;
    for (size_t i = 0; i < plan.splitRows.size(); ++i)
        lines.push_back({plan.splitRows[i], plan.tracks[i]});
    if (unclear == BilingualSteps::Unclear::SplitAtFirstBreak) {
        for (int row : plan.unclearRows) {
            if (auto tracks =
                    BilingualText::splitAtFirstRowBreak(document.line(row).SubtitleString()))
                lines.push_back({row, std::move(*tracks)});
        }
    }
    // Unclear rows were appended after the others. splitLines() computes insert positions from the
    // order, so the rows must ascend.
    std::sort(lines.begin(), lines.end(),
              [](const SplitLine &a, const SplitLine &b) { return a.row < b.row; });
    return lines;
}

// The row break the main text uses, else a line end: the editor holds the row
// breaks of both formats so (an ASS text's "\N" too).
QString rowBreakOf(const QString &mainText)
{
    return mainText.contains(u'\n') && !mainText.contains(u"\r\n") ? QStringLiteral("\n")
                                                                   : QStringLiteral("\r\n");
}

// A style for second texts, made from |model|: the same look at three fifths of
// its font size, as fansubs set the original under the translation.
StyleEntry secondStyleFrom(const StyleEntry &model, const QString &name)
{
    QStringList fields = model.value.split(u',');
    bool ok = false;
    const double size = fields.size() > 2 ? fields.at(2).toDouble(&ok) : 0;
    // Scales the third field: 60 becomes 36, and a very small size stays at least 1. With too few
    // fields or no positive number there, the fields are copied as they are.
    if (ok && size > 0)
        fields[2] = QString::number(std::max(1L, std::lround(size * 0.6)));
    return {name, fields.join(u',')};
}

// The pointer leads into the list given, so it must not be used after that list is changed.
const StyleEntry *styleNamed(const StyleList &styles, const QString &name)
{
    const auto found = std::find_if(styles.begin(), styles.end(),
                                    [&](const StyleEntry &style) { return style.key == name; });
    return found == styles.end() ? nullptr : &*found;
}

// The document's styles with one added for each second style the split lines
// take that the script does not define; nothing when it defines them all.
std::optional<StyleList> stylesWithSecond(const SubtitleDocument &document,
                                          const std::vector<SplitLine> &lines,
                                          const QString &secondStyle)
{
    StyleList styles = document.arraStyle();
    bool added = false;
    for (const SplitLine &line : lines) {
        const QString name =
            line.tracks.secondStyle.isEmpty() ? secondStyle : line.tracks.secondStyle;
        // This looks in the growing list, so a name added for an earlier line is found here and
        // not added twice.
        if (styleNamed(styles, name))
            continue;
        // The second style is modelled on the style of its own main line, or on the first style
        // when that one is not defined. A document without styles gets none added.
        const StyleEntry *model = styleNamed(styles, document.line(line.row).StyleName());
        if (!model && !styles.isEmpty())
            model = &styles.front();
        if (!model)
            continue;
        styles.append(secondStyleFrom(*model, name));
        added = true;
    }
    return added ? std::optional<StyleList>(std::move(styles)) : std::nullopt;
}

// Inserts the second lines below their main lines.
void splitLines(SubtitleDocument &document, const std::vector<SplitLine> &lines,
                const QString &secondStyle)
{
    NamedEditStep step(&document, QStringLiteral("拆分双语"));
    std::vector<LineValueChange> mains;
    std::vector<int> secondRows;
    LineList seconds;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SplitLine &line = lines[i];
        mains.push_back({line.row, Property::SubtitleString, {}, line.tracks.main});
        // The copy gives the second line the times and other values of its main line; only text
        // and style are replaced.
        SubtitleModel second = document.line(line.row);
        second.setSubtitleString(line.tracks.second);
        second.setStyleName(line.tracks.secondStyle.isEmpty() ? secondStyle
                                                              : line.tracks.secondStyle);
        // Positions count the lines inserted before. Splitting rows 2 and 5 puts the second lines
        // at 2 + 0 + 1 = 3 and 5 + 1 + 1 = 7, as old row 5 has by then moved to 6.
        secondRows.push_back(line.row + int(i) + 1);
        seconds.append(second);
    }
    // The main texts go first because their row numbers are those from before the insertion.
    document.setLineValues(std::move(mains));
    document.insertLines(std::move(secondRows), std::move(seconds));
}

} // namespace

namespace BilingualSteps {

int split(SubtitleDocument &document, const BilingualText::SplitPlan &plan,
          const QString &secondStyle, Unclear unclear)
{
    const std::vector<SplitLine> lines = linesToSplit(document, plan, unclear);
    if (lines.empty())
        return 0;
    std::optional<StyleList> styles = stylesWithSecond(document, lines, secondStyle);
    // No style to add, so the step opened in splitLines() is enough and no macro is needed.
    if (!styles) {
        splitLines(document, lines, secondStyle);
        return int(lines.size());
    }
    // The new style and the split lines are one undo step.
    document.closeStep();
    document.undoStack()->beginMacro(QStringLiteral("拆分双语"));
    document.replaceStyles(std::move(*styles), {}, QStringLiteral("拆分双语"));
    splitLines(document, lines, secondStyle);
    // The step inside splitLines() has ended by now, as it lives only in that function. Each
    // beginMacro() needs this matching call, or later edits would join the macro.
    document.undoStack()->endMacro();
    return int(lines.size());
}

int join(SubtitleDocument &document, const QString &secondStyle, Layout layout)
{
    const std::vector<BilingualText::EventPair> pairs =
        BilingualText::eventPairs(document.array(), secondStyle);
    if (pairs.empty())
        return 0;
    NamedEditStep step(&document, QStringLiteral("合并双语"));
    std::vector<LineValueChange> joined;
    std::vector<int> removed;
    // The loop only reads the document and gathers the edits, so the row numbers of all pairs stay
    // valid throughout.
    for (const BilingualText::EventPair &pair : pairs) {
        const SubtitleModel &main = document.line(pair.mainRow);
        const SubtitleModel &second = document.line(pair.secondRow);
        BilingualText::Tracks tracks;
        tracks.main = main.SubtitleString();
        tracks.second = second.SubtitleString();
        tracks.rowBreak = rowBreakOf(tracks.main);
        // The second style is passed on only for this layout; otherwise it stays empty.
        if (layout == Layout::StyleReset)
            tracks.secondStyle = second.StyleName();
        joined.push_back(
            {pair.mainRow, Property::SubtitleString, {}, BilingualText::joined(tracks)});
        removed.push_back(pair.secondRow);
    }
    // The pairs follow no stated order of second rows, so the rows to remove are sorted first.
    std::sort(removed.begin(), removed.end());
    // Must come before the removal, which would shift the main rows below a removed line.
    document.setLineValues(std::move(joined));
    document.removeLines(removed);
    return int(pairs.size());
}

int addReference(SubtitleDocument &document, const ReferenceMatch &match, const LineList &reference,
                 const QString &secondStyle)
{
    std::vector<int> rows;
    LineList seconds;
    // Stops at the shorter of the document and the match, so a match made for fewer lines is not
    // read past its end.
    for (int row = 0; row < document.lineCount() && row < int(match.referenceRows.size()); ++row) {
        const QString text = match.referenceText(reference, row);
        if (text.isEmpty())
            continue;
        SubtitleModel second = document.line(row);
        second.setSubtitleString(text);
        second.setStyleName(secondStyle);
        // The count of lines gathered so far is the shift they cause. With texts for rows 0 and 2,
        // the new lines go to 0 + 0 + 1 = 1 and 2 + 1 + 1 = 4.
        rows.push_back(row + int(seconds.size()) + 1);
        seconds.append(second);
    }
    // Returns before a step is opened, so a match without texts makes no edit.
    if (rows.empty())
        return 0;
    // Taken now because the list is moved into the insertion below.
    const int added = int(rows.size());
    NamedEditStep step(&document, QStringLiteral("加入参考字幕"));
    document.insertLines(std::move(rows), std::move(seconds));
    return added;
}

} // namespace BilingualSteps
