/*
 * Builds nine radio buttons in a grid and converts between the checked button and its row and
 * column through the button's id in the group.
 */
#include "alignmentmatrix.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace {

// Button ids are row * 3 + column.
int idOf(const AlignmentCell &cell)
{
    // Row 2, column 1 gives id 7; cell() reverses it with 7 / 3 = 2 and 7 % 3 = 1.
    return cell.row * 3 + cell.column;
}

} // namespace

AlignmentMatrix::AlignmentMatrix(QWidget *parent) : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const AlignmentCell cell{row, column};
            auto *button = new QRadioButton(cell.toField(), this);
            button->setObjectName(QStringLiteral("alignment%1").arg(cell.toField()));
            m_group->addButton(button, idOf(cell));
            grid->addWidget(button, row, column);
        }
    }
    // While nothing is checked checkedId() is -1, which cell() would turn into row 0, column -1.
    setCell({});
}

AlignmentCell AlignmentMatrix::cell() const
{
    const int id = m_group->checkedId();
    return {id / 3, id % 3};
}

void AlignmentMatrix::setCell(const AlignmentCell &cell)
{
    // An id without a button leaves the selection as it was.
    if (QAbstractButton *button = m_group->button(idOf(cell)))
        button->setChecked(true);
}
