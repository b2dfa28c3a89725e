#include "rowbreaker.h"

#include "scriptclass.h"
#include "visibletext.h"

#include "rules/readingwidth.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>
#include <vector>

using Edit = VisibleText::Edit;

struct RowBreaker::IcuBreaker
{
    std::unique_ptr<icu::BreakIterator> iterator;
};

// A place where a row may be broken: the new row starts at |at| of the row, and
// the blanks [blankBegin, at) before it go. |widthBefore| is the row's width up
// to the blanks, |widthAt| up to |at|. A |good| place follows punctuation or a blank.
struct RowBreaker::Place
{
    qsizetype at;
    qsizetype blankBegin;
    double widthBefore;
    double widthAt;
    bool good;
};

namespace {

using Place = RowBreaker::Place;

bool isHyphen(char32_t c)
{
    return c == u'-' || c == 0x2010 || c == 0x2011 || c == 0x00AD;
}

bool isPunctuationOrBlank(char32_t c)
{
    return ScriptClass::isBlank(c) || QChar::isPunct(c);
}

// What a set of rows costs: how far each is from the even width, squared, with a
// row past the limit and a break between two Han costing more. A break between
// Han costs as much as two rows each a quarter of the limit off the even width:
// a clause ending a little off the middle is the better place.
struct RowCost
{
    double even;
    double limit;

    double ofRow(double width) const
    {
        const double over = std::max(0.0, width - limit);
        return (width - even) * (width - even) + 1000 * over;
    }
    double ofBreak(const Place &place) const
    {
        return place.good ? 0 : 2 * (limit / 4) * (limit / 4);
    }
};

// The places (indices into |places|, ascending) that break a row of |total| width
// into |rows| rows at least cost; fewer when there are not enough places.
std::vector<size_t> cheapestBreaks(const std::vector<Place> &places, int rows, double total,
                                   double limit)
{
    const size_t n = places.size();
    const size_t breaks = std::min(size_t(rows - 1), n);
    if (breaks == 0)
        return {};
    const RowCost cost{total / double(breaks + 1), limit};
    const double none = std::numeric_limits<double>::infinity();
    // best[b][i]: the least cost of the rows before place i when it is break b + 1.
    std::vector<std::vector<double>> best(breaks, std::vector<double>(n, none));
    std::vector<std::vector<size_t>> previous(breaks, std::vector<size_t>(n, 0));
    for (size_t i = 0; i < n; ++i)
        best[0][i] = cost.ofRow(places[i].widthBefore) + cost.ofBreak(places[i]);
    for (size_t b = 1; b < breaks; ++b) {
        for (size_t i = b; i < n; ++i) {
            for (size_t j = b - 1; j < i; ++j) {
                const double c = best[b - 1][j] +
                                 cost.ofRow(places[i].widthBefore - places[j].widthAt) +
                                 cost.ofBreak(places[i]);
                if (c < best[b][i]) {
                    best[b][i] = c;
                    previous[b][i] = j;
                }
            }
        }
    }
    size_t last = n;
    double least = none;
    for (size_t i = breaks - 1; i < n; ++i) {
        const double c = best[breaks - 1][i] + cost.ofRow(total - places[i].widthAt);
        if (c < least) {
            least = c;
            last = i;
        }
    }
    std::vector<size_t> chosen(breaks);
    for (size_t b = breaks; b-- > 0;) {
        chosen[b] = last;
        last = previous[b][last];
    }
    return chosen;
}

} // namespace

RowBreaker::RowBreaker(double maxRowWidth, double latinWidth)
    : m_maxWidth(maxRowWidth), m_latinWidth(latinWidth)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createLineInstance(icu::Locale("zh"), status));
    if (U_SUCCESS(status) && iterator)
        m_breaker = std::make_unique<IcuBreaker>(IcuBreaker{std::move(iterator)});
}

RowBreaker::~RowBreaker() = default;

std::vector<RowBreaker::Place> RowBreaker::placesIn(QStringView row) const
{
    std::vector<Place> places;
    const icu::UnicodeString text(false, reinterpret_cast<const UChar *>(row.utf16()),
                                  int32_t(row.size()));
    icu::BreakIterator &breaker = *m_breaker->iterator;
    breaker.setText(text);
    double width = 0;
    qsizetype measured = 0;
    const auto measureTo = [&](qsizetype end) {
        for (; measured < end; ++measured) {
            const char32_t c = ScriptClass::at(row, measured);
            if (c > 0xffff)
                ++measured;
            width += ReadingWidth::ofCharacter(c, m_latinWidth);
        }
        return width;
    };
    for (int32_t at = breaker.next(); at != icu::BreakIterator::DONE && at < row.size();
         at = breaker.next()) {
        qsizetype blankBegin = at;
        while (blankBegin > 0 && ScriptClass::isBlank(row.at(blankBegin - 1).unicode()))
            --blankBegin;
        const char32_t last = ScriptClass::before(row, blankBegin);
        const char32_t next = ScriptClass::at(row, at);
        // Within a run of blanks (ICU breaks after each tab) only its end is a place:
        // the run goes whole with the break.
        if (blankBegin == 0 || isHyphen(last) || ScriptClass::isBlank(next) ||
            ScriptClass::isClosingPunctuation(next))
            continue;
        const double before = measureTo(blankBegin);
        const double atBreak = measureTo(at);
        places.push_back(
            {at, blankBegin, before, atBreak, blankBegin < at || isPunctuationOrBlank(last)});
    }
    return places;
}

QString RowBreaker::broken(const QString &text, QStringView rowBreak) const
{
    if (!m_breaker || m_maxWidth <= 0)
        return text;
    const VisibleText visible(text);
    const QString &shown = visible.visible();
    std::vector<Edit> edits;
    for (qsizetype rowBegin = 0; rowBegin <= shown.size();) {
        qsizetype rowEnd = shown.indexOf(u'\n', rowBegin);
        if (rowEnd < 0)
            rowEnd = shown.size();
        const QStringView row = QStringView(shown).mid(rowBegin, rowEnd - rowBegin);
        const double width = ReadingWidth::measure(row, m_latinWidth).total;
        if (width > m_maxWidth) {
            const std::vector<Place> places = placesIn(row);
            const int rows = int(std::ceil(width / m_maxWidth));
            for (size_t i : cheapestBreaks(places, rows, width, m_maxWidth)) {
                const Place &place = places[i];
                edits.push_back({rowBegin + place.blankBegin, place.at - place.blankBegin,
                                 rowBreak.toString()});
            }
        }
        rowBegin = rowEnd + 1;
    }
    return edits.empty() ? text : visible.apply(text, edits);
}

QString RowBreaker::broken(const QString &text) const
{
    const bool lineFeeds = text.contains(u'\n') && !text.contains(u"\r\n");
    return broken(text, lineFeeds ? u"\n" : u"\r\n");
}
