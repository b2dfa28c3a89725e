#pragma once

#include "stylevalues/stylecontrolvalues.h"

#include <QWidget>

class QButtonGroup;

// The 3 by 3 radio matrix of a style's alignment, laid out like a numeric keypad
// (7 8 9 on top, 1 2 3 at the bottom); exactly one cell is selected.
class AlignmentMatrix : public QWidget
{
    Q_OBJECT

public:
    explicit AlignmentMatrix(QWidget *parent = nullptr);

    AlignmentCell cell() const;
    void setCell(const AlignmentCell &cell);

private:
    QButtonGroup *m_group;
};
