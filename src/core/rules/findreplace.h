#pragma once

#include "model/subtitledata.h"

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <vector>

// The rules of 查找和替换: what a search looks for, where a match lies, and what a
// replacement makes of the texts. The window reads its controls into FindOptions
// and hands the results to the document.
namespace FindReplace {

// The line value a search looks at.
enum class Field { Text, Actor, Style, Effect };

SubtitleModel::Property propertyOf(Field field);

struct FindOptions
{
    QString findText;
    QString replaceText;
    bool matchCase = false;
    bool wholeWord = false;
    // The find text is a regular expression (Unicode properties: \w, \d and \b
    // know Han and other scripts) and "$1".."$99", "$0" and "${name}" in the
    // replacement stand for its captures, "$$" for "$". Without it both texts are
    // taken literally.
    bool regularExpression = false;
    Field field = Field::Text;
};

// Where a match lies in the searched value of a line.
struct FieldMatch
{
    int row = -1;
    qsizetype start = 0;
    qsizetype length = 0;
    bool wrapped = false; // found only after going round the end (or the start)

    friend bool operator==(const FieldMatch &, const FieldMatch &) = default;
};

// A replaced value of a line.
struct FieldReplacement
{
    int row;
    QString value;
};

struct ReplaceAllResult
{
    std::vector<FieldReplacement> values;
    int count = 0; // matches replaced
};

// The find text compiled once for many lines.
class TextPattern
{
public:
    explicit TextPattern(const FindOptions &options);

    // An empty find text is valid but matches nothing.
    bool isValid() const { return m_error.isEmpty(); }
    bool isEmpty() const { return m_options.findText.isEmpty(); }
    // Why the regular expression cannot be used, in Chinese with the position.
    QString errorString() const { return m_error; }
    const FindOptions &options() const { return m_options; }

    // The first match starting at or after |from|.
    std::optional<FieldMatch> firstFrom(const QString &value, qsizetype from) const;
    // The last match starting before |before|.
    std::optional<FieldMatch> lastBefore(const QString &value, qsizetype before) const;
    // The match that starts exactly at |start|, if any.
    std::optional<FieldMatch> at(const QString &value, qsizetype start) const;

    // |value| with the match at |match| replaced; nothing when that is no match any more.
    std::optional<QString> replacedAt(const QString &value, const FieldMatch &match) const;
    // |value| with every match replaced, and how many there were.
    QString replacedAll(const QString &value, int *count) const;

private:
    struct Piece
    {
        QString literal;
        int group = -1; // a numbered capture, or -1
        QString name;   // a named capture
    };

    void appendExpanded(const QRegularExpressionMatch &match, QString &result) const;
    void parseReplacement();

    FindOptions m_options;
    QRegularExpression m_expression;
    QString m_error;
    std::vector<Piece> m_replacement;
};

// The next match after |from| (row and position in that row's value) in the rows
// of |scope| (ascending), going round to the first row after the last. A |from|
// row outside the scope starts at the next row inside it; -1 starts at the top.
std::optional<FieldMatch> findNext(const LineList &lines, const std::vector<int> &scope,
                                   const TextPattern &pattern, int fromRow, qsizetype fromPosition);
// The previous match before |before| in the row |fromRow|, going round from the
// first row to the last. -1 starts at the bottom.
std::optional<FieldMatch> findPrevious(const LineList &lines, const std::vector<int> &scope,
                                       const TextPattern &pattern, int fromRow, qsizetype before);

// Every match in the rows of |scope| replaced.
ReplaceAllResult replaceAll(const LineList &lines, const std::vector<int> &scope,
                            const TextPattern &pattern);

// The rows of a list of |count| lines, 0 to count - 1.
std::vector<int> allRows(int count);

} // namespace FindReplace
