#pragma once

#include "audiodecoding.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// Reads a media file's audio into peaks on a worker thread. One file at a time:
// load() drops whatever was being read. The signals arrive on the loader's thread
// and only for the latest load().
class WaveformLoader : public QObject
{
    Q_OBJECT

public:
    explicit WaveformLoader(QObject *parent = nullptr);
    // Stops the worker and waits for it.
    ~WaveformLoader() override;

    void load(const QString &path);
    // Stops reading; no signal follows for the file being read.
    void cancel();
    bool isLoading() const { return m_worker != nullptr; }

signals:
    void progressChanged(int percent);
    // |message| is empty when the whole track was read; otherwise it says what
    // went wrong, and |peaks| hold what came before (null when nothing could be read).
    void loaded(std::shared_ptr<const AudioPeaks> peaks, const QString &message);

private:
    struct Job;
    void finishJob(const std::shared_ptr<Job> &job, AudioDecodeResult result);

    std::shared_ptr<Job> m_job;
    QThread *m_worker = nullptr;
};
