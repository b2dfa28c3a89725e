#include "srttimescan.h"

#include <QChar>

namespace SrtTimeScan {
namespace {

// Code points, so that digits and spaces outside the BMP count like the engine counts them.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype *length)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *length = 1;
    return c.unicode();
}

char32_t codePointBefore(QStringView text, qsizetype i, qsizetype *length)
{
    const QChar c = text.at(i - 1);
    if (c.isLowSurrogate() && i >= 2 && text.at(i - 2).isHighSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(text.at(i - 2), c);
    }
    *length = 1;
    return c.unicode();
}

bool isDigit(char32_t c)
{
    return QChar::isDigit(c);
}

bool isSpace(char32_t c)
{
    return QChar::isSpace(c);
}

// The end of the run of |test| characters starting at |i|.
qsizetype runEnd(QStringView text, qsizetype i, bool (*test)(char32_t))
{
    qsizetype length = 0;
    while (i < text.size() && test(codePointAt(text, i, &length)))
        i += length;
    return i;
}

// The start of the run of |test| characters ending at |i|, not going below |floor|.
qsizetype runStart(QStringView text, qsizetype i, qsizetype floor, bool (*test)(char32_t))
{
    qsizetype length = 0;
    while (i > floor && test(codePointBefore(text, i, &length)) && i - length >= floor)
        i -= length;
    return i;
}

constexpr char16_t separators[] = {u':', u':', u','}; // between the four digit runs

// The end of the time \d+:\d+:\d+,\d+ starting at |i|, or -1.
qsizetype timeEndFrom(QStringView text, qsizetype i)
{
    for (int run = 0; run < 4; ++run) {
        const qsizetype end = runEnd(text, i, isDigit);
        if (end == i)
            return -1;
        if (run == 3)
            return end;
        if (end >= text.size() || text.at(end) != separators[run])
            return -1;
        i = end + 1;
    }
    return -1;
}

// The start of the time \d+:\d+:\d+,\d+ ending at |end|, not below |floor|, or -1.
// Digit runs end at a separator, so each is taken whole; only the first may be cut
// by |floor|, where a match may begin in the middle of a run.
qsizetype timeStartBefore(QStringView text, qsizetype end, qsizetype floor)
{
    for (int run = 3; run >= 0; --run) {
        const qsizetype start = runStart(text, end, floor, isDigit);
        if (start == end)
            return -1;
        if (run == 0)
            return start;
        if (start <= floor || text.at(start - 1) != separators[run - 1])
            return -1;
        end = start - 1;
    }
    return -1;
}

} // namespace

QList<QStringView> startTimes(QStringView text)
{
    QList<QStringView> starts;
    qsizetype matchFrom = 0; // where the previous match ended
    qsizetype arrow = text.indexOf(u"-->");
    while (arrow >= 0) {
        // Only digits, separators and spaces can lie between a match's start and
        // its arrow, so the match belonging to this arrow is the only candidate.
        const qsizetype startEnd = runStart(text, arrow, matchFrom, isSpace);
        const qsizetype start = timeStartBefore(text, startEnd, matchFrom);
        const qsizetype endTime = timeEndFrom(text, runEnd(text, arrow + 3, isSpace));
        if (start >= 0 && endTime >= 0) {
            starts.append(text.mid(start, startEnd - start));
            matchFrom = runEnd(text, endTime, isSpace);
            arrow = text.indexOf(u"-->", matchFrom);
        } else {
            arrow = text.indexOf(u"-->", arrow + 1);
        }
    }
    return starts;
}

} // namespace SrtTimeScan
