/*
 * Takes bilingual lines apart and joins them again. split() looks for a style reset first; failing
 * that, rowsOf() cuts the text into rows, scriptOf() classes each one, and only Chinese rows
 * followed by rows of another script are split. joined() puts the pieces back in the same order.
 * planSplit() and oneTrack() apply split() to whole lists, while eventPairs() and rowsOfTrack()
 * tell the tracks apart by style name alone.
 */
#include "bilingualtext.h"

#include "scriptclass.h"

#include "effects/overridestrip.h"

#include <algorithm>
#include <optional>

using namespace ScriptClass;

namespace {

enum class RowScript { Chinese, Other, None };

// Kana decides before Han, because Japanese mixes both: "東京です" is Other. Han without kana is
// Chinese even beside Latin letters, as in "用iPhone拍", and "123" is None. Override blocks are
// removed first, so letters in tags do not count.
RowScript scriptOf(QStringView row)
{
    bool han = false;
    bool kana = false;
    bool latin = false;
    const QString shown = withoutOverrideBlocks(row);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char32_t c = at(shown, i);
        if (isHan(c))
            han = true;
        else if (isHanOrKana(c))
            kana = true;
        else if (isLatinLetter(c))
            latin = true;
    }
    if (kana)
        return RowScript::Other;
    if (han)
        return RowScript::Chinese;
    return latin ? RowScript::Other : RowScript::None;
}

// The row break at |at| of |text| and its length, or 0.
qsizetype rowBreakAt(QStringView text, qsizetype at)
{
    // The two-character breaks are tested first, so that CR LF makes one break and not two with an
    // empty row between.
    if (text.mid(at, 2) == u"\\N" || text.mid(at, 2) == u"\\n" || text.mid(at, 2) == u"\r\n")
        return 2;
    return text.at(at) == u'\n' || text.at(at) == u'\r' ? 1 : 0;
}

struct Row
{
    qsizetype begin;
    qsizetype end;      // where its row break begins
    qsizetype breakEnd; // where the next row begins
};

// Breaks inside { } do not end a row, and a } with no open block is ignored. After a { that is
// never closed, the rest of the text is one row. "a\Nb" gives {0, 1, 3} and {3, 4, 4}; an empty
// text gives one empty row.
std::vector<Row> rowsOf(QStringView text)
{
    std::vector<Row> rows;
    qsizetype begin = 0;
    int depth = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == u'{')
            ++depth;
        else if (text.at(i) == u'}' && depth > 0)
            --depth;
        const qsizetype length = depth == 0 ? rowBreakAt(text, i) : 0;
        if (length > 0) {
            rows.push_back({begin, i, i + length});
            begin = i + length;
            i += length;
        } else {
            ++i;
        }
    }
    // The last row has no break, which shows as end == breakEnd; styleResetTracks() relies on this
    // to pass over it.
    rows.push_back({begin, text.size(), text.size()});
    return rows;
}

// "中文\N{\r英文}English": a reset block just after a row break. (The editor holds
// an ASS text's "\N" as a line end.)
std::optional<BilingualText::Tracks> styleResetTracks(const QString &text)
{
    for (const Row &row : rowsOf(text)) {
        if (row.breakEnd == row.end || text.mid(row.breakEnd, 3) != u"{\\r")
            continue;
        const qsizetype nameBegin = row.breakEnd + 3;
        qsizetype nameEnd = nameBegin;
        while (nameEnd < text.size() && text.at(nameEnd) != u'\\' && text.at(nameEnd) != u'}')
            ++nameEnd;
        // A reset without a name, or one whose block never closes, ends the search; split() then
        // tries the text as stacked rows.
        if (nameEnd == nameBegin || nameEnd == text.size())
            return std::nullopt;
        BilingualText::Tracks tracks;
        tracks.main = text.left(row.end);
        tracks.secondStyle = text.mid(nameBegin, nameEnd - nameBegin);
        tracks.rowBreak = text.mid(row.end, row.breakEnd - row.end);
        // When other tags follow the name, the second text gets an opening brace of its own and
        // begins at their backslash. Otherwise the closing brace is skipped, since joined() writes
        // it again.
        tracks.sharedBlock = text.at(nameEnd) == u'\\';
        tracks.second = tracks.sharedBlock ? u'{' + text.mid(nameEnd) : text.mid(nameEnd + 1);
        return tracks;
    }
    return std::nullopt;
}

} // namespace

namespace BilingualText {

Split split(const QString &text)
{
    if (std::optional<Tracks> tracks = styleResetTracks(text))
        return {Verdict::Split, std::move(*tracks)};
    Split result;
    result.tracks.main = text;
    const std::vector<Row> rows = rowsOf(text);
    std::vector<RowScript> scripts;
    for (const Row &row : rows)
        scripts.push_back(scriptOf(QStringView(text).mid(row.begin, row.end - row.begin)));
    // |chinese| counts the leading Chinese rows and |other| runs on over the rows of the other
    // script. Only when |other| reaches the end are the rows in order: Chinese, Other, Chinese
    // stops at 2 of 3 and is Unclear, and English above Chinese stops at 1 of 2.
    size_t chinese = 0;
    while (chinese < scripts.size() && scripts[chinese] == RowScript::Chinese)
        ++chinese;
    size_t other = chinese;
    while (other < scripts.size() && scripts[other] == RowScript::Other)
        ++other;
    if (other < scripts.size()) {
        result.verdict = Verdict::Unclear;
        return result;
    }
    // With the order known to be good, 0 means that every row is Other, and the full count that
    // every row is Chinese.
    if (chinese == 0 || chinese == scripts.size()) {
        result.verdict = Verdict::OneScript;
        return result;
    }
    // Only the break between the tracks is taken out; breaks within either track stay in its text.
    const Row &last = rows[chinese - 1];
    result.verdict = Verdict::Split;
    result.tracks.main = text.left(last.end);
    result.tracks.rowBreak = text.mid(last.end, last.breakEnd - last.end);
    result.tracks.second = text.mid(last.breakEnd);
    return result;
}

std::optional<Tracks> splitAtFirstRowBreak(const QString &text)
{
    const std::vector<Row> rows = rowsOf(text);
    if (rows.size() < 2)
        return std::nullopt;
    const Row &first = rows.front();
    Tracks tracks;
    tracks.main = text.left(first.end);
    tracks.rowBreak = text.mid(first.end, first.breakEnd - first.end);
    tracks.second = text.mid(first.breakEnd);
    return tracks;
}

QString joined(const Tracks &tracks)
{
    if (tracks.secondStyle.isEmpty())
        return tracks.main + tracks.rowBreak + tracks.second;
    const QString reset = tracks.rowBreak + QStringLiteral("{\\r") + tracks.secondStyle;
    // The brace that split() added is dropped, so the tags go on inside the reset block: "{\r英文"
    // and "\fs14}English". If the second text no longer opens with a brace, the reset block is
    // closed by itself below.
    if (tracks.sharedBlock && tracks.second.startsWith(u'{'))
        return tracks.main + reset + tracks.second.mid(1);
    return tracks.main + reset + u'}' + tracks.second;
}

SplitPlan planSplit(const LineList &lines, const std::vector<int> &rows)
{
    SplitPlan plan;
    const auto look = [&](int row) {
        const SubtitleModel &line = lines.at(row);
        if (line.isComment())
            return;
        Split split = BilingualText::split(line.SubtitleString());
        switch (split.verdict) {
        case Verdict::Split:
            // Both lists grow together, so that an index into |splitRows| also finds its tracks.
            plan.splitRows.push_back(row);
            plan.tracks.push_back(std::move(split.tracks));
            break;
        case Verdict::OneScript:
            plan.oneScriptRows.push_back(row);
            break;
        case Verdict::Unclear:
            plan.unclearRows.push_back(row);
            break;
        }
    };
    if (rows.empty()) {
        for (int row = 0; row < int(lines.size()); ++row)
            look(row);
        return plan;
    }
    // Sorting a copy and dropping duplicates puts each line in the plan once; rows outside the
    // list are skipped below.
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int row : sorted) {
        if (row >= 0 && row < int(lines.size()))
            look(row);
    }
    return plan;
}

std::vector<EventPair> eventPairs(const LineList &lines, const QString &secondStyle)
{
    std::vector<EventPair> pairs;
    for (int row = 0; row + 1 < int(lines.size()); ++row) {
        const SubtitleModel &a = lines.at(row);
        const SubtitleModel &b = lines.at(row + 1);
        // Only adjacent rows are compared, so a comment row between two events keeps them from
        // pairing.
        if (a.isComment() || b.isComment() || a.FromTime() != b.FromTime() ||
            a.ToTime() != b.ToTime())
            continue;
        const bool aSecond = a.StyleName() == secondStyle;
        const bool bSecond = b.StyleName() == secondStyle;
        // Both lines in the second style, or neither, make no pair.
        if (aSecond == bSecond)
            continue;
        pairs.push_back(aSecond ? EventPair{row + 1, row} : EventPair{row, row + 1});
        // Steps over the partner as well, so that it cannot join a second pair.
        ++row;
    }
    return pairs;
}

LineList oneTrack(const LineList &lines, const QString &secondStyle, Track track)
{
    LineList kept;
    for (const SubtitleModel &line : lines) {
        if (line.isComment())
            continue;
        QString text;
        if (line.StyleName() == secondStyle) {
            if (track == Track::Second)
                text = line.SubtitleString();
        } else {
            // A line that does not split goes whole to the main track and gives nothing to the
            // second.
            const Split split = BilingualText::split(line.SubtitleString());
            if (split.verdict == Verdict::Split)
                text = track == Track::Main ? split.tracks.main : split.tracks.second;
            else if (track == Track::Main)
                text = line.SubtitleString();
        }
        if (text.isEmpty())
            continue;
        SubtitleModel one = line;
        one.setSubtitleString(text);
        kept.append(one);
    }
    return kept;
}

std::vector<int> rowsOfTrack(const LineList &lines, const QString &secondStyle, Track track)
{
    std::vector<int> rows;
    for (int row = 0; row < int(lines.size()); ++row) {
        // Keeps a row when both sides agree: in the second style for Second, outside it for Main.
        // Unlike oneTrack(), this includes comment rows.
        if ((lines.at(row).StyleName() == secondStyle) == (track == Track::Second))
            rows.push_back(row);
    }
    return rows;
}

} // namespace BilingualText
