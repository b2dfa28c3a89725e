/*
 * Keeps a quality checker in step with a document by listening to its signals. Small edits
 * re-check only the rows concerned, while large ones, resets and style changes check every line.
 * Insertions and removals come as two signals: the first gives the range, which is remembered, and
 * the second makes the checker and its listeners follow. While the check is off the checker is
 * given an empty list, and edits to lines are ignored until switching on checks everything.
 */
#include "documentcheck.h"

#include "document/subtitledocument.h"
#include "fonts/fontcatalog.h"
#include "model/timecode.h"

namespace {

// Past this many changed rows, checking every line costs less than finding the
// neighbours of each.
constexpr int maxRowsRecheckedAlone = 1000;

} // namespace

DocumentCheck::DocumentCheck(SubtitleDocument *document, QObject *parent)
    : QObject(parent), m_document(document)
{
    connect(document, &SubtitleDocument::linesChanged, this, &DocumentCheck::linesChanged);
    // The handler for the finished insertion takes no range, so it is kept from this earlier
    // signal. Removal shares the same two fields.
    connect(document, &SubtitleDocument::linesAboutToBeInserted, this, [this](int first, int last) {
        m_pendingFirst = first;
        m_pendingLast = last;
    });
    connect(document, &SubtitleDocument::linesInserted, this, &DocumentCheck::linesInserted);
    connect(document, &SubtitleDocument::linesAboutToBeRemoved, this, [this](int first, int last) {
        m_pendingFirst = first;
        m_pendingLast = last;
    });
    connect(document, &SubtitleDocument::linesRemoved, this, &DocumentCheck::linesRemoved);
    connect(document, &SubtitleDocument::linesReset, this, &DocumentCheck::checkAll);
    connect(document, &SubtitleDocument::stylesChanged, this, &DocumentCheck::checkAll);
}

void DocumentCheck::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    checkAll();
}

void DocumentCheck::setSettings(const QualityCheckSettings &settings)
{
    m_checker.setSettings(settings);
    checkAll();
}

// Defined here because the header only declares FontCatalog, and its unique_ptr needs the full
// type to destroy it.
DocumentCheck::~DocumentCheck() = default;

void DocumentCheck::checkAll()
{
    // The catalog is created at the first check while switched on, and stays when the check is
    // switched off again.
    if (m_enabled && !m_fonts) {
        m_fonts = std::make_unique<FontCatalog>();
        m_checker.setFontCatalog(m_fonts.get());
    }
    m_checker.setStyles(m_document->arraStyle());
    m_checker.checkAll(m_enabled ? m_document->array() : LineList());
    emit checkedAll();
}

void DocumentCheck::linesChanged(int first, int last)
{
    if (!m_enabled)
        return;
    // The range includes both ends, so rows 0 to 999 are re-checked alone and rows 0 to 1000 lead
    // to a full check.
    if (last - first >= maxRowsRecheckedAlone) {
        checkAll();
        return;
    }
    announce(m_checker.linesChanged(m_document->array(), first, last));
}

void DocumentCheck::linesInserted()
{
    if (!m_enabled)
        return;
    // The checker takes in the new rows before the signals go out, so a listener that asks for
    // problems already gets the new row numbers.
    const std::vector<int> rows =
        m_checker.linesInserted(m_document->array(), m_pendingFirst, m_pendingLast);
    emit rowsInserted(m_pendingFirst, m_pendingLast);
    announce(rows);
}

void DocumentCheck::linesRemoved()
{
    if (!m_enabled)
        return;
    const std::vector<int> rows = m_checker.linesRemoved(m_pendingFirst, m_pendingLast);
    emit rowsRemoved(m_pendingFirst, m_pendingLast);
    announce(rows);
}

void DocumentCheck::announce(const std::vector<int> &rows)
{
    if (!rows.empty())
        emit problemsChanged(QList<int>(rows.begin(), rows.end()));
}

QString DocumentCheck::detail(int row, QualityProblem problem) const
{
    return m_checker.detail(m_document->array(), row, problem);
}

QString DocumentCheck::lineMark(int row) const
{
    return problemNames(m_checker.problemsAt(row));
}

int DocumentCheck::fixOverlaps()
{
    if (!m_enabled)
        return 0;
    std::vector<LineValueChange> changes;
    for (const QualityChecker::EndChange &change : m_checker.overlapFixes())
        changes.push_back({change.row,
                           SubtitleModel::Property::ToTime,
                           {},
                           TimeCode::convertTimeToString(change.endMs)});
    // Counted before the list is moved away.
    const int count = int(changes.size());
    m_document->setLineValuesAsStep(std::move(changes), QStringLiteral("修正重叠"));
    return count;
}
