/*
 * Turns each subtitle line into a small record of times, style id and problem flags, then answers
 * queries from those records. factsOf() judges a line by itself and pairProblems() judges it
 * against the next row of its group; the two results are stored apart, so an edit can renew one
 * without the other. checkAll() fills the records, and the lines*() calls must then follow each
 * edit so that record numbers keep matching rows. Flags are stored, but measured figures are not:
 * detail() measures the text again when asked.
 */
#include "qualitychecker.h"

#include "fonts/fontcheck.h"
#include "fonts/lineglyphs.h"
#include "model/timecode.h"
#include "readingwidth.h"
#include "trackwidth.h"

#include <algorithm>
#include <cmath>

namespace {

// The fixed layout is tried first; text in another form goes through the general conversion.
qint64 milliseconds(QStringView text)
{
    const std::optional<qint64> fixed = TimeCode::fixedLayoutMs(text);
    return fixed ? *fixed : TimeCode::convertStringTosmTime(text);
}

// A figure as the panel shows it: up to three decimals, no trailing zeros.
QString figure(double value)
{
    QString text = QString::number(value, 'f', 3);
    // Three decimals are always present here, so the loop stops at the point at the latest and
    // cannot eat a whole number's zeros: "10.000" becomes "10." and then "10", "2.500" becomes
    // "2.5".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// |ms| must not be 0; callers test for a positive duration or raise it to 1 first. An amount of 20
// over 2000 ms gives 10.
double perSecond(double amount, qint64 ms)
{
    return amount * 1000.0 / double(ms);
}

QString seconds(qint64 ms)
{
    return figure(double(ms) / 1000.0);
}

} // namespace

// Defined here, where LineGlyphs is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
QualityChecker::QualityChecker() = default;
QualityChecker::~QualityChecker() = default;
QualityChecker::QualityChecker(QualityChecker &&) noexcept = default;
QualityChecker &QualityChecker::operator=(QualityChecker &&) noexcept = default;

void QualityChecker::setStyles(const StyleList &styles)
{
    m_styles = styles;
    m_definedStyles.clear();
    for (const StyleEntry &style : styles)
        m_definedStyles.append(style.key);
    // Ids already given out stay as they are, since stored records refer to them; just their
    // defined flag is worked out again.
    for (auto it = m_styleIds.cbegin(); it != m_styleIds.cend(); ++it)
        m_styleDefined[size_t(it.value())] = m_definedStyles.contains(it.key());
}

// Gives a style name a small number that doubles as its index in m_styleDefined, so the hash entry
// and the pushed flag must be added together. Undefined names get ids too, as their lines still
// form a group.
int QualityChecker::styleId(const QString &name)
{
    const auto found = m_styleIds.constFind(name);
    if (found != m_styleIds.cend())
        return found.value();
    const int id = int(m_styleDefined.size());
    m_styleIds.insert(name, id);
    m_styleDefined.push_back(m_definedStyles.contains(name));
    return id;
}

QualityChecker::LineFacts QualityChecker::factsOf(const SubtitleModel &line)
{
    LineFacts facts;
    facts.comment = line.isComment();
    // A comment keeps the default record: no problems, style -1 and times of 0, which groupOf()
    // keeps out of comparisons.
    if (facts.comment)
        return facts;
    CompactText::Scratch scratch;
    facts.start = milliseconds(line.fromTimeView(scratch));
    facts.end = milliseconds(line.toTimeView(scratch));
    facts.style = styleId(line.StyleName());

    const QualityCheckSettings &limits = m_settings;
    QualityProblems &problems = facts.own;
    const qint64 duration = facts.end - facts.start;
    // Reversed times get this problem alone, not TooShort as well. A duration of 0 is not reversed
    // and falls under the minimum instead.
    if (duration < 0) {
        problems |= QualityProblem::StartAfterEnd;
    } else {
        // Compared in fractions of a millisecond: with the default 5/6 s the limit is 833.33 ms,
        // so 833 is too short and 834 is not.
        if (double(duration) < limits.minDurationSeconds * 1000.0)
            problems |= QualityProblem::TooShort;
        if (double(duration) > limits.maxDurationSeconds * 1000.0)
            problems |= QualityProblem::TooLong;
    }
    const ReadingWidth::TextMeasure text =
        ReadingWidth::measure(line.SubtitleString(), limits.latinWidth);
    if (!text.hasVisibleText)
        problems |= QualityProblem::EmptyText;
    if (text.hasUnclosedBrace)
        problems |= QualityProblem::UnclosedBrace;
    if (text.rows > limits.maxRows)
        problems |= QualityProblem::TooManyRows;
    // Most Chinese lines have no other track: ReadingWidth's figures are its own.
    const TrackWidth::Measure tracks =
        TrackWidth::mayHoldOtherTrack(line.SubtitleString())
            ? TrackWidth::measure(line.SubtitleString(), limits.latinWidth)
            : TrackWidth::Measure{text.widestRow, text.total, 0, 0};
    // Reaching a limit is allowed: with a limit of 16, a row of 16 passes and one of 16.5 does
    // not.
    if (tracks.chineseWidestRow > limits.maxRowWidth ||
        tracks.otherWidestRow > limits.otherMaxRowCharacters)
        problems |= QualityProblem::RowTooWide;
    // The duration test comes first because perSecond() would divide by 0. At the default limit of
    // 9, 20 units in 2000 ms read at 10 per second and are flagged, while 18 are not.
    if (duration > 0 &&
        (perSecond(tracks.chineseTotal, duration) > limits.maxCharactersPerSecond ||
         perSecond(tracks.otherTotal, duration) > limits.otherMaxCharactersPerSecond))
        problems |= QualityProblem::TooFast;
    if (!m_styleDefined[size_t(facts.style)])
        problems |= QualityProblem::UndefinedStyle;
    if (m_glyphs && !m_glyphs->missing(line).isEmpty())
        problems |= QualityProblem::MissingGlyphs;
    return facts;
}

// The key by which rows are paired: -1 for comments, one shared 0 when all lines are compared,
// else the style id. It reads the current scope, so after a change of scope the stored pair flags
// are out of date until checkAll().
int QualityChecker::groupOf(int row) const
{
    const LineFacts &facts = m_lines[size_t(row)];
    if (facts.comment)
        return -1;
    return m_settings.overlapScope == QualityCheckSettings::OverlapScope::AllLines ? 0
                                                                                   : facts.style;
}

int QualityChecker::nextInGroup(int row) const
{
    const int group = groupOf(row);
    if (group < 0)
        return -1;
    for (int next = row + 1; next < lineCount(); ++next) {
        if (groupOf(next) == group)
            return next;
    }
    return -1;
}

// Takes the group as an argument because callers also ask about a group the row has left or whose
// rows are gone. |row| itself is not looked at and may lie past the end.
int QualityChecker::previousInGroup(int row, int group) const
{
    if (group < 0)
        return -1;
    for (int previous = std::min(row, lineCount()) - 1; previous >= 0; --previous) {
        if (groupOf(previous) == group)
            return previous;
    }
    return -1;
}

QualityProblems QualityChecker::pairProblems(int row, int next) const
{
    if (next < 0)
        return {};
    const LineFacts &line = m_lines[size_t(row)];
    const LineFacts &other = m_lines[size_t(next)];
    // Touching lines (one ends as the other starts) do not overlap.
    if (other.start < line.end && line.start < other.end)
        return QualityProblem::Overlap;
    if (other.start >= line.end && double(other.start - line.end) < m_settings.minGapMs())
        return QualityProblem::ShortGap;
    // Also reached when the next row lies wholly earlier in time, such as 0–900 below 1000–3000:
    // neither an overlap nor a gap.
    return {};
}

void QualityChecker::checkAll(const LineList &lines)
{
    // Must precede the factsOf() calls, which look for missing glyphs through it.
    m_glyphs = m_fontCatalog ? std::make_unique<LineGlyphs>(*m_fontCatalog, m_styles) : nullptr;
    m_lines.resize(size_t(lines.size()));
    for (qsizetype row = 0; row < lines.size(); ++row)
        m_lines[size_t(row)] = factsOf(lines.at(row));
    // The next row of each group, found in one pass from the bottom.
    std::vector<int> lastOfGroup(m_styleDefined.size() + 1, -1);
    // Going upwards, lastOfGroup holds the nearest row below in each group, which saves a search
    // per row. With styles A, B, A, row 0 is paired with row 2, and rows 1 and 2 with none.
    for (int row = lineCount() - 1; row >= 0; --row) {
        const int group = groupOf(row);
        if (group < 0)
            continue;
        m_lines[size_t(row)].pair = pairProblems(row, lastOfGroup[size_t(group)]);
        // Set after the comparison, or the row would be compared with itself.
        lastOfGroup[size_t(group)] = row;
    }
}

// Callers may pass -1 and repeats, which are dropped here. The records of the rows and those below
// must be up to date first; the result is sorted.
std::vector<int> QualityChecker::recheckPairs(std::vector<int> rows)
{
    std::erase_if(rows, [this](int row) { return row < 0 || row >= lineCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows)
        m_lines[size_t(row)].pair = pairProblems(row, nextInGroup(row));
    return rows;
}

std::vector<int> QualityChecker::linesChanged(const LineList &lines, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, lineCount() - 1);
    std::vector<int> rows;
    for (int row = first; row <= last && row < lines.size(); ++row) {
        // Read before factsOf() overwrites the record. If a row goes from style A to B, the A row
        // above it now faces a later A row, and the B row above it faces this one, so both need a
        // new comparison.
        const int oldGroup = groupOf(row);
        m_lines[size_t(row)] = factsOf(lines.at(row));
        const int group = groupOf(row);
        rows.push_back(row);
        // The line compared with this one before and the one compared with it now.
        if (oldGroup != group)
            rows.push_back(previousInGroup(row, oldGroup));
        rows.push_back(previousInGroup(row, group));
    }
    return recheckPairs(std::move(rows));
}

std::vector<int> QualityChecker::linesInserted(const LineList &lines, int first, int last)
{
    // |first| may equal the line count, which appends.
    if (first < 0 || first > lineCount() || last < first)
        return {};
    // The whole block is opened before any record is filled, so that indices agree with |lines|.
    // The search for earlier rows looks upwards, where records are already filled.
    m_lines.insert(m_lines.begin() + first, size_t(last - first + 1), LineFacts());
    std::vector<int> rows;
    for (int row = first; row <= last && row < lines.size(); ++row) {
        m_lines[size_t(row)] = factsOf(lines.at(row));
        rows.push_back(row);
        rows.push_back(previousInGroup(row, groupOf(row)));
    }
    return recheckPairs(std::move(rows));
}

std::vector<int> QualityChecker::linesRemoved(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, lineCount() - 1);
    if (last < first)
        return {};
    // Collected before the erase, while the records still tell the groups.
    std::vector<int> groups;
    for (int row = first; row <= last; ++row)
        groups.push_back(groupOf(row));
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    m_lines.erase(m_lines.begin() + first, m_lines.begin() + last + 1);
    std::vector<int> rows;
    // |first| now names the row that moved up, so the search starts just above the hole. For each
    // removed group, just the nearest row above has lost the row it was compared with.
    for (const int group : groups)
        rows.push_back(previousInGroup(first, group));
    return recheckPairs(std::move(rows));
}

QualityProblems QualityChecker::problemsAt(int row) const
{
    if (row < 0 || row >= lineCount())
        return {};
    const LineFacts &facts = m_lines[size_t(row)];
    return facts.own | facts.pair;
}

int QualityChecker::comparedRow(int row) const
{
    return row >= 0 && row < lineCount() ? nextInGroup(row) : -1;
}

// Takes times from the stored records but text from |lines|, so both must describe the same state
// of the document.
QString QualityChecker::detail(const LineList &lines, int row, QualityProblem problem) const
{
    if (row < 0 || row >= lineCount() || row >= lines.size())
        return {};
    const LineFacts &facts = m_lines[size_t(row)];
    const QualityCheckSettings &limits = m_settings;
    const qint64 duration = facts.end - facts.start;
    const SubtitleModel &line = lines.at(row);
    const int next = nextInGroup(row);
    const LineFacts *other = next >= 0 ? &m_lines[size_t(next)] : nullptr;
    switch (problem) {
    case QualityProblem::Overlap:
        if (!other)
            return {};
        // The shared stretch runs from the later start to the earlier end: 1000–3000 and 2500–4000
        // share 500 ms, shown as 0.5. Rows are shown counted from 1.
        return QStringLiteral("与第 %1 行重叠 %2 秒")
            .arg(next + 1)
            .arg(seconds(std::min(facts.end, other->end) - std::max(facts.start, other->start)));
    case QualityProblem::ShortGap: {
        if (!other)
            return {};
        const qint64 gap = other->start - facts.end;
        // A gap of 50 ms at 23.976 frames per second shows as 1.199 frames.
        return QStringLiteral("与第 %1 行间隔 %2 秒（%3 帧），少于 %4 帧")
            .arg(next + 1)
            .arg(seconds(gap), figure(double(gap) * limits.frameRate / 1000.0),
                 figure(limits.minGapFrames));
    }
    case QualityProblem::TooShort:
        return QStringLiteral("时长 %1 秒，短于 %2 秒")
            .arg(seconds(duration), figure(limits.minDurationSeconds));
    case QualityProblem::TooLong:
        return QStringLiteral("时长 %1 秒，长于 %2 秒")
            .arg(seconds(duration), figure(limits.maxDurationSeconds));
    case QualityProblem::TooManyRows:
        return QStringLiteral("共 %1 行，多于 %2 行")
            .arg(ReadingWidth::measure(line.SubtitleString(), limits.latinWidth).rows)
            .arg(limits.maxRows);
    case QualityProblem::RowTooWide: {
        const TrackWidth::Measure tracks =
            TrackWidth::measure(line.SubtitleString(), limits.latinWidth);
        // When both tracks are too wide, the Chinese one is reported.
        if (tracks.chineseWidestRow > limits.maxRowWidth)
            return QStringLiteral("最长一行 %1 字，多于 %2 字")
                .arg(figure(tracks.chineseWidestRow), figure(limits.maxRowWidth));
        return QStringLiteral("外文最长一行 %1 个字符，多于 %2 个")
            .arg(tracks.otherWidestRow)
            .arg(limits.otherMaxRowCharacters);
    }
    case QualityProblem::TooFast: {
        const TrackWidth::Measure tracks =
            TrackWidth::measure(line.SubtitleString(), limits.latinWidth);
        // Any problem may be asked about at any row, so a duration of 0 or less is raised to 1 ms
        // before dividing.
        const qint64 ms = std::max<qint64>(duration, 1);
        if (perSecond(tracks.chineseTotal, ms) > limits.maxCharactersPerSecond)
            return QStringLiteral("每秒 %1 字，多于 %2 字")
                .arg(figure(perSecond(tracks.chineseTotal, ms)),
                     figure(limits.maxCharactersPerSecond));
        return QStringLiteral("外文每秒 %1 个字符，多于 %2 个")
            .arg(figure(perSecond(tracks.otherTotal, ms)),
                 figure(limits.otherMaxCharactersPerSecond));
    }
    case QualityProblem::EmptyText:
        return QStringLiteral("没有可显示的文字");
    case QualityProblem::UnclosedBrace:
        return QStringLiteral("“{”之后没有“}”");
    case QualityProblem::UndefinedStyle:
        return QStringLiteral("脚本中没有名为“%1”的样式").arg(line.StyleName());
    case QualityProblem::StartAfterEnd:
        return QStringLiteral("开始 %1 晚于结束 %2").arg(line.FromTime(), line.ToTime());
    case QualityProblem::MissingGlyphs: {
        QStringList characters;
        if (m_glyphs)
            for (char32_t c : m_glyphs->missing(line))
                characters.append(FontChecks::describeCharacter(c));
        return QStringLiteral("字体中没有 %1").arg(characters.join(QStringLiteral("、")));
    }
    }
    return {};
}

std::vector<QualityChecker::EndChange> QualityChecker::overlapFixes() const
{
    // Rounded up so that the new gap is not short again: 2 frames at 23.976 are 83.42 ms, which
    // becomes 84.
    const qint64 gap = qint64(std::ceil(m_settings.minGapMs()));
    std::vector<EndChange> changes;
    for (int row = 0; row < lineCount(); ++row) {
        const LineFacts &facts = m_lines[size_t(row)];
        if (!facts.pair.testFlag(QualityProblem::Overlap))
            continue;
        const int next = nextInGroup(row);
        if (next < 0)
            continue;
        const qint64 nextStart = m_lines[size_t(next)].start;
        // An end at or before the line's own start would leave nothing to show.
        if (nextStart <= facts.start)
            continue;
        // For a line from 1000 and a next start of 2500 the end becomes 2416; with a next start of
        // 1050 the gap does not fit, and the end becomes 1050. Starts never move, so one change
        // does not upset another.
        const qint64 end = nextStart - gap > facts.start ? nextStart - gap : nextStart;
        changes.push_back({row, end});
    }
    return changes;
}
