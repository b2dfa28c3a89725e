/*
 * Translates WebVTT cue settings into ASS \an and \pos tags, and those tags back into settings.
 * Reading sorts the settings into a Settings value, keeps what has no counterpart as text, and
 * scales percentages to units of the play area; writing takes the first tags from a line's
 * override blocks and scales them back. Both directions rest on the numbering of \an, where 1 to 3
 * are the bottom row, 4 to 6 the middle and 7 to 9 the top, each counted from the left.
 */
#include "vttplacement.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace VttPlacement {
namespace {

// The order counts: digitOf adds a column's value to the row's first digit, and cueSettingsFor
// casts a remainder of 0 to 2 back to an Edge.
enum class Edge { Start, Center, End };

// An empty field lets fromCueSettings tell a setting that was not given from one that names the
// default.
struct Settings
{
    std::optional<Edge> align;
    std::optional<double> linePercent;
    std::optional<int> lineNumber;
    std::optional<Edge> lineAlign;
    std::optional<double> positionPercent;
    std::optional<Edge> positionAlign;
    QStringList others;
};

std::optional<Edge> edgeOf(QStringView word)
{
    if (word == u"start" || word == u"left" || word == u"line-left")
        return Edge::Start;
    if (word == u"center" || word == u"middle")
        return Edge::Center;
    if (word == u"end" || word == u"right" || word == u"line-right")
        return Edge::End;
    return std::nullopt;
}

std::optional<double> percentOf(QStringView text)
{
    // The sign is required, so that "line:10" is left for readSetting to take as a row number.
    if (!text.endsWith(u'%'))
        return std::nullopt;
    bool ok = false;
    const double value = text.chopped(1).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > 100)
        return std::nullopt;
    return value;
}

// One "name:value[,alignment]" setting; false when it is none this maps.
bool readSetting(QStringView name, QStringView value, Settings &settings)
{
    const qsizetype comma = value.indexOf(u',');
    const QStringView main = comma < 0 ? value : value.left(comma);
    const std::optional<Edge> second = comma < 0 ? std::nullopt : edgeOf(value.sliced(comma + 1));
    // An unknown alignment refuses the setting before a field is touched, so readSettings keeps it
    // whole among the others.
    if (comma >= 0 && !second)
        return false;
    // align takes no second part: "align:start,end" falls through to the refusal at the end.
    if (name == u"align" && comma < 0) {
        settings.align = edgeOf(main);
        return settings.align.has_value();
    }
    if (name == u"position") {
        settings.positionPercent = percentOf(main);
        settings.positionAlign = second;
        return settings.positionPercent.has_value();
    }
    if (name == u"line") {
        settings.lineAlign = second;
        // The assignment also clears the percentage of an earlier line setting, so in "line:10%
        // line:3" the row number counts. The other way round the percentage counts, as
        // fromCueSettings looks at it first.
        if ((settings.linePercent = percentOf(main)))
            return true;
        bool ok = false;
        const int number = main.toInt(&ok);
        if (ok)
            settings.lineNumber = number;
        return ok;
    }
    return false;
}

Settings readSettings(QStringView text)
{
    Settings settings;
    for (QStringView setting : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = setting.indexOf(u':');
        // Zero or less covers both a missing colon and an empty name, and stops the slicing after
        // it from running without a colon.
        if (colon <= 0 || !readSetting(setting.left(colon), setting.sliced(colon + 1), settings))
            settings.others.append(setting.toString());
    }
    return settings;
}

int digitOf(Edge column, Edge row)
{
    // Column End in row Center gives 4 + 2 = 6, the middle right.
    const int base = row == Edge::Start ? 7 : row == Edge::Center ? 4 : 1;
    return base + int(column);
}

QString numberText(double value)
{
    // Three decimals at most, and the 'g' format drops trailing zeros: 33.33333 becomes "33.333"
    // and 192.0 becomes "192".
    return QString::number(std::round(value * 1000) / 1000, 'g', 10);
}

} // namespace

Placed fromCueSettings(QStringView text, const PlayArea &area)
{
    const Settings settings = readSettings(text);
    Placed placed{QString(), settings.others.join(u' ')};
    const Edge align = settings.align.value_or(Edge::Center);
    // The position's own alignment decides which side of the cue sits at x; align only steps in
    // when there is none.
    const Edge column = settings.positionAlign.value_or(align);
    if (settings.linePercent || settings.positionPercent) {
        // With no position given, the cue sits at the edge its text is aligned to, or in the
        // middle.
        const double defaultX = align == Edge::Start ? 0 : align == Edge::End ? 100 : 50;
        const double x = settings.positionPercent.value_or(defaultX);
        // A cue with no line percentage keeps to its row: the top for a line counted
        // from the top, else the bottom.
        const bool top = settings.lineNumber && *settings.lineNumber >= 0;
        const double y = settings.linePercent.value_or(top ? 0 : 100);
        // A line percentage places the cue's top edge unless it names another. With an area of
        // 1920 by 1080, "line:10% align:start" gives x 0, y 108 and digit 7: {\an7\pos(0,108)}.
        const Edge row = settings.linePercent ? settings.lineAlign.value_or(Edge::Start)
                                              : (top ? Edge::Start : Edge::End);
        placed.overrideBlock = QStringLiteral("{\\an%1\\pos(%2,%3)}")
                                   .arg(digitOf(column, row))
                                   .arg(numberText(x * area.width / 100))
                                   .arg(numberText(y * area.height / 100));
        return placed;
    }
    const Edge row = settings.lineNumber && *settings.lineNumber >= 0 ? Edge::Start : Edge::End;
    // Bottom centre is the default and needs no tag, so the block stays empty; "line:0" alone
    // gives {\an8}.
    if (row != Edge::End || align != Edge::Center)
        placed.overrideBlock = QStringLiteral("{\\an%1}").arg(digitOf(align, row));
    return placed;
}

namespace {

struct Tags
{
    std::optional<int> alignment;
    std::optional<std::pair<double, double>> position;
};

Tags tagsOf(QStringView text)
{
    static const QRegularExpression an(QStringLiteral("\\\\an([1-9])"));
    static const QRegularExpression pos(
        QStringLiteral("\\\\pos\\(\\s*(-?[0-9.]+)\\s*,\\s*(-?[0-9.]+)\\s*\\)"));
    Tags tags;
    for (qsizetype open = text.indexOf(u'{'); open >= 0; open = text.indexOf(u'{', open + 1)) {
        const qsizetype close = text.indexOf(u'}', open);
        // With no closing brace after this one, no later block can be closed either.
        if (close < 0)
            break;
        const QString block = text.sliced(open, close - open).toString();
        // Only the first \an of the line counts, and the first \pos below likewise; later blocks
        // cannot replace them.
        if (const QRegularExpressionMatch match = an.match(block);
            match.hasMatch() && !tags.alignment)
            tags.alignment = match.capturedView(1).toInt();
        if (const QRegularExpressionMatch match = pos.match(block);
            match.hasMatch() && !tags.position)
            tags.position = {match.capturedView(1).toDouble(), match.capturedView(2).toDouble()};
    }
    return tags;
}

// Position alignments have words of their own, "line-left" and "line-right". |ofLine| picks
// "start" and "end", which the align setting uses as well.
const char *edgeWord(Edge edge, bool ofLine)
{
    switch (edge) {
    case Edge::Start:
        return ofLine ? "start" : "line-left";
    case Edge::Center:
        return "center";
    case Edge::End:
        break;
    }
    return ofLine ? "end" : "line-right";
}

double percentIn(double value, int size)
{
    // A \pos may lie outside the play area, but percentOf accepts only 0 to 100: at a width of
    // 1920, 192 gives 10 and 2000 gives 100.
    return std::clamp(value * 100 / size, 0.0, 100.0);
}

} // namespace

QString cueSettingsFor(QStringView assText, QStringView otherSettings, const PlayArea &area)
{
    const Tags tags = tagsOf(assText);
    // A line with \pos but no \an is taken as bottom centre.
    const int digit = tags.alignment.value_or(2);
    // This undoes digitOf: for 6, (6 - 1) % 3 is 2, the End column, and the row is Center.
    const Edge column = Edge((digit - 1) % 3);
    const Edge row = digit >= 7 ? Edge::Start : digit >= 4 ? Edge::Center : Edge::End;
    QStringList named;
    if (tags.position) {
        named.append(QStringLiteral("position:%1%,%2")
                         .arg(numberText(percentIn(tags.position->first, area.width)),
                              QLatin1StringView(edgeWord(column, false))));
        named.append(QStringLiteral("line:%1%,%2")
                         .arg(numberText(percentIn(tags.position->second, area.height)),
                              QLatin1StringView(edgeWord(row, true))));
    } else if (row == Edge::Start)
        named.append(QStringLiteral("line:0"));
    else if (row == Edge::Center)
        named.append(QStringLiteral("line:50%,center"));
    if (column != Edge::Center)
        named.append(QStringLiteral("align:%1").arg(QLatin1StringView(edgeWord(column, true))));
    // Without tags the line's own align, line and position must survive, so this returns before
    // the loop that drops them.
    if (!tags.alignment && !tags.position)
        return otherSettings.toString().simplified();
    QStringList settings;
    for (QStringView setting : otherSettings.split(u' ', Qt::SkipEmptyParts)) {
        const QStringView name = setting.left(setting.indexOf(u':'));
        // All three go even if the tags yield only one, since an old line setting would contradict
        // an \an that means the bottom row. {\an7} with "size:50% line:3" gives "line:0
        // align:start size:50%".
        if (name != u"align" && name != u"line" && name != u"position")
            settings.append(setting.toString());
    }
    return (named + settings).join(u' ');
}

} // namespace VttPlacement
