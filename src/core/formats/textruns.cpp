/*
 * Turns one line's text in ASS, SRT or WebVTT markup into styled runs, plain rows or a tag count.
 * SRT and WebVTT tags become override blocks first, so one reader, styledRuns, serves the three.
 * It alternates between text outside braces, which adds characters and breaks to a RunBuilder, and
 * blocks inside braces, which change the look of the builder's last run. One builder serves the
 * whole text, so styles and drawing mode carry across blocks and rows, and the pieces must reach
 * it in text order.
 */
#include "textruns.h"

#include "srttags.h"
#include "vtttags.h"

namespace {

// The number after a tag's name: "1" of "\i1", "700" of "\b700"; nothing when none.
std::optional<int> numberAt(QStringView tag, qsizetype from)
{
    // Only digits are taken, so "\i-1" has no number, and callers use that empty result to tell
    // "\a6" from "\alpha". Digits too many for an int give 0.
    qsizetype end = from;
    while (end < tag.size() && tag.at(end).isDigit())
        ++end;
    if (end == from)
        return std::nullopt;
    return tag.sliced(from, end - from).toInt();
}

// "&HBBGGRR&" (any of its parts optional) as "#RRGGBB"; empty when unreadable.
QString htmlColourOf(QStringView value)
{
    QStringView hex = value;
    while (!hex.isEmpty() && (hex.front() == u'&' || hex.front() == u'H' || hex.front() == u'h'))
        hex = hex.sliced(1);
    while (!hex.isEmpty() && hex.back() == u'&')
        hex.chop(1);
    bool ok = false;
    // The low byte is red: "&HFF8000&" reads as 0xFF8000 and gives "#0080FF". With eight digits
    // the top byte is dropped by the masks below; no digits at all fail the conversion.
    const uint bgr = hex.toUInt(&ok, 16);
    if (!ok || hex.size() > 8)
        return {};
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xff, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xff, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xff, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Legacy \a numbers bottom 1-3, top 5-7, middle 9-11 as \an's keypad.
int keypadOfLegacy(int a)
{
    // Each row of three starts four numbers after the last: 6 is column 2 of row 2, so 8 on the
    // keypad; 9 is column 1 of row 1, so 4; 2 stays 2.
    const int column = (a - 1) % 4 + 1;
    const int row = a >= 9 ? 1 : (a >= 5 ? 2 : 0);
    return column + row * 3;
}

// The last run in the result is the open one: text is appended to it, and a tag changes it in
// place until it holds text, after which a copy is opened.
class RunBuilder
{
public:
    StyledText result;
    // In \p1 and on, the text is a drawing's commands, no text to show.
    bool drawing = false;

    // Takes one tag without its backslash. Many names share a first letter, so the tests also look
    // at what follows it: "\bord" is not "\b", "\pos" is not "\p". A tag that matches no branch is
    // still counted but changes no run.
    void applyTag(QStringView tag)
    {
        ++result.tags;
        const auto switchOf = [&](qsizetype at) { return numberAt(tag, at).value_or(0) != 0; };
        if (tag.startsWith(u"an") && numberAt(tag, 2)) {
            // The first alignment tag in the text wins; later ones are only counted.
            if (!result.alignment)
                result.alignment = *numberAt(tag, 2);
        } else if (tag.startsWith(u'a') && numberAt(tag, 1)) {
            if (!result.alignment)
                result.alignment = keypadOfLegacy(*numberAt(tag, 1));
        } else if (tag.startsWith(u'k') || tag.startsWith(u'K')) {
            // The number follows one letter in "\k50" and two in "\kf50" or "\ko50".
            const qsizetype digits = tag.size() > 1 && tag.at(1).isLetter() ? 2 : 1;
            if (const std::optional<int> cs = numberAt(tag, digits))
                startRun().karaokeCs = *cs;
        } else if (tag.startsWith(u"1c") || (tag.startsWith(u'c') && !tag.startsWith(u"clip"))) {
            // A bare "\c" gives an empty colour, which is back to the style's.
            const QString colour = htmlColourOf(tag.sliced(tag.startsWith(u'1') ? 2 : 1));
            startRun().colour = colour;
        } else if (tag == u"r" || (tag.startsWith(u'r') && !tag.startsWith(u"rnd"))) {
            TextRun &run = startRun();
            // A reset clears the look only; the run's karaoke length stays.
            run.italic = run.bold = run.underline = false;
            run.colour.clear();
        } else if (tag.startsWith(u'p') && (tag.size() == 1 || tag.at(1).isDigit())) {
            drawing = numberAt(tag, 1).value_or(0) > 0;
        } else if (tag.startsWith(u'i') && (tag.size() == 1 || tag.at(1).isDigit())) {
            startRun().italic = switchOf(1);
        } else if (tag.startsWith(u'b') && (tag.size() == 1 || tag.at(1).isDigit())) {
            const int weight = numberAt(tag, 1).value_or(0);
            // The number is a switch or a font weight: 1 and 700 are bold, 0 and 400 are not.
            startRun().bold = weight == 1 || weight >= 600;
        } else if (tag.startsWith(u'u') && (tag.size() == 1 || tag.at(1).isDigit())) {
            startRun().underline = switchOf(1);
        }
    }

    void addText(QStringView text)
    {
        if (text.isEmpty() || drawing)
            return;
        current().text += text;
    }

    void addBreak()
    {
        // The new row keeps the look of the row before, but a karaoke length belongs to one run
        // and is not carried over.
        TextRun next = current();
        next.text.clear();
        next.karaokeCs.reset();
        next.breakBefore = true;
        result.runs.append(next);
    }

private:
    // The reference holds only until the next append to the runs.
    TextRun &current()
    {
        if (result.runs.isEmpty())
            result.runs.append(TextRun{});
        return result.runs.last();
    }

    // A run for the tags that follow; the current one while it holds no text yet.
    TextRun &startRun()
    {
        TextRun &last = current();
        if (last.text.isEmpty())
            return last;
        // Copied before the append, which may move the list's storage and leave the reference
        // dangling.
        TextRun next = last;
        next.text.clear();
        next.breakBefore = false;
        next.karaokeCs.reset();
        result.runs.append(next);
        return result.runs.last();
    }
};

void readBlock(QStringView block, RunBuilder &builder)
{
    qsizetype at = block.indexOf(u'\\');
    if (at < 0) {
        ++builder.result.tags; // a comment in braces
        return;
    }
    while (at >= 0) {
        qsizetype next = block.indexOf(u'\\', at + 1);
        // A \t(…) holds tags of its own: the parenthesis is one tag.
        if (block.sliced(at + 1).startsWith(u"t(")) {
            // The search resumes after the parenthesis, so animated tags do not restyle the run;
            // without a closing one, the rest of the block is one tag.
            const qsizetype close = block.indexOf(u')', at);
            next = close < 0 ? -1 : block.indexOf(u'\\', close);
        }
        const QStringView tag = block.sliced(at + 1, (next < 0 ? block.size() : next) - at - 1);
        builder.applyTag(tag.trimmed());
        at = next;
    }
}

void readPlainPart(QStringView text, RunBuilder &builder)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash before any character other than N, n or h stays in the text as written.
        const bool escape = c == u'\\' && i + 1 < text.size();
        const QChar e = escape ? text.at(i + 1) : QChar();
        if (c == u'\r' || c == u'\n' || (escape && e == u'N')) {
            builder.addText(text.sliced(from, i - from));
            builder.addBreak();
            // CR LF and "\N" are two characters for one break, so the second is skipped.
            if ((c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') || escape)
                ++i;
            from = i + 1;
        } else if (escape && (e == u'n' || e == u'h')) {
            builder.addText(text.sliced(from, i - from));
            builder.addText(e == u'n' ? u" " : u"\u00a0");
            ++i;
            from = i + 1;
        }
    }
    builder.addText(text.sliced(from));
}

} // namespace

StyledText styledRuns(QStringView assText)
{
    // Most lines hold no tag: one run a row.
    if (!assText.contains(u'{') && !assText.contains(u'\\')) {
        StyledText plain;
        bool first = true;
        for (QStringView row : textRows(assText)) {
            plain.runs.append(TextRun{row.toString()});
            plain.runs.last().breakBefore = !first;
            first = false;
        }
        return plain;
    }
    RunBuilder builder;
    qsizetype at = 0;
    while (at < assText.size()) {
        const qsizetype open = assText.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : assText.indexOf(u'}', open);
        // A brace that is never closed is ordinary text, brace included.
        if (close < 0) {
            readPlainPart(assText.sliced(at), builder);
            break;
        }
        readPlainPart(assText.sliced(at, open - at), builder);
        readBlock(assText.sliced(open + 1, close - open - 1), builder);
        at = close + 1;
    }
    // Text made up only of blocks that open no run still yields one empty run, as empty text does
    // above.
    if (builder.result.runs.isEmpty())
        builder.result.runs.append(TextRun{});
    return builder.result;
}

QString assMarkupOf(const QString &text, TextMarkup markup)
{
    switch (markup) {
    case TextMarkup::Srt:
        return text.contains(u'<') ? SrtTags::toOverrideBlocks(text) : text;
    case TextMarkup::WebVtt:
        return VttTags::toOverrideBlocks(text);
    case TextMarkup::Ass:
        break;
    }
    return text;
}

namespace {

// The tags written "<…>" in SRT or WebVTT markup.
int angleTagCount(QStringView text)
{
    int count = 0;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', open + 1)) {
        const qsizetype close = text.indexOf(u'>', open);
        if (close < 0)
            break;
        const QStringView inside = text.sliced(open + 1, close - open - 1);
        // In "a < b <i>" the first "<" reaches past the second, so only "<i>" counts; "<>" does
        // not count either.
        if (!inside.isEmpty() && !inside.contains(u'<'))
            ++count;
    }
    return count;
}

} // namespace

int tagCount(const QString &text, TextMarkup markup)
{
    // Counted on the text as written, not as converted, so an angle tag is not counted again as an
    // override block.
    int count = text.contains(u'{') ? styledRuns(text).tags : 0;
    if (markup != TextMarkup::Ass && text.contains(u'<'))
        count += angleTagCount(text);
    return count;
}

QString plainTextOf(const StyledText &styled)
{
    QString plain;
    for (const TextRun &run : styled.runs) {
        if (run.breakBefore)
            plain += u'\n';
        plain += run.text;
    }
    return plain;
}

QString plainTextOf(const QString &text, TextMarkup markup, int *removed)
{
    const StyledText styled = styledRuns(assMarkupOf(text, markup));
    QString plain;
    for (const TextRun &run : styled.runs) {
        if (run.breakBefore)
            plain += u'\n';
        plain += run.text;
    }
    if (removed)
        *removed += tagCount(text, markup);
    return plain;
}

QList<QStringView> textRows(QStringView text)
{
    // The rows are views into the given text, which must outlive them. "a\r\n\nb" gives "a", ""
    // and "b"; a break at the end gives a last empty row, and empty text gives one row.
    QList<QStringView> rows;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\r' && text.at(i) != u'\n')
            continue;
        rows.append(text.sliced(from, i - from));
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        from = i + 1;
    }
    rows.append(text.sliced(from));
    return rows;
}
