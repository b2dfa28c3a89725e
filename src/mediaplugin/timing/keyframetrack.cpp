/*
 * Keeps the keyframes of the current video as frame numbers, a rate and the times derived from
 * both. They come from the cache or the file's index, from scene detection, or from an imported
 * file, and each successful source ends in setFrames(), which emits changed(). Reading and
 * detection run on worker threads that report back on the application's thread. One shared flag,
 * m_cancel, marks the run that counts: starting other work, importing or cancelling replaces or
 * clears it, and a result whose flag is no longer current is ignored.
 */
#include "keyframetrack.h"

#include "mediapart/mediapart.h"
#include "mediapart/timingmedia.h"

#include "files/regularfile.h"
#include "files/safefilewrite.h"
#include "media/scenedetection.h"
#include "timing/keyframecache.h"
#include "timing/keyframefile.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QThread>

namespace {

constexpr int messageTimeout = 8000;

VideoFrames cachedOrIndexed(const QString &path, const std::atomic<bool> &cancel)
{
    const QString folder = KeyframeCache::defaultFolder();
    // A cached entry without a rate is passed over, because frame numbers cannot be turned into
    // times without one.
    if (const auto cached = KeyframeCache::load(folder, path); cached && cached->rate) {
        VideoFrames frames;
        frames.keyframes = cached->frames;
        frames.rate = cached->rate;
        return frames;
    }
    VideoFrames frames = readIndexKeyframes(path, cancel);
    // A failed read is not stored, so opening the video again tries afresh instead of finding an
    // empty entry.
    if (frames.error.isEmpty())
        KeyframeCache::store(folder, path, {frames.keyframes, frames.rate});
    return frames;
}

// Runs |work| on a thread of its own and hands its result to |done| on |receiver|'s
// thread, unless |receiver| is gone by then.
template <typename Work, typename Done>
void runInBackground(QObject *receiver, Work work, Done done)
{
    // The guard is tested in the posted call and not on the worker, so the receiver cannot be
    // destroyed between the test and |done|. This relies on the receiver living on the
    // application's thread.
    QPointer<QObject> guard(receiver);
    QThread *thread = QThread::create([guard, work = std::move(work), done = std::move(done)] {
        VideoFrames frames = work();
        // Posted to the application object because the receiver may be gone by then. The frames
        // travel by value, so nothing is shared with the worker.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done, frames = std::move(frames)] {
                if (guard)
                    done(frames);
            },
            Qt::QueuedConnection);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
}

} // namespace

KeyframeTrack::KeyframeTrack(MediaHost *host, TimingMenu *timing, QObject *parent)
    : QObject(parent), m_host(host), m_timing(timing)
{
}

KeyframeTrack::~KeyframeTrack()
{
    cancelWork();
}

// Asks the running worker to stop without waiting for it. The worker keeps its own reference to
// the flag, so letting go of it here is fine, and isBusy() is false at once.
void KeyframeTrack::cancelWork()
{
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
}

void KeyframeTrack::loadFor(const QString &videoPath)
{
    // The same video is not read again while work on it is running or once it has keyframes. If
    // the earlier attempt found none, it is read again.
    if (videoPath == m_videoPath && (isBusy() || !m_frames.keyframes.isEmpty()))
        return;
    cancelWork();
    m_videoPath = videoPath;
    // Clears the previous video's keyframes right away, so they are not shown against the new one
    // while the worker reads.
    setFrames({});
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    runInBackground(
        this, [videoPath, cancel] { return cachedOrIndexed(videoPath, *cancel); },
        [this, videoPath, cancel](const VideoFrames &frames) {
            // If B is opened while A is still being read, m_cancel holds B's flag when A reports,
            // and A's keyframes are dropped instead of replacing B's.
            if (m_cancel == cancel)
                finishLoading(videoPath, frames, false);
        });
}

// Common end of reading and scene detection, told apart by |detected|. Only detected frames are
// stored here, as cachedOrIndexed() has already stored those it read.
void KeyframeTrack::finishLoading(const QString &videoPath, const VideoFrames &frames,
                                  bool detected)
{
    // Cleared before setFrames() emits changed(), so that listeners already find isBusy() false.
    m_cancel.reset();
    if (m_progress)
        m_progress->reset();
    // Read as a video opens, they say nothing over what the player said.
    const auto *status = m_host->window()->findChild<QStatusBar *>();
    // A detection was asked for by the user and always reports; a read on opening speaks only when
    // the status bar is empty.
    const bool quiet = !detected && status && !status->currentMessage().isEmpty();
    // On an error the frames are left as they were, so a failed detection keeps the keyframes the
    // video had before.
    if (!frames.error.isEmpty()) {
        if (!quiet)
            showMessage(detected ? frames.error
                                 : frames.error +
                                       QStringLiteral("；可用 时间轴 → 检测镜头切换 找出镜头切换"));
        return;
    }
    setFrames(frames);
    if (detected)
        KeyframeCache::store(KeyframeCache::defaultFolder(), videoPath,
                             {frames.keyframes, frames.rate});
    QString message = QStringLiteral("关键帧：%1 个").arg(frames.keyframes.size());
    if (frames.variableRate)
        message += QStringLiteral("（可变帧率，按平均帧率 %1 计算）").arg(frames.rate->text());
    if (!quiet)
        showMessage(message);
}

// Replaces the frames and rebuilds the times from them. Without a rate the frame numbers are kept
// but the times stay empty. changed() is emitted even for an empty list, which is how listeners
// learn to clear their marks.
void KeyframeTrack::setFrames(const VideoFrames &frames)
{
    m_frames = frames;
    m_timesMs.clear();
    if (frames.rate)
        for (const qint64 frame : frames.keyframes)
            m_timesMs.push_back(FrameMath::frameStartMs(frame, *frames.rate));
    emit changed(m_timesMs);
}

void KeyframeTrack::detectSceneChanges()
{
    if (m_videoPath.isEmpty()) {
        showMessage(QStringLiteral("检测镜头切换需要先打开视频"));
        return;
    }
    // Detection takes over from a read still in progress, whose late result would otherwise
    // replace the detected cuts.
    cancelWork();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    m_progress = new QProgressDialog(QStringLiteral("正在检测镜头切换…"), QStringLiteral("取消"), 0,
                                     100, m_host->window());
    m_progress->setObjectName(QStringLiteral("sceneDetectionProgress"));
    m_progress->setWindowTitle(QStringLiteral("检测镜头切换"));
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    m_progress->setMinimumDuration(0);
    m_progress->setValue(0);
    // Works on this run's own flag, and clears m_cancel only if it still belongs to this run, so a
    // newer run is not disturbed. Once cleared, the result of the cancelled run no longer matches
    // and is ignored.
    connect(m_progress, &QProgressDialog::canceled, this, [this, cancel] {
        cancel->store(true);
        if (m_cancel == cancel)
            m_cancel.reset();
        showMessage(QStringLiteral("已取消检测镜头切换"));
    });
    // A separate guarded pointer for the progress calls, since the dialog may be closed and
    // deleted while the worker is still reporting.
    QPointer<QProgressDialog> progress = m_progress;
    const QString path = m_videoPath;
    runInBackground(
        this,
        [path, cancel, progress] {
            return ::detectSceneChanges(path, *cancel, [progress](int percent) {
                QMetaObject::invokeMethod(QCoreApplication::instance(), [progress, percent] {
                    // Held at 99 because a progress dialog resets itself on reaching its maximum
                    // of 100 by default; finishLoading() closes it when the result has arrived.
                    if (progress)
                        progress->setValue(std::min(percent, 99));
                });
            });
        },
        [this, path, cancel](const VideoFrames &frames) {
            if (m_cancel == cancel)
                finishLoading(path, frames, true);
        });
}

// The rate already known for the video wins over the one in the file, and the timing menu is asked
// last: with 25 known and 30 in the file, 25 is used. An empty result makes importFile() stop
// without changing anything.
std::optional<FrameRate> KeyframeTrack::rateForImport(const std::optional<FrameRate> &fileRate)
{
    if (m_frames.rate)
        return m_frames.rate;
    if (fileRate)
        return fileRate;
    return m_timing ? m_timing->frameRate() : std::nullopt;
}

void KeyframeTrack::importFile()
{
    const QString path = QFileDialog::getOpenFileName(
        m_host->window(), QStringLiteral("导入关键帧"), QString(),
        QStringLiteral("关键帧文件 (*.txt *.keyframes *.log);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<QByteArray> bytes = RegularFile::read(path, &error);
    if (!bytes) {
        QMessageBox::warning(
            m_host->window(), QStringLiteral("导入关键帧"),
            QStringLiteral("无法读取“%1”：%2").arg(QFileInfo(path).fileName(), error));
        return;
    }
    const KeyframeFile::ReadResult read = KeyframeFile::read(QString::fromUtf8(*bytes));
    if (!read.keyframes) {
        QMessageBox::warning(m_host->window(), QStringLiteral("导入关键帧"), read.error);
        return;
    }
    const std::optional<FrameRate> rate = rateForImport(read.keyframes->rate);
    if (!rate)
        return;
    // Done only after the file was read and a rate found, so an import given up earlier leaves a
    // running worker alone. From here on a late result must not overwrite the imported frames.
    cancelWork();
    VideoFrames frames;
    frames.keyframes = read.keyframes->frames;
    frames.rate = rate;
    setFrames(frames);
    showMessage(QStringLiteral("已导入 %1 个关键帧").arg(frames.keyframes.size()));
}

void KeyframeTrack::exportFile()
{
    if (m_frames.keyframes.isEmpty()) {
        showMessage(QStringLiteral("没有可导出的关键帧"));
        return;
    }
    const QString path =
        QFileDialog::getSaveFileName(m_host->window(), QStringLiteral("导出关键帧"), QString(),
                                     QStringLiteral("关键帧文件 (*.txt);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    const QByteArray text = KeyframeFile::write(m_frames.keyframes, m_frames.rate).toUtf8();
    QString error;
    if (!SafeFileWrite::writeFile(path, text, &error)) {
        QMessageBox::warning(
            m_host->window(), QStringLiteral("导出关键帧"),
            QStringLiteral("无法写入“%1”：%2").arg(QFileInfo(path).fileName(), error));
        return;
    }
    showMessage(QStringLiteral("已导出 %1 个关键帧").arg(m_frames.keyframes.size()));
}

void KeyframeTrack::showMessage(const QString &message)
{
    m_host->showStatus(message, messageTimeout);
}
