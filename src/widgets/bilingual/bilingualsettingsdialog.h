#pragma once

#include "chinese/bilingualsettings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// 双语设置…: the second text's style name and how 合并双语 joins a pair.
class BilingualSettingsDialog : public QDialog
{
public:
    explicit BilingualSettingsDialog(const BilingualSettings &settings, QWidget *parent = nullptr);

    BilingualSettings settings() const;

private:
    QLineEdit *m_secondStyle;
    QComboBox *m_joinLayout;
};
