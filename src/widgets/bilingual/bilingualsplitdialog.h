#pragma once

#include "chinese/bilingualsteps.h"

#include <QDialog>

class QComboBox;

// 拆分双语: how many lines split cleanly, and a list of those that do not (one
// script only, or rows in an order that makes no two tracks) with what to do with
// the unclear ones; 拆分 then splits.
class BilingualSplitDialog : public QDialog
{
public:
    BilingualSplitDialog(const LineList &lines, const BilingualText::SplitPlan &plan,
                         QWidget *parent = nullptr);

    BilingualSteps::Unclear unclearChoice() const;

private:
    QComboBox *m_unclear;
};
