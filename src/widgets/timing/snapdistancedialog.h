#pragma once

#include "timing/snapping.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

// 吸附距离: how near a keyframe or a neighbouring line's edge a dragged or
// playhead time must come to snap to it, in milliseconds or frames.
class SnapDistanceDialog : public QDialog
{
    Q_OBJECT

public:
    SnapDistanceDialog(const Snapping::Settings &settings, QWidget *parent);
    // |settings| with the distance and unit chosen here.
    Snapping::Settings chosen(Snapping::Settings settings) const;

private:
    QSpinBox *m_distance;
    QComboBox *m_unit;
};
