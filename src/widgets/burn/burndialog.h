#pragma once

#include "burn/burnrequest.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

// 导出压制视频: the video to draw on, the file to write, and libx264's CRF and
// preset and the picture's height. accepted() once the user asked to start with a
// video and an output named; request() then holds them (the subtitles are the
// caller's to add).
class BurnDialog : public QDialog
{
    Q_OBJECT

public:
    // |videoPath|: the video open in the window, or empty.
    BurnDialog(const QString &videoPath, QWidget *parent);

    BurnRequest request() const;

    // The heights offered below the video's own, in lines.
    static QList<int> offeredHeights() { return {1080, 720, 480, 360}; }

private:
    void chooseVideo();
    void chooseOutput();
    void videoChosen();
    void start();
    QWidget *withBrowseButton(QLineEdit *field, const char *name, void (BurnDialog::*browse)());

    QLineEdit *m_video;
    QLineEdit *m_output;
    QSpinBox *m_crf;
    QComboBox *m_preset;
    QComboBox *m_height;
    QString m_confirmedOutput; // chosen in the save dialog, which asked about replacing it
};

// Where a burn of |videoPath| goes unless the user says otherwise: beside it,
// "NAME（压制）.mp4".
QString defaultBurnOutput(const QString &videoPath);
