/*
 * Hands the visible stretches of each line that hold non-ASCII text to OpenCC and puts the results
 * back into the line as edits. changes() joins the stretches of many lines into one conversion
 * call, while changesInTrack() goes line by line through convertedTrack() and converted(). Both
 * skip comment lines, return their changes in ascending row order and list a row only when its
 * text comes out different. The lines themselves are never written to.
 */
#include "chineseconverter.h"

#include "chinese/openccconversion.h"
#include "chinese/visibletext.h"

#include <algorithm>
#include <numeric>

namespace {

using Configuration = ChineseConverter::Configuration;

// Text with nothing to convert: OpenCC's tables hold no ASCII.
bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A line's convertible stretches, joined by line ends: a line end is in no word of
// OpenCC's dictionaries, so the stretches convert as they would one by one.
struct LineStretches
{
    // Index into the list given to changes(); the line's text is read from there again when its
    // edits are applied.
    int row;
    VisibleText visible;
    // Begin and end offsets into visible.visible(), the end excluded, in the order the stretches
    // were joined.
    std::vector<std::pair<qsizetype, qsizetype>> runs;
};

constexpr char16_t separator = u'\n';

} // namespace

QString ChineseConverter::nameOf(Configuration configuration)
{
    // Indexed by the enum's value, so the order must stay that of Configuration: S2TWP is 3 and
    // gives "s2twp".
    static const char *const names[] = {"s2t", "t2s", "s2tw", "s2twp", "tw2sp", "s2hk", "hk2s"};
    return QString::fromLatin1(names[int(configuration)]);
}

QString ChineseConverter::labelOf(Configuration configuration)
{
    // In the enum's order too, one label for each value.
    static const char *const labels[] = {"简体 → 繁体",
                                         "繁体 → 简体",
                                         "简体 → 台湾正体",
                                         "简体 → 台湾正体（含台湾用语）",
                                         "台湾正体 → 简体（含大陆用语）",
                                         "简体 → 香港繁体",
                                         "香港繁体 → 简体"};
    return QString::fromUtf8(labels[int(configuration)]);
}

ChineseConverter::ChineseConverter(Configuration configuration)
    : m_converter(std::make_unique<OpenccConversion>(
          (nameOf(configuration) + QStringLiteral(".json")).toStdString()))
{
}

// Defined here, where OpenccConversion is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
ChineseConverter::~ChineseConverter() = default;

QString ChineseConverter::converted(const QString &lineText) const
{
    // Also takes the empty text, and spares parsing a line that cannot change.
    if (isAscii(lineText))
        return lineText;
    const VisibleText visible(lineText);
    // Offsets count in the unconverted visible text, so the edits are gathered first and applied
    // together: a replacement may differ in length from what it replaces.
    std::vector<VisibleText::Edit> edits;
    for (const auto &[begin, end] : visible.runs()) {
        const QStringView run = QStringView(visible.visible()).mid(begin, end - begin);
        if (isAscii(run))
            continue;
        QString out = QString::fromStdString(m_converter->convert(run.toUtf8().toStdString()));
        if (out != run)
            edits.push_back({begin, end - begin, std::move(out)});
    }
    return edits.empty() ? lineText : visible.apply(lineText, edits);
}

std::vector<TextChange> ChineseConverter::changes(const LineList &lines,
                                                  const std::vector<int> &rows) const
{
    // One OpenCC call per batch of lines: a call costs far more than a short text.
    constexpr qsizetype batchChars = 64 * 1024;
    std::vector<TextChange> changes;
    std::vector<LineStretches> batch;
    QString joined;
    const auto convertBatch = [&] {
        // The closing call finds nothing pending when no line needed converting or the last one
        // had just filled a batch.
        if (batch.empty())
            return;
        const QString out = QString::fromStdString(m_converter->convert(joined.toStdString()));
        // Each stretch was followed by a separator, so the split ends in one empty part: "简体" and
        // "转换" go in as "简体\n转换\n" and come back as three parts for two stretches.
        const QList<QStringView> parts = QStringView(out).split(separator);
        qsizetype part = 0;
        size_t stretches = 0;
        for (const LineStretches &line : batch)
            stretches += line.runs.size();
        // Parts are matched to stretches by position alone, so one line end too many or too few
        // would shift texts into the wrong lines. Any other count drops the joined result for the
        // whole batch.
        const bool whole = size_t(parts.size()) == stretches + 1;
        for (const LineStretches &line : batch) {
            const QString &text = lines.at(line.row).SubtitleString();
            std::vector<VisibleText::Edit> edits;
            for (const auto &[begin, end] : line.runs) {
                const QStringView run = QStringView(line.visible.visible()).mid(begin, end - begin);
                // Should a line end not come back, each stretch is converted alone.
                QString converted =
                    whole
                        ? parts.at(part++).toString()
                        : QString::fromStdString(m_converter->convert(run.toUtf8().toStdString()));
                if (converted != run)
                    edits.push_back({begin, end - begin, std::move(converted)});
            }
            if (!edits.empty()) {
                QString changed = line.visible.apply(text, edits);
                if (changed != text)
                    changes.push_back({line.row, std::move(changed)});
            }
        }
        // Both are emptied together, since the next count of parts is checked against the
        // stretches in the batch.
        batch.clear();
        joined.clear();
    };
    const auto addLine = [&](int row) {
        const SubtitleModel &line = lines.at(row);
        if (line.isComment() || isAscii(line.SubtitleString()))
            return;
        LineStretches stretches{row, VisibleText(line.SubtitleString()), {}};
        for (const auto &[begin, end] : stretches.visible.runs()) {
            const QStringView run =
                QStringView(stretches.visible.visible()).mid(begin, end - begin);
            if (isAscii(run))
                continue;
            // Recorded in step with the text appended to the joined string; the parts are handed
            // out again in this same order.
            stretches.runs.push_back({begin, end});
            joined.append(run);
            joined.append(separator);
        }
        if (!stretches.runs.empty())
            batch.push_back(std::move(stretches));
        // Checked after a whole line, so a line's stretches never fall into two batches and a
        // batch may run past the limit by one line.
        if (joined.size() >= batchChars)
            convertBatch();
    };
    if (rows.empty()) {
        for (int row = 0; row < int(lines.size()); ++row)
            addLine(row);
    } else {
        // A repeated row would yield two changes for one line. Rows outside the list are passed
        // over below.
        std::vector<int> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (int row : sorted) {
            if (row >= 0 && row < int(lines.size()))
                addLine(row);
        }
    }
    // Converts what is left below the batch limit.
    convertBatch();
    return changes;
}

QString ChineseConverter::convertedTrack(const SubtitleModel &line, BilingualText::Track track,
                                         const QString &secondStyle) const
{
    const QString &text = line.SubtitleString();
    // The whole line is the second text here, so asking for the main track leaves it alone.
    if (line.StyleName() == secondStyle)
        return track == BilingualText::Track::Second ? converted(text) : text;
    BilingualText::Split split = BilingualText::split(text);
    // A line that does not split, for whatever verdict, counts as main text only.
    if (split.verdict != BilingualText::Verdict::Split)
        return track == BilingualText::Track::Main ? converted(text) : text;
    QString &part = track == BilingualText::Track::Main ? split.tracks.main : split.tracks.second;
    const QString was = part;
    part = converted(part);
    // Returns the original when the track did not change, so that joining the tracks again cannot
    // by itself make the line differ.
    return part == was ? text : BilingualText::joined(split.tracks);
}

std::vector<TextChange> ChineseConverter::changesInTrack(const LineList &lines,
                                                         const std::vector<int> &rows,
                                                         BilingualText::Track track,
                                                         const QString &secondStyle) const
{
    // An empty list stands for every line: with three lines the scope becomes 0, 1, 2.
    std::vector<int> scope = rows;
    if (scope.empty()) {
        scope.resize(size_t(lines.size()));
        std::iota(scope.begin(), scope.end(), 0);
    }
    std::sort(scope.begin(), scope.end());
    scope.erase(std::unique(scope.begin(), scope.end()), scope.end());
    std::vector<TextChange> changes;
    for (int row : scope) {
        if (row < 0 || row >= int(lines.size()) || lines.at(row).isComment())
            continue;
        QString text = convertedTrack(lines.at(row), track, secondStyle);
        if (text != lines.at(row).SubtitleString())
            changes.push_back({row, std::move(text)});
    }
    return changes;
}
