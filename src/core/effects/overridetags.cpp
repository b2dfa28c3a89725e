/*
 * Reads and edits single tags in the text of an override block such as "{\b0\i1}". An edit finds
 * the first matching tag, asks a value-end function how far the old value runs, and replaces just
 * that stretch; a tag not there yet is put in before the closing brace. Blocks come in as const
 * text and a changed copy goes out. Setters that return an optional give nothing when no change is
 * needed.
 */
#include "overridetags.h"

#include "model/leadinginteger.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace OverrideTags {
namespace {

// What, right after a tag's text, would make it part of a longer tag.
enum class Follow { Anything, Letter, Digit };

// Compares plain ASCII ranges, so a letter or digit of another script does not continue a tag.
bool continues(QChar next, Follow follow)
{
    const char16_t c = next.unicode();
    switch (follow) {
    case Follow::Letter:
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    case Follow::Digit:
        return c >= u'0' && c <= u'9';
    case Follow::Anything:
        break;
    }
    return false;
}

// Where the first occurrence of |tag| not continued by the next character starts;
// -1 when there is none. Font names and colours follow their tag directly, and no
// longer tag starts with \fn, \1c, \3c or \4c, so nothing continues those.
qsizetype findTag(const QString &block, QStringView tag, Follow notFollowedBy)
{
    // A rejected match only moves the search on: for \fs in "{\fscx120\fs40}" the hit at 1 is
    // followed by "c", so the one at 9 is returned. A tag that ends the text counts as found.
    for (qsizetype at = block.indexOf(tag); at >= 0; at = block.indexOf(tag, at + 1)) {
        const qsizetype next = at + tag.size();
        if (next == block.size() || !continues(block.at(next), notFollowedBy))
            return at;
    }
    return -1;
}

bool endsValue(QChar c)
{
    return c == u'\\' || c == u'}';
}

// A plain value runs up to the next tag or the closing brace.
qsizetype plainValueEnd(const QString &block, qsizetype from)
{
    qsizetype end = from;
    while (end < block.size() && !endsValue(block.at(end)))
        ++end;
    return end;
}

// A colour value runs through its closing "&" ("&HBBGGRR&", or a malformed one of
// another length); without a closing "&" it runs like a plain value.
qsizetype colourValueEnd(const QString &block, qsizetype from)
{
    qsizetype end = from;
    // The opening "&" is stepped over first; otherwise the loop would take it for the closing one
    // and end the value after one character.
    if (end < block.size() && block.at(end) == u'&')
        ++end;
    for (; end < block.size() && !endsValue(block.at(end)); ++end) {
        if (block.at(end) == u'&')
            return end + 1;
    }
    return end;
}

// An alignment value is its digits; normally exactly one.
qsizetype digitsEnd(const QString &block, qsizetype from)
{
    qsizetype end = from;
    while (end < block.size() && continues(block.at(end), Follow::Digit))
        ++end;
    return end;
}

// A position value is "(x,y)"; one that lost its ")" runs like a plain value.
qsizetype posValueEnd(const QString &block, qsizetype from)
{
    if (from == block.size() || block.at(from) != u'(')
        return plainValueEnd(block, from);
    qsizetype end = from + 1;
    while (end < block.size() && block.at(end) != u')' && !endsValue(block.at(end)))
        ++end;
    return end < block.size() && block.at(end) == u')' ? end + 1 : end;
}

// Inserts before the last character, which is taken to be the closing brace: "{\b0}" and "\i1"
// give "{\b0\i1}". An empty block gets the tag at position 0, without braces.
QString appended(QString block, const QString &tag)
{
    return block.insert(qMax<qsizetype>(block.size() - 1, 0), tag);
}

using ValueEnd = qsizetype (*)(const QString &, qsizetype);

// A tag found in a block: where it starts and how long its name is there.
struct Found
{
    qsizetype at = -1;
    qsizetype nameLength = 0;
};

Found findNamed(const QString &block, const QString &tag, Follow notFollowedBy)
{
    return {findTag(block, tag, notFollowedBy), tag.size()};
}

// The primary colour also goes by the short name \c, which \clip is not.
Found findColour(const QString &block, const QString &tag)
{
    const Found full = findNamed(block, tag, Follow::Anything);
    if (tag != u"\\1c")
        return full;
    // The earlier of the two spellings wins: in "{\c&H0000FF&\1c&HFF0000&}" the alias at 1 comes
    // before 12. Its own name length goes with it, since the value starts right after the name.
    const Found alias = findNamed(block, QStringLiteral("\\c"), Follow::Letter);
    if (alias.at >= 0 && (full.at < 0 || alias.at < full.at))
        return alias;
    return full;
}

// |tag| is written only when nothing was found; an existing name stays as spelt, so \c does not
// turn into \1c.
QString setFoundValue(const QString &block, const Found &found, const QString &tag,
                      const QString &value, ValueEnd valueEnd)
{
    if (found.at < 0)
        return appended(block, tag + value);
    const qsizetype from = found.at + found.nameLength;
    return QString(block).replace(from, valueEnd(block, from) - from, value);
}

QString setValue(const QString &block, const QString &tag, Follow notFollowedBy,
                 const QString &value, ValueEnd valueEnd)
{
    return setFoundValue(block, findNamed(block, tag, notFollowedBy), tag, value, valueEnd);
}

QString setPlainValue(const QString &block, const QString &tag, const QString &value)
{
    return setValue(block, tag, Follow::Letter, value, plainValueEnd);
}

// |colour| comes without its closing "&", which is added here: "&H0000FF" is written as
// "\1c&H0000FF&".
QString setColourValue(const QString &block, const QString &tag, const QString &colour)
{
    return setFoundValue(block, findColour(block, tag), tag, colour + u'&', colourValueEnd);
}

// The x and y texts of an existing position value, the missing y taken as 50.
std::pair<QString, QString> posArguments(QStringView value)
{
    // The brackets are cut off separately because one may be missing: "(100,200)" gives 100 and
    // 200, a broken "(100" gives 100 and 50.
    if (value.startsWith(u'('))
        value = value.mid(1);
    if (value.endsWith(u')'))
        value.chop(1);
    const qsizetype comma = value.indexOf(u',');
    if (comma < 0)
        return {value.toString(), QStringLiteral("50")};
    return {value.left(comma).toString(), value.mid(comma + 1).toString()};
}

// Changes the coordinate given and keeps the text of the other: x 30 turns "\pos(100,200)" into
// "\pos(30,200)". With no \pos in the block the other one becomes 50, giving "\pos(30,50)".
QString setPos(const QString &block, std::optional<qint64> x, std::optional<qint64> y)
{
    const QString tag = QStringLiteral("\\pos");
    const qsizetype at = findTag(block, tag, Follow::Letter);
    const auto value = [&](const QString &oldX, const QString &oldY) {
        return QStringLiteral("(%1,%2)").arg(x ? QString::number(*x) : oldX,
                                             y ? QString::number(*y) : oldY);
    };
    if (at < 0)
        return appended(block, tag + value(QStringLiteral("50"), QStringLiteral("50")));
    const qsizetype from = at + tag.size();
    const qsizetype end = posValueEnd(block, from);
    const auto [oldX, oldY] = posArguments(QStringView(block).mid(from, end - from));
    return QString(block).replace(from, end - from, value(oldX, oldY));
}

} // namespace

QString changeFont(const QString &block, const QString &fontName)
{
    return setValue(block, QStringLiteral("\\fn"), Follow::Anything, fontName, plainValueEnd);
}

QString setColor(const QString &block, const QString &colour)
{
    return setColourValue(block, QStringLiteral("\\1c"), colour);
}

QString setborderColor(const QString &block, const QString &colour)
{
    return setColourValue(block, QStringLiteral("\\3c"), colour);
}

QString setShadowColor(const QString &block, const QString &colour)
{
    return setColourValue(block, QStringLiteral("\\4c"), colour);
}

// |styleOn| is the state that holds without the tag, so switching back to it removes the tag
// instead of writing the digit. With styleOn false, "{}" switched on gives "{\i1}", and switching
// that off gives "{}" again.
std::optional<QString> setSwitch(const QString &block, QStringView name, bool on, bool styleOn)
{
    const QString digit = on ? QStringLiteral("1") : QStringLiteral("0");
    const qsizetype at = findTag(block, name, Follow::Letter);
    if (at < 0) {
        if (on == styleOn)
            return std::nullopt;
        return appended(block, name.toString() + digit);
    }
    const qsizetype from = at + name.size();
    const qsizetype end = digitsEnd(block, from);
    const bool saysOn = leadingInteger(QStringView(block).sliced(from, end - from)) != 0;
    // A number other than 0 counts as on, so "\b700" is bold already and stays. A tag without
    // digits reads as 0 but is not taken as right, so it is removed or given a digit below.
    if (saysOn == on && end > from)
        return std::nullopt;
    if (on == styleOn)
        return QString(block).remove(at, end - at);
    return QString(block).replace(from, end - from, digit);
}

QString setFontSize(const QString &block, const QString &size)
{
    return setPlainValue(block, QStringLiteral("\\fs"), size);
}

QString setboderWidth(const QString &block, const QString &width)
{
    return setPlainValue(block, QStringLiteral("\\bord"), width);
}

QString setshadowWidth(const QString &block, const QString &width)
{
    return setPlainValue(block, QStringLiteral("\\shad"), width);
}

std::optional<QString> setItalic(const QString &block, bool checked)
{
    return setSwitch(block, u"\\i", checked, false);
}

std::optional<QString> setUnderline(const QString &block, bool checked)
{
    return setSwitch(block, u"\\u", checked, false);
}

std::optional<QString> setStrickout(const QString &block, bool checked)
{
    return setSwitch(block, u"\\s", checked, false);
}

std::optional<QString> setSoft(const QString &block, bool checked)
{
    // \be is a strength, not a switch: only \be1 itself is the check box's.
    const QString tag = QStringLiteral("\\be1");
    const qsizetype at = findTag(block, tag, Follow::Digit);
    // Other strengths are not touched: checking the box on "{\be2}" gives "{\be2\be1}".
    if (checked == (at >= 0))
        return std::nullopt;
    return checked ? appended(block, tag) : QString(block).remove(at, tag.size());
}

bool holdsSoftEdge(const QString &block)
{
    return findTag(block, u"\\be1", Follow::Digit) >= 0;
}

std::optional<QString> setBold(const QString &block, bool checked)
{
    // Bold counts as on without a tag, unlike the three switches above: unchecking "{}" writes
    // "{\b0}", and checking that again gives back "{}".
    return setSwitch(block, u"\\b", checked, true);
}

std::optional<QString> setAlignment(const QString &block, int row, int column)
{
    // The numeric keypad layout; bottom centre (0) is the default and needs no tag.
    static constexpr char16_t digits[3][3] = {
        {u'7', u'8', u'9'}, {u'4', u'5', u'6'}, {u'1', 0, u'3'}};
    // A cell off the grid is treated as bottom right, "\an3".
    if (row < 0 || row > 2 || column < 0 || column > 2)
        row = column = 2;
    const QString tag = QStringLiteral("\\an");
    const qsizetype at = findTag(block, tag, Follow::Letter);
    const char16_t digit = digits[row][column];
    // The 0 cell, row 2 and column 1, removes the tag with its digits: "{\an8}" becomes "{}".
    if (digit == 0) {
        if (at < 0)
            return std::nullopt;
        return QString(block).remove(at, digitsEnd(block, at + tag.size()) - at);
    }
    return setValue(block, tag, Follow::Letter, QString(QChar(digit)), digitsEnd);
}

QString setPosXX(const QString &block, qint64 x)
{
    return setPos(block, x, std::nullopt);
}

QString setPosYY(const QString &block, qint64 y)
{
    return setPos(block, std::nullopt, y);
}

QString setPos(const QString &block, const QString &x, const QString &y)
{
    // Unlike in the two setters above, nothing of the old position is kept; both texts go in as
    // given, unchecked.
    const QString value = u'(' + x + u',' + y + u')';
    return setValue(block, QStringLiteral("\\pos"), Follow::Letter, value, posValueEnd);
}

QString setCircleXX(const QString &block, qint64 angle)
{
    return setPlainValue(block, QStringLiteral("\\frx"), QString::number(angle));
}

QString setCircly(const QString &block, qint64 angle)
{
    return setPlainValue(block, QStringLiteral("\\fry"), QString::number(angle));
}

QString setCircz(const QString &block, qint64 angle)
{
    return setPlainValue(block, QStringLiteral("\\frz"), QString::number(angle));
}

QString clearEffectLine()
{
    return QStringLiteral("{}");
}

std::optional<QString> valueOf(const QString &block, QStringView tag)
{
    // A font name may start with a letter, which would otherwise make \fn look like a longer tag.
    // Here |tag| carries its backslash, whereas colourOf() adds it itself.
    const Follow follow = tag == u"\\fn" ? Follow::Anything : Follow::Letter;
    const qsizetype at = findTag(block, tag, follow);
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + tag.size();
    return block.mid(from, plainValueEnd(block, from) - from);
}

std::optional<QPointF> posOf(const QString &block)
{
    const QString tag = QStringLiteral("\\pos");
    const qsizetype at = findTag(block, tag, Follow::Letter);
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + tag.size();
    const QStringView value = QStringView(block).sliced(from, posValueEnd(block, from) - from);
    if (!value.startsWith(u'(') || !value.endsWith(u')'))
        return std::nullopt;
    const QList<QStringView> numbers = value.sliced(1, value.size() - 2).split(u',');
    bool xRead = false;
    bool yRead = false;
    const QPointF pos(numbers.value(0).trimmed().toDouble(&xRead),
                      numbers.value(1).trimmed().toDouble(&yRead));
    if (numbers.size() != 2 || !xRead || !yRead)
        return std::nullopt;
    return pos;
}

std::optional<QString> colourOf(const QString &block, QStringView tag)
{
    const Found found = findColour(block, QStringLiteral("\\") + tag.toString());
    if (found.at < 0)
        return std::nullopt;
    const qsizetype from = found.at + found.nameLength;
    if (from == block.size() || block.at(from) != u'&')
        return std::nullopt;
    qsizetype end = from + 1;
    // Stops before the closing "&", so "&H0000FF&" gives "&H0000FF", the form the colour setters
    // take. A lone "&" or "&&" holds no colour and gives nothing.
    while (end < block.size() && block.at(end) != u'&' && !endsValue(block.at(end)))
        ++end;
    if (end == from + 1)
        return std::nullopt;
    return block.mid(from, end - from);
}

std::optional<double> stepWidth(double width, double step)
{
    // Widths stop at 0: 0.5 with a step of -1 gives 0, and another such step changes nothing.
    const double stepped = std::max(width + step, 0.0);
    if (stepped == width)
        return std::nullopt;
    return stepped;
}

QString widthText(double width)
{
    // Rounds to two decimals, then trims: 2.5 goes through "2.50" to "2.5", and 100 through
    // "100.00" and "100." to "100", since the point stops the loop.
    const double hundredths = std::round(width * 100);
    if (hundredths == 0)
        return QStringLiteral("0");
    QString text = QString::number(hundredths / 100, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace OverrideTags
