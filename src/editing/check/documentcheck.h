#pragma once

#include "rules/qualitychecker.h"
#include "table/linemarks.h"

#include <QList>
#include <QObject>

#include <memory>

class FontCatalog;
class SubtitleDocument;

// The quality check of one document, kept up to date as its lines change while
// it is switched on (off, it holds nothing and costs nothing).
//
// Signals: checkedAll() when every line was checked anew (or the check was
// switched off); rowsInserted()/rowsRemoved() when lines entered or left, before
// problemsChanged() for the rows re-checked around them; problemsChanged() after
// an edit, with the rows re-checked (ascending).
class DocumentCheck : public QObject, public LineMarks
{
    Q_OBJECT

public:
    explicit DocumentCheck(SubtitleDocument *document, QObject *parent = nullptr);
    ~DocumentCheck() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // New thresholds; every line is checked again.
    void setSettings(const QualityCheckSettings &settings);
    const QualityCheckSettings &settings() const { return m_checker.settings(); }

    int lineCount() const { return m_checker.lineCount(); }
    QualityProblems problemsAt(int row) const { return m_checker.problemsAt(row); }
    QString detail(int row, QualityProblem problem) const;
    QString lineMark(int row) const override;

    // Ends each overlapping line before the line it overlaps, as one undo step
    // named "修正重叠". Returns how many lines changed.
    int fixOverlaps();

signals:
    void checkedAll();
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void problemsChanged(const QList<int> &rows);

private:
    void checkAll();
    void linesChanged(int first, int last);
    void linesInserted();
    void linesRemoved();
    void announce(const std::vector<int> &rows);

    SubtitleDocument *m_document;
    std::unique_ptr<FontCatalog> m_fonts; // the installed fonts, listed once the check is on
    QualityChecker m_checker;
    bool m_enabled = false;
    int m_pendingFirst = -1;
    int m_pendingLast = -1;
};
