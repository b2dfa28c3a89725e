/*
 * Shows the check's settings in a form and reads them back from it. The constructor fills the
 * fields from the given settings and keeps a copy, which settings() compares with the fields so
 * that display rounding does not alter values the user left alone. Nothing is stored or applied
 * here: the caller reads settings() once the dialog has been accepted.
 */
#include "checksettingsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace {

// A spin box shows a value such as 5/6 rounded; left as shown, the exact value stays.
double keptValue(const QDoubleSpinBox *box, double original)
{
    // The smallest step the box can show: 0.01 for two decimals.
    const double unit = std::pow(10.0, -box->decimals());
    // With two decimals 5/6 shows as 0.83, which is 0.0033 away and under the limit of 0.005, so
    // the exact 5/6 is returned. Typing 0.84 is 0.0067 away and is taken as typed. An original
    // outside the box's range is clamped by the box, so it usually differs by more than the limit
    // and the clamped value is returned.
    return std::abs(box->value() - original) < unit / 2 ? original : box->value();
}

} // namespace

CheckSettingsDialog::CheckSettingsDialog(const QualityCheckSettings &settings, QWidget *parent)
    : QDialog(parent), m_original(settings)
{
    setObjectName(QStringLiteral("checkSettingsDialog"));
    setWindowTitle(QStringLiteral("检查设置"));
    m_overlapScope = new QComboBox;
    m_overlapScope->setObjectName(QStringLiteral("overlapScope"));
    // The order matters: index 1 stands for AllLines, both in the selection below and in
    // settings().
    m_overlapScope->addItems({QStringLiteral("同一样式的下一行"), QStringLiteral("下一行")});
    m_overlapScope->setCurrentIndex(
        settings.overlapScope == QualityCheckSettings::OverlapScope::AllLines ? 1 : 0);
    m_frameRate = number(QStringLiteral("frameRate"), settings.frameRate, 1, 240, 3, 1);
    m_minGapFrames = number(QStringLiteral("minGapFrames"), settings.minGapFrames, 0, 100, 1, 1);
    m_minDuration =
        number(QStringLiteral("minDuration"), settings.minDurationSeconds, 0, 60, 3, 0.1);
    m_maxDuration =
        number(QStringLiteral("maxDuration"), settings.maxDurationSeconds, 0, 3600, 3, 0.5);
    m_maxRows = new QSpinBox;
    m_maxRows->setObjectName(QStringLiteral("maxRows"));
    m_maxRows->setRange(1, 100);
    m_maxRows->setValue(settings.maxRows);
    m_maxRowWidth = number(QStringLiteral("maxRowWidth"), settings.maxRowWidth, 0, 1000, 1, 0.5);
    m_maxSpeed =
        number(QStringLiteral("maxSpeed"), settings.maxCharactersPerSecond, 0, 1000, 1, 0.5);
    m_latinWidth = number(QStringLiteral("latinWidth"), settings.latinWidth, 0, 1, 2, 0.5);
    m_otherMaxRow = new QSpinBox;
    m_otherMaxRow->setObjectName(QStringLiteral("otherMaxRowCharacters"));
    m_otherMaxRow->setRange(1, 1000);
    m_otherMaxRow->setValue(settings.otherMaxRowCharacters);
    m_otherMaxSpeed = number(QStringLiteral("otherMaxSpeed"), settings.otherMaxCharactersPerSecond,
                             0, 1000, 1, 0.5);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("重叠与间隔比较："), m_overlapScope);
    form->addRow(QStringLiteral("帧率："), m_frameRate);
    form->addRow(QStringLiteral("最小间隔（帧）："), m_minGapFrames);
    form->addRow(QStringLiteral("最短时长（秒）："), m_minDuration);
    form->addRow(QStringLiteral("最长时长（秒）："), m_maxDuration);
    form->addRow(QStringLiteral("最多行数："), m_maxRows);
    form->addRow(QStringLiteral("每行最多字数："), m_maxRowWidth);
    form->addRow(QStringLiteral("每秒最多字数："), m_maxSpeed);
    form->addRow(QStringLiteral("英文字母和数字计（字）："), m_latinWidth);
    form->addRow(QStringLiteral("外文每行最多字符数："), m_otherMaxRow);
    form->addRow(QStringLiteral("外文每秒最多字符数："), m_otherMaxSpeed);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Setting the layout makes the dialog the parent of the fields, which were created without
    // one, so they are deleted with it.
    setLayout(form);
}

QDoubleSpinBox *CheckSettingsDialog::number(const QString &name, double value, double least,
                                            double most, int decimals, double step)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    // Decimals and range come before the value. A new box has two decimals and ends at 99.99, so a
    // value set first would be altered: 23.976 would become 23.98, and 120 would become 99.99.
    box->setDecimals(decimals);
    box->setRange(least, most);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

// Starts from a default object, not from m_original, so a setting without a line here would come
// back as its default. A new setting needs a field in the constructor and a line here.
QualityCheckSettings CheckSettingsDialog::settings() const
{
    QualityCheckSettings settings;
    settings.overlapScope = m_overlapScope->currentIndex() == 1
                                ? QualityCheckSettings::OverlapScope::AllLines
                                : QualityCheckSettings::OverlapScope::SameStyle;
    settings.frameRate = keptValue(m_frameRate, m_original.frameRate);
    settings.minGapFrames = keptValue(m_minGapFrames, m_original.minGapFrames);
    settings.minDurationSeconds = keptValue(m_minDuration, m_original.minDurationSeconds);
    settings.maxDurationSeconds = keptValue(m_maxDuration, m_original.maxDurationSeconds);
    // Whole numbers are not rounded for display, so they are read directly. One outside the box's
    // range comes back clamped: 0 rows becomes 1.
    settings.maxRows = m_maxRows->value();
    settings.maxRowWidth = keptValue(m_maxRowWidth, m_original.maxRowWidth);
    settings.maxCharactersPerSecond = keptValue(m_maxSpeed, m_original.maxCharactersPerSecond);
    settings.latinWidth = keptValue(m_latinWidth, m_original.latinWidth);
    settings.otherMaxRowCharacters = m_otherMaxRow->value();
    settings.otherMaxCharactersPerSecond =
        keptValue(m_otherMaxSpeed, m_original.otherMaxCharactersPerSecond);
    return settings;
}
