#pragma once

#include "timing/framerate.h"

#include <QDialog>

#include <optional>

class QComboBox;

// 帧率转换: the rate the times were made for and the rate to make them for, each
// chosen from the usual rates or typed ("24000/1001" too). OK stays off until both
// read as rates.
class RateConversionDialog : public QDialog
{
    Q_OBJECT

public:
    RateConversionDialog(std::optional<FrameRate> videoRate, QWidget *parent);

    std::optional<FrameRate> from() const;
    std::optional<FrameRate> to() const;

private:
    QComboBox *m_from;
    QComboBox *m_to;
};

// The rates a user picks from: 23.976, 24, 25, 29.97, 30, 50, 59.94, 60.
QStringList commonFrameRates();
