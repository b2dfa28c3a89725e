/*
 * Edits the snapping distance and its unit; the constructor shows the given settings and chosen()
 * writes the two values back into a copy, leaving the saving to the caller.
 */
#include "snapdistancedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

SnapDistanceDialog::SnapDistanceDialog(const Snapping::Settings &settings, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("snapDistanceDialog"));
    setWindowTitle(QStringLiteral("吸附距离"));
    auto *form = new QFormLayout(this);
    m_distance = new QSpinBox(this);
    m_distance->setObjectName(QStringLiteral("snapDistanceSpin"));
    m_distance->setRange(0, 10000);
    m_distance->setValue(int(settings.distance));
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("snapUnitBox"));
    m_unit->addItems({QStringLiteral("毫秒"), QStringLiteral("帧")});
    // Index 1 means frames here and in chosen(), so the order of the two entries must not change.
    // Switching the unit does not convert the number: 100 milliseconds becomes 100 frames.
    m_unit->setCurrentIndex(settings.inFrames ? 1 : 0);
    form->addRow(QStringLiteral("距离："), m_distance);
    form->addRow(QStringLiteral("单位："), m_unit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Takes the settings by value and replaces just two fields, so the others, such as whether
// snapping is enabled, come back as they were passed in.
Snapping::Settings SnapDistanceDialog::chosen(Snapping::Settings settings) const
{
    settings.distance = m_distance->value();
    settings.inFrames = m_unit->currentIndex() == 1;
    return settings;
}
