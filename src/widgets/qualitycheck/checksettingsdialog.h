/*
 * Edits the quality check's limits in a modal-capable Qt dialog: a QualityCheckSettings value
 * comes in through the constructor, one control stands for each limit, and settings() hands a
 * value of the same type back.
 */
#pragma once

#include "rules/qualitychecksettings.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// The thresholds of the quality check, edited; settings() is what the user set.
class CheckSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    CheckSettingsDialog(const QualityCheckSettings &settings, QWidget *parent = nullptr);

    QualityCheckSettings settings() const;

private:
    QDoubleSpinBox *number(const QString &name, double value, double least, double most,
                           int decimals, double step);

    // Held by value, so the dialog does not depend on the caller's object staying alive.
    QualityCheckSettings m_original;
    QComboBox *m_overlapScope;
    QDoubleSpinBox *m_frameRate;
    QDoubleSpinBox *m_minGapFrames;
    QDoubleSpinBox *m_minDuration;
    QDoubleSpinBox *m_maxDuration;
    QSpinBox *m_maxRows;
    QDoubleSpinBox *m_maxRowWidth;
    QDoubleSpinBox *m_maxSpeed;
    QDoubleSpinBox *m_latinWidth;
    QSpinBox *m_otherMaxRow;
    QDoubleSpinBox *m_otherMaxSpeed;
};
