/*
 * Finds and replaces text in one chosen field of the subtitle lines. A TextPattern compiles the
 * options once, the expression first and then the replacement, and does the matching within one
 * value. findNext(), findPrevious() and replaceAll() walk a scope of row numbers, fetch the
 * field's value and hand it to the pattern. The lines are never changed here: replacing returns
 * new texts for the caller to apply. An invalid or empty pattern finds nothing.
 */
#include "findreplace.h"

#include <algorithm>

namespace FindReplace {

namespace {

// A word's edges as lookarounds rather than \b, so that a find text that begins
// or ends with a non-word character still only matches away from words.
const QString wordStart = QStringLiteral("(?<!\\w)(?:");
// Closes the group opened in wordStart. Without that group, an alternation such as "a|b" would
// have the first lookaround bound to "a" and the second to "b".
const QString wordEnd = QStringLiteral(")(?!\\w)");

QString fieldValue(const SubtitleModel &line, Field field)
{
    switch (field) {
    case Field::Text:
        return line.SubtitleString();
    case Field::Actor:
        return line.actor();
    case Field::Style:
        return line.StyleName();
    case Field::Effect:
        return line.CurrentScroll();
    }
    return {};
}

// Fills in the position within one value; the row stays -1 and wrapped false until findNext() or
// findPrevious() sets them.
FieldMatch fieldMatch(const QRegularExpressionMatch &match)
{
    return {-1, match.capturedStart(), match.capturedLength(), false};
}

// ASCII digits alone count, so a "$" before a digit of another script stays literal.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// Names the property that a field's new text has to be set on, the counterpart of fieldValue(),
// which reads it. The two must agree on the pairs.
SubtitleModel::Property propertyOf(Field field)
{
    switch (field) {
    case Field::Text:
        break;
    case Field::Actor:
        return SubtitleModel::Property::Actor;
    case Field::Style:
        return SubtitleModel::Property::StyleName;
    case Field::Effect:
        return SubtitleModel::Property::CurrentScroll;
    }
    return SubtitleModel::Property::SubtitleString;
}

// Unicode properties make \w cover letters beyond ASCII, which the whole-word lookarounds depend
// on. On failure the constructor leaves an error text and no replacement pieces, so the matching
// methods test isValid() first.
TextPattern::TextPattern(const FindOptions &options) : m_options(options)
{
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    // The typed expression is checked alone: wrapped for whole words, a stray ")"
    // could close the wrapping group and pass.
    const QString typed =
        options.regularExpression ? options.findText : QRegularExpression::escape(options.findText);
    m_expression = QRegularExpression(typed, flags);
    if (!m_expression.isValid()) {
        // The offset counts from 0, while the message counts characters from 1.
        m_error = QStringLiteral("正则表达式有误：%1（第 %2 个字符）")
                      .arg(m_expression.errorString())
                      .arg(m_expression.patternErrorOffset() + 1);
        return;
    }
    // "cat" becomes "(?<!\w)(?:cat)(?!\w)". The added groups do not capture, so the user's group
    // numbers stay the same.
    if (options.wholeWord)
        m_expression.setPattern(wordStart + typed + wordEnd);
    m_expression.optimize();
    // Runs last because it asks the compiled expression for its groups.
    parseReplacement();
}

// Splits the replacement text into pieces, each a literal followed by an optional group, so that
// expanding a match is a plain walk. With one group, "a$1b" gives {"a", group 1} and {"b", no
// group}.
void TextPattern::parseReplacement()
{
    const QString &text = m_options.replaceText;
    if (!m_options.regularExpression) {
        // For a plain search the text is a single literal piece, and "$" has no special meaning.
        m_replacement.push_back({text, -1, {}});
        return;
    }
    // Backslashes stay as typed: ASS tags such as \1c and \N are replacement text,
    // not capture references or escapes.
    const int groups = m_expression.captureCount();
    const QStringList names = m_expression.namedCaptureGroups();
    QString literal;
    // Ends the current piece: the literal gathered so far goes in front of the group, and
    // gathering starts afresh.
    const auto flush = [&](int group, const QString &name = {}) {
        m_replacement.push_back({literal, group, name});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        // A "$" at the very end has a null next character and is kept as typed.
        if (c != u'$' || next.isNull()) {
            literal += c;
        } else if (next == u'$') {
            literal += u'$';
            ++i;
        } else if (next == u'{') {
            const qsizetype close = text.indexOf(u'}', i + 2);
            // Without a closing brace the name stays empty, fails both tests below, and the "$" is
            // kept as a literal.
            const QString name = close < 0 ? QString() : text.mid(i + 2, close - i - 2);
            bool numeric = false;
            const int number = name.toInt(&numeric);
            // Numbers are tried before names. The braces also separate a group from a digit after
            // it: "${1}0" is group 1 followed by "0".
            if (numeric && number >= 0 && number <= groups) {
                flush(number);
                // Moves onto the closing brace; the loop's own increment then steps past it.
                i = close;
            } else if (!name.isEmpty() && names.contains(name)) {
                flush(-1, name);
                i = close;
            } else {
                // Just the "$" is taken here; the brace and what follows go through the loop as
                // ordinary characters.
                literal += c;
            }
        } else if (isDigit(next)) {
            int number = next.digitValue();
            qsizetype used = 1;
            if (i + 2 < text.size() && isDigit(text.at(i + 2))) {
                const int twoDigits = number * 10 + text.at(i + 2).digitValue();
                // Two digits are used when such a group exists: with 12 groups "$12" is group 12,
                // with 3 groups it is group 1 followed by a literal "2".
                if (twoDigits <= groups) {
                    number = twoDigits;
                    used = 2;
                }
            }
            // "$0" passes as well and stands for the whole match.
            if (number <= groups) {
                flush(number);
                i += used;
            } else {
                literal += c; // no such group: "$7" stays as typed
            }
        } else {
            literal += c;
        }
    }
    // Keeps the text after the last group. An empty replacement still yields one empty piece, so a
    // parsed replacement has at least one.
    if (!literal.isEmpty() || m_replacement.empty())
        flush(-1);
}

// Appends the replacement for one match to result. A group that took no part in the match adds
// nothing.
void TextPattern::appendExpanded(const QRegularExpressionMatch &match, QString &result) const
{
    for (const Piece &piece : m_replacement) {
        result += piece.literal;
        if (piece.group >= 0)
            result += match.capturedView(piece.group);
        else if (!piece.name.isEmpty())
            result += match.capturedView(piece.name);
    }
}

// Searches from an offset within the whole value instead of a cut-off copy, so that lookbehinds,
// including the whole-word one, still see the characters before it. An offset equal to the length
// is allowed, since an empty match can stand at the end.
std::optional<FieldMatch> TextPattern::firstFrom(const QString &value, qsizetype from) const
{
    if (!isValid() || isEmpty() || from > value.size())
        return std::nullopt;
    const QRegularExpressionMatch match = m_expression.match(value, from);
    if (!match.hasMatch())
        return std::nullopt;
    return fieldMatch(match);
}

// Expressions match forwards, so this walks the matches from the start and keeps the last one that
// begins before the limit. For "aa" in "aaaa" the matches start at 0 and 2; with before = 2 the
// result is the one at 0. A match may reach past the limit as long as it starts before it.
std::optional<FieldMatch> TextPattern::lastBefore(const QString &value, qsizetype before) const
{
    if (!isValid() || isEmpty())
        return std::nullopt;
    std::optional<FieldMatch> last;
    QRegularExpressionMatchIterator matches = m_expression.globalMatch(value);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() >= before)
            break;
        last = fieldMatch(match);
    }
    return last;
}

// Tells whether a match begins exactly at start; the anchor option prevents the search from moving
// on to a later one.
std::optional<FieldMatch> TextPattern::at(const QString &value, qsizetype start) const
{
    if (!isValid() || isEmpty() || start < 0 || start > value.size())
        return std::nullopt;
    const QRegularExpressionMatch match =
        m_expression.match(value, start, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return std::nullopt;
    return fieldMatch(match);
}

// Matches again at the recorded place, because a FieldMatch carries no captured groups and the
// replacement may need them.
std::optional<QString> TextPattern::replacedAt(const QString &value, const FieldMatch &where) const
{
    if (!isValid() || isEmpty() || where.start < 0 || where.start > value.size())
        return std::nullopt;
    const QRegularExpressionMatch match =
        m_expression.match(value, where.start, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption);
    // A different length means that the value or pattern no longer fits the recorded match, so
    // nothing is replaced.
    if (!match.hasMatch() || match.capturedLength() != where.length)
        return std::nullopt;
    QString result = value.left(where.start);
    appendExpanded(match, result);
    result += QStringView(value).mid(where.start + where.length);
    return result;
}

// Replaces the matches found in the original value; inserted text is not searched again. Replacing
// "a" by "aa" in "aba" gives "aabaa" and a count of 2.
QString TextPattern::replacedAll(const QString &value, int *count) const
{
    *count = 0;
    if (!isValid() || isEmpty())
        return value;
    QRegularExpressionMatchIterator matches = m_expression.globalMatch(value);
    if (!matches.hasNext())
        return value;
    QString result;
    result.reserve(value.size() + 16);
    // The end of the part of value already dealt with; the text between it and the next match is
    // copied unchanged.
    qsizetype copied = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(value).mid(copied, match.capturedStart() - copied);
        appendExpanded(match, result);
        copied = match.capturedEnd();
        ++*count;
    }
    // Adds what follows the last match.
    result += QStringView(value).mid(copied);
    return result;
}

// Builds the scope that covers the whole list, 0 to count - 1 in ascending order as the find
// functions need it. A negative count gives an empty scope.
std::vector<int> allRows(int count)
{
    std::vector<int> rows(size_t(std::max(0, count)));
    for (int row = 0; row < count; ++row)
        rows[size_t(row)] = row;
    return rows;
}

// Searches forwards from a position and goes round at the end of the scope. The scope must be
// sorted in ascending order, as the binary search relies on it. The position matters only if
// fromRow itself is in the scope.
std::optional<FieldMatch> findNext(const LineList &lines, const std::vector<int> &scope,
                                   const TextPattern &pattern, int fromRow, qsizetype fromPosition)
{
    if (scope.empty() || !pattern.isValid() || pattern.isEmpty())
        return std::nullopt;
    const Field field = pattern.options().field;
    // Finds fromRow or the next scope row after it: in {2, 5, 9}, row 6 starts at 9. Past the last
    // entry, the modulo below starts at the first one and the match counts as wrapped.
    const auto startAt = std::lower_bound(scope.begin(), scope.end(), fromRow);
    const bool inScope = startAt != scope.end() && *startAt == fromRow;
    const size_t first = size_t(startAt - scope.begin());
    // The starting row is visited twice: from the position on, and at the very end
    // (after going round) for what lies before the position.
    for (size_t step = 0; step <= scope.size(); ++step) {
        const bool wrapped = first + step >= scope.size();
        const int row = scope[(first + step) % scope.size()];
        // The scope may name rows that the list does not have; they are skipped.
        if (row < 0 || row >= lines.size())
            continue;
        const QString value = fieldValue(lines.at(row), field);
        const bool fromHere = step == 0 && inScope;
        // The last round reads the starting row from 0 again, so a match that is the sole one in
        // the scope is found once more, marked as wrapped.
        std::optional<FieldMatch> match = pattern.firstFrom(value, fromHere ? fromPosition : 0);
        if (match) {
            match->row = row;
            match->wrapped = wrapped;
            return match;
        }
    }
    return std::nullopt;
}

// The mirror of findNext(): backwards through the same kind of sorted scope, taking the last match
// in a row that starts before the limit. A negative fromRow means to start from the end of the
// list.
std::optional<FieldMatch> findPrevious(const LineList &lines, const std::vector<int> &scope,
                                       const TextPattern &pattern, int fromRow, qsizetype before)
{
    if (scope.empty() || !pattern.isValid() || pattern.isEmpty())
        return std::nullopt;
    const Field field = pattern.options().field;
    // One past the last valid row, so the search starts at the last scope row within the list and
    // its whole text counts.
    if (fromRow < 0)
        fromRow = lines.size();
    // The last scope row at or before fromRow.
    const auto after = std::upper_bound(scope.begin(), scope.end(), fromRow);
    const bool hasStart = after != scope.begin();
    const size_t count = scope.size();
    // With no scope row at or before fromRow, the search starts at the last one, which already
    // counts as wrapped.
    const size_t first = hasStart ? size_t(after - scope.begin()) - 1 : count - 1;
    const bool inScope = hasStart && scope[first] == fromRow;
    for (size_t step = 0; step <= count; ++step) {
        const bool wrapped = !hasStart || step > first;
        // Adding count before subtracting keeps the unsigned index from going below zero: with
        // first 0, count 3 and step 1 it gives 2, the last entry.
        const int row = scope[(first + count - step % count) % count];
        if (row < 0 || row >= lines.size())
            continue;
        const QString value = fieldValue(lines.at(row), field);
        const bool fromHere = step == 0 && inScope;
        // Starts are compared with "before" strictly, so size + 1 lets an empty match at the very
        // end of the text count too.
        std::optional<FieldMatch> match =
            pattern.lastBefore(value, fromHere ? before : value.size() + 1);
        if (match) {
            match->row = row;
            match->wrapped = wrapped;
            return match;
        }
    }
    return std::nullopt;
}

// Collects the new text of the rows that have a match, in scope order, together with the total
// number of replacements. The scope need not be sorted here, but a row listed twice would be
// counted twice.
ReplaceAllResult replaceAll(const LineList &lines, const std::vector<int> &scope,
                            const TextPattern &pattern)
{
    ReplaceAllResult result;
    if (!pattern.isValid() || pattern.isEmpty())
        return result;
    const Field field = pattern.options().field;
    for (const int row : scope) {
        if (row < 0 || row >= lines.size())
            continue;
        int count = 0;
        QString value = pattern.replacedAll(fieldValue(lines.at(row), field), &count);
        // Decided by matches, not by difference: a row whose replacement equals the old text is
        // still reported.
        if (count == 0)
            continue;
        result.count += count;
        result.values.push_back({row, std::move(value)});
    }
    return result;
}

} // namespace FindReplace
