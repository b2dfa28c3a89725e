#pragma once

#include "burn/burnrequest.h"

#include <QObject>

#include <atomic>

class QProgressDialog;
class QThread;

// One burn running in a thread of its own while a progress dialog (取消 stops it)
// shows how far it has come and the time left. finished() comes once, in the
// window's thread, after the dialog has closed; the run deletes itself then.
class BurnRun : public QObject
{
    Q_OBJECT

public:
    BurnRun(const BurnRequest &request, QWidget *window);
    ~BurnRun() override;

    void start();

signals:
    void finished(const BurnOutcome &outcome, const QString &outputPath);

private:
    class Observer;

    void showProgress(const BurnProgress &progress);
    void end(const BurnOutcome &outcome);

    BurnRequest m_request;
    QProgressDialog *m_dialog;
    QThread *m_thread = nullptr;
    std::atomic<bool> m_stop{false};
};

// "已完成 42%，剩余约 1:05（每秒 120 帧）"
QString burnProgressText(const BurnProgress &progress);
