#include "waveformloader.h"

#include <QThread>

struct WaveformLoader::Job
{
    std::atomic<bool> cancelled = false;
};

WaveformLoader::WaveformLoader(QObject *parent) : QObject(parent) {}

WaveformLoader::~WaveformLoader()
{
    cancel();
}

void WaveformLoader::load(const QString &path)
{
    cancel();
    auto job = std::make_shared<Job>();
    m_job = job;
    // The loader outlives the worker (its destructor waits for it), and what the
    // worker posts to it is dropped if it is gone by the time it would run.
    m_worker = QThread::create([this, job, path] {
        const auto progress = [this, job](int percent) {
            QMetaObject::invokeMethod(this, [this, job, percent] {
                if (m_job == job)
                    emit progressChanged(percent);
            });
        };
        AudioDecodeResult result = decodeAudioPeaks(path, job->cancelled, progress);
        QMetaObject::invokeMethod(this, [this, job, result = std::move(result)]() mutable {
            finishJob(job, std::move(result));
        });
    });
    connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
    m_worker->start(QThread::LowPriority);
}

void WaveformLoader::finishJob(const std::shared_ptr<Job> &job, AudioDecodeResult result)
{
    if (job != m_job)
        return;
    m_job.reset();
    m_worker = nullptr;
    if (!result.cancelled)
        emit loaded(std::move(result.peaks), result.message);
}

void WaveformLoader::cancel()
{
    if (!m_job)
        return;
    m_job->cancelled = true;
    m_job.reset();
    if (m_worker) {
        m_worker->wait();
        m_worker = nullptr;
    }
}
