/*
 * Corrects punctuation by running rules over the visible text of a line. corrected() gets the
 * chosen rules from rulesOf() and runs them in turn; each rule only reads the text and returns
 * edits (position, length, replacement) in ascending order, which VisibleText::apply() carries
 * into the full text. After a change the visible text is built anew, so each rule works on what
 * the earlier ones left. Most rules find runs of marks with forEachRun() and judge them by the
 * characters on either side.
 */
#include "chinesepunctuation.h"

#include "scriptclass.h"
#include "visibletext.h"

#include <algorithm>
#include <optional>

using Edit = VisibleText::Edit;
using Edits = std::vector<Edit>;
using namespace ScriptClass;

namespace {

// Full-width marks count too, so a run beside "，" is in Chinese text even when no Han touches it.
bool isChineseNeighbour(char32_t c)
{
    return isHanOrKana(c) || isFullWidthPunctuation(c);
}

// The row of |text| that holds |at|: [begin, end).
std::pair<qsizetype, qsizetype> rowAround(QStringView text, qsizetype at)
{
    qsizetype begin = at;
    while (begin > 0 && text.at(begin - 1) != u'\n')
        --begin;
    const qsizetype end = text.indexOf(u'\n', at);
    return {begin, end < 0 ? text.size() : end};
}

// A single Latin letter rules the row out, and so does having neither Han nor kana: digits and
// marks alone are not Chinese.
bool isChineseRow(QStringView row)
{
    bool han = false;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const char32_t c = at(row, i);
        if (isLatinLetter(c))
            return false;
        han = han || isHanOrKana(c);
    }
    return han;
}

// Whether the run [begin, end) of |text| is set in Chinese text.
bool isInChinese(QStringView text, qsizetype begin, qsizetype end)
{
    // One Chinese neighbour is enough. Otherwise the whole row decides: "第1~2集" has only digits
    // beside the mark, but Han and no Latin letter in the row, so the mark counts as Chinese.
    if (isChineseNeighbour(before(text, begin)) || isChineseNeighbour(at(text, end)))
        return true;
    const auto [rowBegin, rowEnd] = rowAround(text, begin);
    return isChineseRow(text.mid(rowBegin, rowEnd - rowBegin));
}

// Each maximal run of characters |inRun| takes, handed to |edit|, which may add
// an edit for it.
template <class InRun, class OnRun> Edits forEachRun(QStringView text, InRun inRun, OnRun onRun)
{
    Edits edits;
    // Tests single UTF-16 units, so |inRun| can only recognise characters that fit in one unit.
    for (qsizetype i = 0; i < text.size();) {
        if (!inRun(text.at(i).unicode())) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && inRun(text.at(end).unicode()))
            ++end;
        onRun(edits, i, end);
        i = end;
    }
    return edits;
}

Edits ellipses(QStringView text)
{
    const auto isDot = [](char16_t c) { return c == u'.' || c == u'。' || c == u'…'; };
    return forEachRun(text, isDot, [&](Edits &edits, qsizetype begin, qsizetype end) {
        const QStringView run = text.mid(begin, end - begin);
        // One "…" is enough, or three dots of either kind; two dots stay as they are. A longer run
        // becomes a single "……", so "好......" gives "好……", and a run that is already right makes
        // no edit.
        const bool ellipsis = run.contains(u'…') || run.size() >= 3;
        if (ellipsis && run != u"……" && isInChinese(text, begin, end))
            edits.push_back({begin, end - begin, QStringLiteral("……")});
    });
}

// Each run of |marks| in Chinese text (|where| says) that is not |wanted| becomes it.
template <class Where>
void markRunsOf(QStringView text, QStringView marks, const QString &wanted, Where where,
                Edits &edits)
{
    const auto isMark = [&](char16_t c) { return marks.contains(QChar(c)); };
    // A run of any length is replaced as a whole: both "—" and "———" become "——".
    const Edits found = forEachRun(text, isMark, [&](Edits &runs, qsizetype begin, qsizetype end) {
        if (text.mid(begin, end - begin) != wanted && where(begin, end))
            runs.push_back({begin, end - begin, wanted});
    });
    edits.insert(edits.end(), found.begin(), found.end());
}

// Runs of dashes become ——, of middle dots · and of swung dashes ～.
Edits markRuns(QStringView text)
{
    Edits edits;
    const auto inChinese = [&](qsizetype begin, qsizetype end) {
        return isInChinese(text, begin, end);
    };
    // Only between Han: Japanese writes ・ between kana.
    const auto betweenHan = [&](qsizetype begin, qsizetype end) {
        return isHan(before(text, begin)) && isHan(at(text, end));
    };
    markRunsOf(text, u"—―", QStringLiteral("——"), inChinese, edits);
    markRunsOf(text, u"·・•‧", QStringLiteral("·"), betweenHan, edits);
    markRunsOf(text, u"～〜~", QStringLiteral("～"), inChinese, edits);
    // Each call above starts again from the beginning of the text, so the joined list has to be
    // put in order.
    std::sort(edits.begin(), edits.end(),
              [](const Edit &a, const Edit &b) { return a.position < b.position; });
    return edits;
}

char16_t fullWidthOf(char16_t c)
{
    switch (c) {
    case u',':
        return u'，';
    case u'.':
        return u'。';
    case u'?':
        return u'？';
    case u'!':
        return u'！';
    case u':':
        return u'：';
    case u';':
        return u'；';
    case u'(':
        return u'（';
    case u')':
        return u'）';
    default:
        return c;
    }
}

// A run of , . ? ! : ; touching Han (or kana) on either side. A run with two dots
// is an ellipsis, and "3.5" or "1,000" touch no Han.
void fullWidthMarks(QStringView text, Edits &edits)
{
    const auto isMark = [](char16_t c) { return QStringView(u",.?!:;").contains(QChar(c)); };
    const Edits runs = forEachRun(text, isMark, [&](Edits &found, qsizetype begin, qsizetype end) {
        const QStringView run = text.mid(begin, end - begin);
        // Dots are counted over the whole run, so "?.." is passed over as well.
        if (run.count(u'.') >= 2)
            return;
        // Stricter than isInChinese(): a Chinese row is not enough, the run itself must touch Han
        // or kana. One side will do, and then every mark of the run is widened: "什么?!" gives
        // "什么？！".
        if (!isHanOrKana(before(text, begin)) && !isHanOrKana(at(text, end)))
            return;
        QString wide;
        for (QChar c : run)
            wide.append(QChar(fullWidthOf(c.unicode())));
        found.push_back({begin, end - begin, wide});
    });
    edits.insert(edits.end(), runs.begin(), runs.end());
}

// ( ) in pairs within a row: both become full-width when Han touches either one,
// inside or out; an unpaired one when Han touches it.
void fullWidthParentheses(QStringView text, Edits &edits)
{
    // |open| is a stack, so a ")" pairs with the nearest "(" before it and nested pairs come out
    // right.
    std::vector<qsizetype> open;
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
    std::vector<qsizetype> single;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            // What is still open at a row's end is unpaired; without this a pair could reach
            // across rows.
            single.insert(single.end(), open.begin(), open.end());
            open.clear();
        } else if (c == u'(') {
            open.push_back(i);
        } else if (c == u')') {
            if (open.empty()) {
                single.push_back(i);
            } else {
                pairs.push_back({open.back(), i});
                open.pop_back();
            }
        }
    }
    single.insert(single.end(), open.begin(), open.end());
    // Looks at the characters on both sides of the parenthesis. In "他(笑)" both become full-width;
    // in "(OK) 好" neither touches Han, because a blank stands between, and both stay.
    const auto touchesHan = [&](qsizetype i) {
        return isHanOrKana(before(text, i)) || isHanOrKana(at(text, i + 1));
    };
    for (const auto &[left, right] : pairs) {
        if (touchesHan(left) || touchesHan(right)) {
            edits.push_back({left, 1, QStringLiteral("（")});
            edits.push_back({right, 1, QStringLiteral("）")});
        }
    }
    for (qsizetype i : single) {
        if (touchesHan(i))
            edits.push_back({i, 1, QString(QChar(fullWidthOf(text.at(i).unicode())))});
    }
}

Edits fullWidth(QStringView text)
{
    Edits edits;
    fullWidthMarks(text, edits);
    fullWidthParentheses(text, edits);
    // Marks are collected before parentheses, and pairs in the order they close, so positions are
    // not ascending until sorted.
    std::sort(edits.begin(), edits.end(),
              [](const Edit &a, const Edit &b) { return a.position < b.position; });
    return edits;
}

Edits curlyQuotes(QStringView text)
{
    Edits edits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView corners(u"「」『』");
        // The index in |corners| picks the replacement at the same place in the second string: "『"
        // is at 2 and becomes "‘". Neighbours and script are not looked at.
        const qsizetype kind = corners.indexOf(text.at(i));
        if (kind >= 0)
            edits.push_back({i, 1, QString(QChar(u"“”‘’"[kind]))});
    }
    return edits;
}

// “” become 「」 and paired ‘’ become 『』 in rows with Han; a ’ that closes no ‘
// is an apostrophe and stays.
Edits cornerQuotes(QStringView text)
{
    Edits edits;
    qsizetype rowBegin = 0;
    // <= lets an empty last row through; the step past |rowEnd| then ends the loop.
    while (rowBegin <= text.size()) {
        qsizetype rowEnd = text.indexOf(u'\n', rowBegin);
        if (rowEnd < 0)
            rowEnd = text.size();
        const QStringView row = text.mid(rowBegin, rowEnd - rowBegin);
        const bool han =
            std::any_of(row.begin(), row.end(), [](QChar c) { return isHanOrKana(c.unicode()); });
        // Begins empty for each row, so a "‘" never pairs with a "’" in a later row.
        std::vector<qsizetype> openSingle;
        for (qsizetype i = rowBegin; han && i < rowEnd; ++i) {
            const QChar c = text.at(i);
            if (c == u'“')
                edits.push_back({i, 1, QStringLiteral("「")});
            else if (c == u'”')
                edits.push_back({i, 1, QStringLiteral("」")});
            else if (c == u'‘')
                openSingle.push_back(i);
            else if (c == u'’' && !openSingle.empty()) {
                // The opening quote is edited only once its partner is found, so an unpaired "‘"
                // stays. Its edit may therefore come after edits further on, hence the sort below.
                edits.push_back({openSingle.back(), 1, QStringLiteral("『")});
                edits.push_back({i, 1, QStringLiteral("』")});
                openSingle.pop_back();
            }
        }
        rowBegin = rowEnd + 1;
    }
    std::sort(edits.begin(), edits.end(),
              [](const Edit &a, const Edit &b) { return a.position < b.position; });
    return edits;
}

Edits blanksBesideFullWidth(QStringView text)
{
    return forEachRun(text, isBlank, [&](Edits &edits, qsizetype begin, qsizetype end) {
        const char32_t left = before(text, begin);
        const char32_t right = at(text, end);
        // One side must be a full-width mark and the other Chinese: "你好， 世界" loses its blank, "你好，
        // OK" keeps it.
        if ((isChineseNeighbour(left) && isFullWidthPunctuation(right)) ||
            (isFullWidthPunctuation(left) && isChineseNeighbour(right)))
            edits.push_back({begin, end - begin, {}});
    });
}

bool isLatinOrDigit(char32_t c)
{
    return isLatinLetter(c) || isAsciiDigit(c);
}

// Takes Han only, so kana beside Latin letters or digits neither gains nor loses spaces.
bool isHanLatinPair(char32_t left, char32_t right)
{
    return (isHan(left) && isLatinOrDigit(right)) || (isLatinOrDigit(left) && isHan(right));
}

Edits latinSpacesAdded(QStringView text)
{
    Edits edits;
    for (qsizetype i = 1; i < text.size(); ++i) {
        // An edit of length 0 inserts. "用iPhone拍" gets spaces at 1 and 7 and becomes "用 iPhone 拍".
        // The low surrogate test keeps a space from landing inside a surrogate pair.
        if (!text.at(i).isLowSurrogate() && isHanLatinPair(before(text, i), at(text, i)))
            edits.push_back({i, 0, QStringLiteral(" ")});
    }
    return edits;
}

Edits latinSpacesRemoved(QStringView text)
{
    const auto isSpace = [](char16_t c) { return c == u' '; };
    return forEachRun(text, isSpace, [&](Edits &edits, qsizetype begin, qsizetype end) {
        if (isHanLatinPair(before(text, begin), at(text, end)))
            edits.push_back({begin, end - begin, {}});
    });
}

// ，。、；： before each row's end (blanks after them aside). Three or more 。 are an
// ellipsis written so, and stay for the ellipsis rule.
Edits rowFinalMarks(QStringView text)
{
    Edits edits;
    qsizetype rowEnd = text.size();
    while (rowEnd >= 0) {
        // At 0 the search would start from -1, which Qt takes as the last character, and would
        // find a break further on.
        const qsizetype rowBegin = rowEnd == 0 ? 0 : text.lastIndexOf(u'\n', rowEnd - 1) + 1;
        qsizetype end = rowEnd;
        while (end > rowBegin && isBlank(text.at(end - 1).unicode()))
            --end;
        qsizetype begin = end;
        while (begin > rowBegin && QStringView(u"，。、；：").contains(text.at(begin - 1)))
            --begin;
        // The edit covers the marks only; blanks after them stay.
        if (begin < end && text.mid(begin, end - begin).count(u'。') < 3)
            edits.push_back({begin, end - begin, {}});
        rowEnd = rowBegin - 1;
    }
    // Rows were walked from last to first, so reversing gives ascending positions.
    std::reverse(edits.begin(), edits.end());
    return edits;
}

using Rule = Edits (*)(QStringView);

std::vector<Rule> rulesOf(const PunctuationSettings &settings)
{
    using Spacing = PunctuationSettings::LatinSpacing;
    using Quotes = PunctuationSettings::QuoteStyle;
    // The order matters. Ellipses go first, while their dots are still dots. Widening comes before
    // the blank rule, so "你好, 世界" becomes "你好， 世界" and then "你好，世界". Row-final marks go last, so
    // that a "." widened to "。" at a row's end is dropped too.
    std::vector<Rule> rules;
    if (settings.ellipsis)
        rules.push_back(ellipses);
    if (settings.markRuns)
        rules.push_back(markRuns);
    if (settings.fullWidthBesideHan)
        rules.push_back(fullWidth);
    if (settings.quoteStyle == Quotes::Curly)
        rules.push_back(curlyQuotes);
    if (settings.quoteStyle == Quotes::Corner)
        rules.push_back(cornerQuotes);
    if (settings.noBlankBesideFullWidth)
        rules.push_back(blanksBesideFullWidth);
    if (settings.latinSpacing == Spacing::Add)
        rules.push_back(latinSpacesAdded);
    if (settings.latinSpacing == Spacing::Remove)
        rules.push_back(latinSpacesRemoved);
    if (settings.dropRowFinal)
        rules.push_back(rowFinalMarks);
    return rules;
}

// Text no rule acts on: every one needs Han or a full-width mark. Spares the
// rules the lines of a file in another language.
bool isPlainAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

namespace ChinesePunctuation {

QString corrected(const QString &text, const PunctuationSettings &settings)
{
    if (isPlainAscii(text))
        return text;
    QString current = text;
    std::optional<VisibleText> visible;
    for (Rule rule : rulesOf(settings)) {
        // Built only when a rule needs it and kept while rules change nothing.
        if (!visible)
            visible.emplace(current);
        const Edits edits = rule(visible->visible());
        if (edits.empty())
            continue;
        QString next = visible->apply(current, edits);
        if (next != current) {
            current = std::move(next);
            // The positions in |visible| belong to the text before the edits, so it must be
            // rebuilt before the next rule.
            visible.reset();
        }
    }
    return current == text ? text : current;
}

} // namespace ChinesePunctuation
