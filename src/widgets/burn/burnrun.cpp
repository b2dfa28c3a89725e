/*
 * Runs a burn in a worker thread while a window-modal dialog in the window's thread shows its
 * progress. start() launches the thread; the observer given to the burner posts progress back as
 * queued calls and reads the atomic stop flag, which cancelling or destroying the run sets. The
 * outcome returns the same way to end(), which joins the thread before it announces the result. A
 * run is good for one start(), since end() also schedules its deletion.
 */
#include "burnrun.h"

#include "burn/burnerlibrary.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

namespace {

// The dialog is brought up to date at most this often: a small video writes
// thousands of pictures a second.
constexpr int reportEveryMs = 100;

} // namespace

class BurnRun::Observer : public BurnObserver
{
public:
    explicit Observer(BurnRun *run) : m_run(run) { m_sinceReport.start(); }

    void progressed(const BurnProgress &progress) override
    {
        // The timer starts with the observer, so reports in the first 100 ms are dropped as well.
        if (m_sinceReport.elapsed() < reportEveryMs)
            return;
        m_sinceReport.restart();
        // Called from the worker, this is queued to the run's thread; progress is copied because
        // the lambda runs later.
        QMetaObject::invokeMethod(m_run, [run = m_run, progress] { run->showProgress(progress); });
    }

    bool stopRequested() const override { return m_run->m_stop; }

private:
    BurnRun *m_run;
    QElapsedTimer m_sinceReport;
};

QString burnProgressText(const BurnProgress &progress)
{
    // An unknown or zero length shows elapsed seconds instead, which also keeps the division below
    // from dividing by zero.
    if (progress.totalMs <= 0)
        return QStringLiteral("已压制到 %1 秒").arg(progress.doneMs / 1000);
    const int percent = int(qMin<qint64>(100, progress.doneMs * 100 / progress.totalMs));
    QString text = QStringLiteral("已完成 %1%").arg(percent);
    if (progress.msLeft >= 0) {
        // Rounds up to whole seconds: 64200 ms gives 65, shown as 1:05.
        const qint64 seconds = (progress.msLeft + 999) / 1000;
        text += QStringLiteral("，剩余约 %1:%2")
                    .arg(seconds / 60)
                    .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return text + QStringLiteral("（每秒 %1 帧）").arg(qRound(progress.framesPerSecond));
}

BurnRun::BurnRun(const BurnRequest &request, QWidget *window)
    : QObject(window), m_request(request),
      m_dialog(
          new QProgressDialog(QStringLiteral("正在准备…"), QStringLiteral("取消"), 0, 1000, window))
{
    m_dialog->setObjectName(QStringLiteral("burnProgress"));
    m_dialog->setWindowTitle(QStringLiteral("正在压制视频"));
    m_dialog->setWindowModality(Qt::WindowModal);
    // With these two on, reaching 1000 would reset and hide the dialog before end() has run.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    connect(m_dialog, &QProgressDialog::canceled, this, [this] {
        m_stop = true;
        m_dialog->setLabelText(QStringLiteral("正在取消…"));
    });
}

// A window closed during a burn stops it: the burner then removes what it wrote.
BurnRun::~BurnRun()
{
    // The worker reads m_request and m_stop, so the members must outlive it; the wait blocks until
    // the burner returns.
    if (m_thread) {
        m_stop = true;
        m_thread->wait();
        delete m_thread;
    }
}

void BurnRun::start()
{
    m_dialog->show();
    m_thread = QThread::create([this] {
        Observer observer(this);
        const BurnOutcome outcome = BurnerLibrary::burn(m_request, observer);
        // Queued behind the worker's earlier progress calls, so end() runs after the last of them.
        QMetaObject::invokeMethod(this, [this, outcome] { end(outcome); });
    });
    m_thread->start();
}

void BurnRun::showProgress(const BurnProgress &progress)
{
    // Progress queued before the cancel must not overwrite the cancelling label.
    if (m_stop)
        return;
    // The bar counts thousandths: 42 s of 100 s is 420.
    if (progress.totalMs > 0)
        m_dialog->setValue(int(qMin<qint64>(1000, progress.doneMs * 1000 / progress.totalMs)));
    m_dialog->setLabelText(burnProgressText(progress));
}

void BurnRun::end(const BurnOutcome &outcome)
{
    // The thread may still be returning from the lambda that queued this call, so it is joined
    // before deletion.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_dialog->close();
    m_dialog->deleteLater();
    emit finished(outcome, m_request.outputPath);
    deleteLater();
}
