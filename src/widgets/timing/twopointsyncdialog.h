#pragma once

#include "model/subtitledata.h"
#include "timing/retiming.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QSpinBox;

// 两点同步: two lines (by number) and the times they should start at. Every time
// then moves along the line through those two points. OK stays off, with the
// reason shown, until the two points make such a line.
class TwoPointSyncDialog : public QDialog
{
    Q_OBJECT

public:
    // |firstRow| and |lastRow| are offered as the two lines, with their starts.
    TwoPointSyncDialog(const LineList &lines, int firstRow, int lastRow, QWidget *parent);

    std::optional<Retiming::LinearTimeMap> map(QString *error) const;

private:
    void showStart(QSpinBox *line, QLineEdit *time);
    void refresh();

    const LineList &m_lines;
    QSpinBox *m_lineA, *m_lineB;
    QLineEdit *m_timeA, *m_timeB;
    QLabel *m_problem;
    class QPushButton *m_ok = nullptr;
};
