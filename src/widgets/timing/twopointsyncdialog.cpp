/*
 * Asks for two lines and the start each should have, and turns the answers into a linear time map.
 * Choosing a line fills in its present start, so a point left untouched maps to itself. Each
 * change of a line number or a time leads to refresh(), which runs map() and lets its outcome
 * decide the OK button and the message.
 */
#include "twopointsyncdialog.h"

#include "rules/timeshift.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox *lineBox(const char *name, int row, int count, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range comes before the value because a spin box clamps to 0..99 by default: row 149
    // would show 99 instead of 150. An empty list still gets the valid range 1..1.
    box->setRange(1, std::max(count, 1));
    box->setValue(row + 1);
    return box;
}

QLineEdit *timeField(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(u"00:00:00,000"_qs);
    return field;
}

} // namespace

// The list is held by reference, so the caller's lines must outlive the dialog.
TwoPointSyncDialog::TwoPointSyncDialog(const LineList &lines, int firstRow, int lastRow,
                                       QWidget *parent)
    : QDialog(parent), m_lines(lines)
{
    setObjectName(QStringLiteral("twoPointSyncDialog"));
    setWindowTitle(QStringLiteral("两点同步"));
    auto *form = new QFormLayout(this);
    const int count = int(lines.size());
    m_lineA = lineBox("syncLineA", firstRow, count, this);
    m_timeA = timeField("syncTimeA", this);
    m_lineB = lineBox("syncLineB", lastRow, count, this);
    m_timeB = timeField("syncTimeB", this);
    form->addRow(QStringLiteral("第一个点：第"), m_lineA);
    form->addRow(QStringLiteral("应开始于"), m_timeA);
    form->addRow(QStringLiteral("第二个点：第"), m_lineB);
    form->addRow(QStringLiteral("应开始于"), m_timeB);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("syncProblem"));
    form->addRow(m_problem);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(QStringLiteral("同步"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showStart(m_lineA, m_timeA);
    showStart(m_lineB, m_timeB);
    connect(m_lineA, &QSpinBox::valueChanged, this, [this] { showStart(m_lineA, m_timeA); });
    connect(m_lineB, &QSpinBox::valueChanged, this, [this] { showStart(m_lineB, m_timeB); });
    for (QLineEdit *field : {m_timeA, m_timeB})
        connect(field, &QLineEdit::textChanged, this, &TwoPointSyncDialog::refresh);
    refresh();
}

void TwoPointSyncDialog::showStart(QSpinBox *line, QLineEdit *time)
{
    const int row = line->value() - 1;
    if (row >= 0 && row < m_lines.size())
        time->setText(m_lines.at(row).FromTime());
    // setText() emits nothing when the text stays the same, though the line's own start may
    // differ. With 5 s typed for a line at 1 s, switching to a line at 5 s changes only the source
    // time, so refresh() is called regardless.
    refresh();
}

std::optional<Retiming::LinearTimeMap> TwoPointSyncDialog::map(QString *error) const
{
    const int rowA = m_lineA->value() - 1;
    const int rowB = m_lineB->value() - 1;
    // The spin boxes start at 1, so the rows are never negative. With no lines at all, row 0 is
    // already out of range and at() is not reached.
    if (rowA >= m_lines.size() || rowB >= m_lines.size()) {
        *error = QStringLiteral("没有这一行");
        return std::nullopt;
    }
    const auto fromA = TimeShift::timeInMs(m_lines.at(rowA).FromTime());
    const auto fromB = TimeShift::timeInMs(m_lines.at(rowB).FromTime());
    const auto toA = TimeShift::timeInMs(m_timeA->text());
    const auto toB = TimeShift::timeInMs(m_timeB->text());
    if (!fromA || !fromB || !toA || !toB) {
        *error = QStringLiteral("时间应写成 00:00:00,000");
        return std::nullopt;
    }
    return Retiming::LinearTimeMap::through(*fromA, *toA, *fromB, *toB, error);
}

void TwoPointSyncDialog::refresh()
{
    if (!m_ok)
        return;
    QString error;
    const bool usable = map(&error).has_value();
    m_ok->setEnabled(usable);
    m_problem->setText(usable ? QString() : error);
}
