#pragma once

#include "model/subtitledata.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// The SRT reading rules written as plainly as they read, with regular expressions
// over a list of rows: the reference the fast reader of SrtFormat::parseSRT is
// compared with. Slow, and meant to be.
namespace SrtReference {

// White space as the reader counts it: Unicode's White_Space, U+00A0 and U+3000 too.
inline const QString blankPattern =
    QStringLiteral("[\\t\\n\\x{0B}\\f\\r \\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}"
                   "\\x{2029}\\x{202F}\\x{205F}\\x{3000}]");
// A time: optional '-', hours, minutes, seconds of decimal digits of any script, then
// an optional fraction.
inline const QString timePattern =
    QStringLiteral("(-?)(\\d++)[:：](\\d++)[:：](\\d++)(?:[,.，．](\\d*+))?");

inline QRegularExpression expression(const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

struct Row
{
    qsizetype begin;
    qsizetype end;
};

inline QList<Row> rowsOf(const QString &text)
{
    QList<Row> rows;
    qsizetype begin = 0;
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
    for (const QRegularExpressionMatch &match : lineEnd.globalMatch(text)) {
        rows.append({begin, match.capturedStart()});
        begin = match.capturedEnd();
    }
    rows.append({begin, text.size()});
    return rows;
}

// |text| with each lone surrogate made U+FFFD, which no rule takes for a digit or a
// blank either: QRegularExpression matches nothing in a text that is not valid UTF-16.
inline QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar(0xFFFD);
    }
    return text;
}

// The value of a run of decimal digits; any run of more than twelve significant
// digits is far beyond 100 hours, and counts as 10^12.
inline qint64 numberOf(const QString &digits)
{
    QList<uint> values;
    for (const char32_t c : digits.toUcs4())
        values.append(uint(QChar::digitValue(c)));
    while (!values.isEmpty() && values.constFirst() == 0)
        values.removeFirst();
    if (values.size() > 12)
        return Q_INT64_C(1000000000000);
    qint64 value = 0;
    for (const uint digit : values)
        value = value * 10 + digit;
    return value;
}

// The time as the document holds it, from a match of |time| whose groups start at |group|.
inline QString timeOf(const QRegularExpressionMatch &match, int group)
{
    const QString whole = match.captured(group).mid(match.captured(group).startsWith(u'-') ? 1 : 0);
    static const QRegularExpression standard(
        QStringLiteral("^[0-9]{2}:[0-9]{2}:[0-9]{2}[,.][0-9]{3}$"));
    if (match.captured(group + 1).isEmpty() && standard.match(whole).hasMatch())
        return whole;
    qint64 total = 0;
    if (match.captured(group + 1).isEmpty()) {
        const QList<uint> fraction = (match.captured(group + 5) + u"000"_qs).toUcs4().first(3);
        const qint64 milliseconds = QChar::digitValue(fraction[0]) * 100 +
                                    QChar::digitValue(fraction[1]) * 10 +
                                    QChar::digitValue(fraction[2]);
        total = numberOf(match.captured(group + 2)) * 3600000 +
                numberOf(match.captured(group + 3)) * 60000 +
                numberOf(match.captured(group + 4)) * 1000 + milliseconds;
    }
    if (total >= Q_INT64_C(360000000))
        return u"99:59:59,999"_qs;
    return QString::asprintf("%02lld:%02lld:%02lld,%03lld", total / 3600000, total / 60000 % 60,
                             total / 1000 % 60, total % 1000);
}

} // namespace SrtReference

// Reads |input| by the rules, row by row; |skippedRows| gets the numbers (from 1) of
// the rows that belong to no cue, but for blank rows and the number row of a cue.
inline LineList referenceParseSRT(const QString &input, QList<qsizetype> *skippedRows = nullptr)
{
    using namespace SrtReference;
    const QString matchable = withoutLoneSurrogates(input);
    const QList<Row> rows = rowsOf(matchable);
    const auto row = [&](qsizetype i) {
        return matchable.mid(rows[i].begin, rows[i].end - rows[i].begin);
    };
    const qsizetype n = rows.size();

    const QString blanks = blankPattern + u'*';
    static const QRegularExpression isBlank = expression(u'^' + blanks + u'$');
    static const QRegularExpression isNumber =
        expression(u'^' + blanks + u"[0-9]+"_qs + blanks + u'$');
    static const QRegularExpression startsWithTime = expression(u'^' + blanks + timePattern);
    static const QRegularExpression timeRow =
        expression(u'^' + blanks + u'(' + timePattern + u')' + blanks + u"-->"_qs + blanks + u'(' +
                   timePattern + u')');
    const auto blankAt = [&](qsizetype i) { return isBlank.match(row(i)).hasMatch(); };
    const auto numberAt = [&](qsizetype i) { return isNumber.match(row(i)).hasMatch(); };
    const auto timeAt = [&](qsizetype i) {
        return startsWithTime.match(row(i)).hasMatch() && row(i).contains(u"-->");
    };
    const auto nextFilled = [&](qsizetype i) {
        while (i < n && blankAt(i))
            ++i;
        return i;
    };
    const auto timeRowAt = [&](qsizetype i) { return timeRow.match(row(i)).hasMatch(); };

    LineList lines;
    QList<qsizetype> skipped;
    for (qsizetype i = 0; i < n;) {
        const QRegularExpressionMatch times = timeRow.match(row(i));
        if (!times.hasMatch()) {
            const bool cueNumber =
                numberAt(i) && nextFilled(i + 1) < n && timeRowAt(nextFilled(i + 1));
            if (!blankAt(i) && !cueNumber)
                skipped.append(i + 1);
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        while (first < n && blankAt(first))
            ++first;
        qsizetype end = first; // the rows [first, end) are the text
        for (; end < n; ++end) {
            if (timeRowAt(end) || (numberAt(end) && end + 1 < n && timeRowAt(end + 1)))
                break;
            if (blankAt(end)) {
                qsizetype next = end;
                while (next < n && blankAt(next))
                    ++next;
                if (next == n || timeAt(next))
                    break;
                if (numberAt(next)) { // a number row, maybe blank rows, then a time
                    qsizetype afterNumber = next + 1;
                    while (afterNumber < n && blankAt(afterNumber))
                        ++afterNumber;
                    if (afterNumber < n && timeAt(afterNumber))
                        break;
                }
            }
        }
        QString text;
        if (end > first)
            text = input.mid(rows[first].begin, rows[end - 1].end - rows[first].begin).trimmed();

        SubtitleModel line;
        line.setFromTime(timeOf(times, 1));
        line.setToTime(timeOf(times, 7));
        line.setSubtitleString(text.isNull() ? u""_qs : text);
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QStringLiteral(""));
        lines.append(line);
        i = end;
    }
    if (skippedRows)
        *skippedRows = skipped;
    return lines;
}
