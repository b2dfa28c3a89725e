#pragma once

#include "timing/postprocesspass.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// 时间轴后处理: a checkbox and its values per rule, the presets by name, the lines
// to work on (the selected ones or all), and a preview of how many lines each rule
// changes, counted afresh on every change. Changes nothing itself: the caller
// applies pass() once the dialog is accepted.
class PostProcessDialog : public QDialog
{
    Q_OBJECT

public:
    struct Input
    {
        const LineList *lines = nullptr;
        QList<int> selectedRows;
        std::vector<qint64> keyframesMs;
        std::optional<FrameRate> rate;
    };

    PostProcessDialog(Input input, QWidget *parent);

    PostProcessSettings settings() const;
    // The pass for the settings and rows as they stand.
    PostProcessPass pass() const;

private:
    void buildRules(class QFormLayout *form);
    QSpinBox *addSpin(const char *name, int maximum, const QString &suffix);
    void showSettings(const PostProcessSettings &values);
    void choosePreset();
    void savePreset();
    void removePreset();
    void refreshPresets(const QString &current);
    void refreshPreview();
    QList<int> rows() const;

    Input m_input;
    QComboBox *m_presets;
    QCheckBox *m_leadIn, *m_leadOut, *m_link, *m_snap, *m_minDuration;
    QSpinBox *m_leadInMs, *m_leadOutMs, *m_linkThreshold, *m_linkGapFrames;
    QSpinBox *m_startBefore, *m_startAfter, *m_endBefore, *m_endAfter, *m_minDurationMs;
    QRadioButton *m_selected, *m_all;
    QLabel *m_preview;
};
