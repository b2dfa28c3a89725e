#pragma once

#include "burn/burnrequest.h"

#include <QObject>

class Document;
class QAction;

// 文件 → 导出压制视频…: the window's lines, as they stand, drawn into a video's
// picture (the one open in the window, or one the user picks), with the fonts
// attached to the script and those of a fonts/ folder beside its file. The
// result, or why there is none, is told in the status bar and, for a failure, a
// message box. The document is never changed.
class BurnExportAction : public QObject
{
    Q_OBJECT

public:
    explicit BurnExportAction(Document *window);

private:
    void askAndBurn();
    void burnFinished(const BurnOutcome &outcome, const QString &outputPath);
    QString openVideo() const;

    Document *m_window;
    QAction *m_action;
};
