#pragma once

#include "model/subtitledata.h"

#include <QString>

#include <unicode/regex.h>
#include <unicode/unistr.h>

// The SRT reader done literally with ICU's regular expressions, the engine
// behind NSRegularExpression: the reference the fast scanner of SrtFormat::parseSRT
// is compared with. QRegularExpression (PCRE2) would not do: even with Unicode
// properties its \s also takes U+180E, which ICU's does not.
inline LineList referenceParseSRT(const QString &input)
{
    QString text = input;
    text.replace(QStringLiteral("\n\n"), QStringLiteral("\r\n\r\n"));
    text.append(QStringLiteral("\r\n\r\n"));

    static const icu::UnicodeString pattern(
        u"(\\d{2}:\\d{2}:\\d{2}[,.]\\d{3})\\s*-->\\s*(\\d{2}:\\d{2}:\\d{2}[,.]\\d{3})\\s*([\\s\\S]*"
        u"?)\\r\\n\\r\\n");
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(pattern, 0, status);
    const icu::UnicodeString subject(false, reinterpret_cast<const char16_t *>(text.utf16()),
                                     int32_t(text.size()));
    matcher.reset(subject);

    const auto group = [&](int n) {
        UErrorCode groupStatus = U_ZERO_ERROR;
        const int32_t start = matcher.start(n, groupStatus);
        const int32_t end = matcher.end(n, groupStatus);
        // Trimming Unicode's White_Space, which is what QChar::isSpace tests.
        return text.mid(start, end - start).trimmed();
    };

    LineList lines;
    int counter = 0;
    while (matcher.find(status) && U_SUCCESS(status)) {
        SubtitleModel line;
        line.setIndex(QString::number(++counter));
        line.setFromTime(group(1));
        line.setToTime(group(2));
        QString subtitle = group(3);
        if (subtitle.isNull())
            subtitle = QStringLiteral("");
        line.setSubtitleString(subtitle);
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QStringLiteral(""));
        lines.append(line);
    }
    return lines;
}
