#include "asscolour.h"

#include <QRgba64>

#include <limits>

namespace AssColour {
namespace {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// A component times 255, truncated. QColor keeps 16-bit components, so integer
// division gives the truncation exactly, with no floating-point product that could
// land a hair below a whole number.
int truncatedByte(quint16 component)
{
    return int(quint32(component) * 255 / 65535);
}

// The byte of the pair at |position|: its leading hexadecimal digits, 0 when the
// pair is missing or starts with another character.
int pairValue(QStringView digits, qsizetype position)
{
    int value = 0;
    for (qsizetype i = position; i < position + 2 && i < digits.size(); ++i) {
        const int digit = hexDigitValue(digits.at(i));
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString ToHex(int n)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    const int byte = qBound(0, n, 255);
    const QChar pair[] = {QChar(digits[byte / 16]), QChar(digits[byte % 16])};
    return QString(pair, 2);
}

QString changeUIColorToRGB(const QColor &colour, Form form)
{
    const QRgba64 rgb = colour.toRgb().rgba64();
    const QString bgr = ToHex(truncatedByte(rgb.blue())) + ToHex(truncatedByte(rgb.green())) +
                        ToHex(truncatedByte(rgb.red()));
    return form == Form::Tag ? QStringLiteral("&H") + bgr : bgr;
}

QColor colorWithHexString(const QString &text, Form form)
{
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(u'&'))
        digits = digits.mid(qMin(digits.size(), form == Form::Style ? 4 : 2));
    return QColor(pairValue(digits, 4), pairValue(digits, 2), pairValue(digits, 0));
}

QString getIntValueByHex(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringView rest = QStringView(text).trimmed();
    if (rest.size() > 2 && rest.at(0) == u'0' && (rest.at(1) == u'x' || rest.at(1) == u'X') &&
        hexDigitValue(rest.at(2)) >= 0)
        rest = rest.mid(2);
    constexpr quint64 limit = std::numeric_limits<quint64>::max();
    quint64 value = 0;
    for (const QChar c : rest) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        value = value > (limit - quint64(digit)) / 16 ? limit : value * 16 + quint64(digit);
    }
    return QString::number(value);
}

} // namespace AssColour
