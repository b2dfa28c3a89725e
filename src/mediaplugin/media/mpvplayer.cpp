#include "mpvplayer.h"

#include "quotedfilename.h"

#include "mpvoptions.h"
#include "picturesizelimit.h"

#include <QFileInfo>

#include <mpv/client.h>

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Why mpv could not play a file, in the interface's words.
QString reasonOf(int error)
{
    switch (error) {
    case MPV_ERROR_UNKNOWN_FORMAT:
        return QStringLiteral("不是能识别的视频文件");
    case MPV_ERROR_LOADING_FAILED:
        return QStringLiteral("文件无法读取或已损坏");
    case MPV_ERROR_NOTHING_TO_PLAY:
        return QStringLiteral("文件中没有能播放的画面或声音");
    case MPV_ERROR_VO_INIT_FAILED:
        return QStringLiteral("无法显示画面");
    case MPV_ERROR_AO_INIT_FAILED:
        return QStringLiteral("无法输出声音");
    default:
        return QStringLiteral("播放器出错（%1）").arg(QString::fromUtf8(mpv_error_string(error)));
    }
}

QByteArray seconds(qint64 ms)
{
    return QByteArray::number(ms / 1000.0, 'f', 3);
}

// glibc serves a large block from the heap once a block as large has been freed,
// instead of mapping it: decoded pictures then fill the arenas of the decoder
// threads, which keep the memory after the video is closed, more with each video.
// A fixed threshold keeps them mapped, and given back when freed.
void keepPicturesMapped()
{
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    Q_UNUSED(fixed);
}

constexpr quint64 seekReply = 1;
constexpr quint64 trackReply = 2;
// Plus the number of the seek it ends.
constexpr quint64 positionReply = quint64(1) << 32;

} // namespace

MpvPlayer::MpvPlayer(QObject *parent) : QObject(parent)
{
    // mpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    keepPicturesMapped();
    m_mpv = mpv_create();
    if (!m_mpv)
        return;
    for (const auto &[name, value] : mpvStartOptions())
        mpv_set_option_string(m_mpv, name, value);
    if (mpv_initialize(m_mpv) < 0) {
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return;
    }
    mpv_observe_property(m_mpv, 0, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, 0, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, 0, "pause", MPV_FORMAT_FLAG);
    mpv_set_wakeup_callback(
        m_mpv,
        [](void *player) {
            QMetaObject::invokeMethod(static_cast<MpvPlayer *>(player), &MpvPlayer::drainEvents,
                                      Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer()
{
    if (!m_mpv)
        return;
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    mpv_terminate_destroy(m_mpv);
    // The decoders' threads freed their pictures into arenas of their own, which
    // the C library keeps; given back, the memory of a video closed is not held on
    // to by the process for as long as it runs.
    malloc_trim(0);
}

// Returns at once: mpv may be busy drawing a picture, which the window does not
// wait for. mpv runs the commands in order and answers with a reply event
// carrying |asyncReply|.
void MpvPlayer::command(std::initializer_list<QByteArray> arguments, quint64 asyncReply)
{
    if (!m_mpv)
        return;
    std::vector<const char *> list;
    for (const QByteArray &argument : arguments)
        list.push_back(argument.constData());
    list.push_back(nullptr);
    mpv_command_async(m_mpv, asyncReply, list.data());
}

void MpvPlayer::open(const QString &path)
{
    load(path, false);
}

void MpvPlayer::openSound(const QString &path)
{
    load(path, true);
}

void MpvPlayer::load(const QString &path, bool soundOnly)
{
    if (!m_mpv) {
        emit failed(QStringLiteral("无法播放%1：播放器无法启动")
                        .arg(soundOnly ? QStringLiteral("音频") : QStringLiteral("视频")));
        return;
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        emit failed(
            QStringLiteral("找不到%1文件%2")
                .arg(soundOnly ? QStringLiteral("音频") : QStringLiteral("视频"), quoted(path)));
        return;
    }
    if (file.size() == 0) {
        emit failed(QStringLiteral("无法播放%1：文件是空的").arg(quoted(path)));
        return;
    }
    if (const QString refusal =
            soundOnly ? QString()
                      : PictureSizeLimit::refusalFor(PictureSizeLimit::declaredImageSize(path));
        !refusal.isEmpty()) {
        emit failed(QStringLiteral("无法播放%1：%2").arg(quoted(path), refusal));
        return;
    }
    m_path = path;
    m_loaded = false;
    m_soundOnly = soundOnly;
    m_subtitlesAdded = false;
    m_subtitlesOutOfDate = false;
    m_soundWaiting = false;
    // mpv can hang when a file replaces the one whose tracks it is reading.
    if (m_readingTrack)
        m_loadWaiting = true;
    else
        startLoading();
}

void MpvPlayer::startLoading()
{
    // The options hold for this file only: a video opened next has its picture.
    command({"loadfile", m_path.toUtf8(), "replace", m_soundOnly ? "vid=no" : "vid=auto"});
}

void MpvPlayer::replaceSound(const QString &path)
{
    if (!m_loaded || !QFileInfo(path).isFile())
        return;
    m_soundPath = path;
    if (m_readingTrack)
        m_soundWaiting = true;
    else
        addSound();
}

void MpvPlayer::addSound()
{
    m_readingTrack = true;
    command({"audio-add", m_soundPath.toUtf8(), "select"}, trackReply);
}

void MpvPlayer::setPaused(bool paused)
{
    if (!m_mpv)
        return;
    if (!paused)
        m_stopAtMs = -1;
    int flag = paused;
    mpv_set_property_async(m_mpv, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::playRange(qint64 fromMs, qint64 toMs)
{
    seek(fromMs);
    setPaused(false);
    m_stopAtMs = toMs;
}

void MpvPlayer::seek(qint64 ms)
{
    if (!m_loaded)
        return;
    m_positionMs = std::max<qint64>(0, ms);
    m_seeking = true;
    ++m_seeksMade;
    emit seekStarted(m_positionMs);
    ++m_seeksUnanswered;
    command({"seek", seconds(m_positionMs), "absolute+exact"}, seekReply);
}

void MpvPlayer::seekBy(qint64 ms)
{
    seek(m_positionMs + ms);
}

void MpvPlayer::stepFrame(bool forward)
{
    if (m_loaded)
        command({forward ? "frame-step" : "frame-back-step"});
}

void MpvPlayer::setSpeed(double speed)
{
    if (m_mpv)
        mpv_set_property_async(m_mpv, 0, "speed", MPV_FORMAT_DOUBLE, &speed);
}

void MpvPlayer::setVolume(int percent)
{
    double volume = percent;
    if (m_mpv)
        mpv_set_property_async(m_mpv, 0, "volume", MPV_FORMAT_DOUBLE, &volume);
}

void MpvPlayer::showSubtitles(const QString &path)
{
    m_subtitlePath = path;
    if (!m_loaded || m_soundOnly)
        return; // added once a video is loaded
    if (m_subtitlesAdded)
        reloadSubtitles();
    else
        addSubtitles();
}

void MpvPlayer::setSubtitleFontsFolder(const QString &folder)
{
    if (folder == m_fontsFolder)
        return;
    m_fontsFolder = folder;
    if (!m_mpv)
        return;
    mpv_set_property_string(m_mpv, "sub-fonts-dir", QFile::encodeName(folder).constData());
    if (m_subtitlesAdded)
        reloadSubtitles();
}

void MpvPlayer::addSubtitles()
{
    if (m_subtitlePath.isEmpty())
        return;
    m_subtitlesAdded = true;
    m_readingTrack = true;
    m_readingSubtitles = true;
    command({"sub-add", m_subtitlePath.toUtf8(), "select"}, trackReply);
}

// mpv reads an added track on a thread of its own: a reload made while it reads
// the last one could end before it and be replaced by an older copy. One track
// at a time, then, and the latest copy last.
void MpvPlayer::reloadSubtitles()
{
    if (m_readingTrack) {
        m_subtitlesOutOfDate = true;
        return;
    }
    m_readingTrack = true;
    m_readingSubtitles = true;
    command({"sub-reload"}, trackReply);
}

// What waited for the track mpv was reading, one thing at a time.
void MpvPlayer::handleTrackReply()
{
    m_readingTrack = false;
    const bool subtitlesRead = std::exchange(m_readingSubtitles, false);
    if (std::exchange(m_loadWaiting, false))
        startLoading();
    else if (std::exchange(m_soundWaiting, false) && m_loaded)
        addSound();
    else if (std::exchange(m_subtitlesOutOfDate, false) && m_loaded)
        reloadSubtitles();
    else if (subtitlesRead)
        showNewSubtitlesWhilePaused();
}

// Paused, mpv draws a track it has just added or read again only if the track's
// lines were at hand when it switched to it, which they often are not while a
// seek is under way: the picture would keep the old lines, or none, until the
// next frame. A seek to where the player is, made once the track is in, waits
// for them and draws them.
void MpvPlayer::showNewSubtitlesWhilePaused()
{
    if (m_loaded && !m_soundOnly && m_paused)
        seek(m_positionMs);
}

void MpvPlayer::drainEvents()
{
    while (m_mpv) {
        const mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        if (event->event_id == MPV_EVENT_PROPERTY_CHANGE) {
            const auto *property = static_cast<const mpv_event_property *>(event->data);
            handlePropertyChange(property->name, property->format, property->data);
        } else if (event->event_id == MPV_EVENT_COMMAND_REPLY &&
                   event->reply_userdata == seekReply) {
            handleSeekReply(event->error);
        } else if (event->event_id == MPV_EVENT_COMMAND_REPLY &&
                   event->reply_userdata == trackReply) {
            handleTrackReply();
        } else if (event->event_id == MPV_EVENT_GET_PROPERTY_REPLY &&
                   event->reply_userdata >= positionReply) {
            handlePositionReply(event->reply_userdata - positionReply, event->error,
                                static_cast<const mpv_event_property *>(event->data));
        } else if (event->event_id == MPV_EVENT_SEEK) {
            m_seekNotStarted = false;
        } else if (event->event_id == MPV_EVENT_PLAYBACK_RESTART) {
            if (m_seeksUnanswered == 0 && !m_seekNotStarted)
                finishSeek();
        } else if (event->event_id == MPV_EVENT_FILE_LOADED) {
            handleFileLoaded();
        } else if (event->event_id == MPV_EVENT_END_FILE) {
            const auto *end = static_cast<const mpv_event_end_file *>(event->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                m_loaded = false;
                emit failed(
                    QStringLiteral("无法播放%1：%2").arg(quoted(m_path), reasonOf(end->error)));
            }
        }
    }
}

void MpvPlayer::handleSeekReply(int error)
{
    --m_seeksUnanswered;
    if (error >= 0)
        m_seekNotStarted = true; // mpv has queued it; its seek event follows
    else if (m_seeksUnanswered == 0 && !m_seekNotStarted)
        finishSeek();
}

// mpv may report the new time-pos at the seek already, while seeking: once it
// has restarted, the time is read rather than waited for. The seek ends with
// the answer, unless another has been made by then.
void MpvPlayer::finishSeek()
{
    mpv_get_property_async(m_mpv, positionReply + m_seeksMade, "time-pos", MPV_FORMAT_DOUBLE);
}

void MpvPlayer::handlePositionReply(quint64 seekNumber, int error,
                                    const mpv_event_property *property)
{
    if (seekNumber != m_seeksMade)
        return;
    m_seeking = false;
    if (error >= 0 && property->format == MPV_FORMAT_DOUBLE)
        reportPosition(std::llround(*static_cast<double *>(property->data) * 1000));
}

void MpvPlayer::reportPosition(qint64 ms)
{
    emit positionChanged(m_positionMs = ms);
    if (m_stopAtMs >= 0 && ms >= m_stopAtMs) {
        m_stopAtMs = -1;
        setPaused(true);
    }
}

void MpvPlayer::handleFileLoaded()
{
    // Seeks in the file before are not going to start.
    m_seekNotStarted = false;

    const auto hasTrack = [this](const char *track) {
        char *id = mpv_get_property_string(m_mpv, track);
        const bool has = id && qstrcmp(id, "no") != 0;
        mpv_free(id);
        return has;
    };
    if (!hasTrack(m_soundOnly ? "aid" : "vid")) {
        command({"stop"});
        emit failed(m_soundOnly ? QStringLiteral("%1中没有能播放的声音").arg(quoted(m_path))
                                : QStringLiteral("%1中没有能播放的视频画面").arg(quoted(m_path)));
        return;
    }
    if (const QString refusal = m_soundOnly ? QString() : PictureSizeLimit::refusalFor(videoSize());
        !refusal.isEmpty()) {
        command({"stop"});
        emit failed(QStringLiteral("无法播放%1：%2").arg(quoted(m_path), refusal));
        return;
    }
    m_loaded = true;
    if (!m_soundOnly)
        addSubtitles();
    emit fileLoaded();
}

// The size the file's container declares for the picture, before any is decoded.
QSize MpvPlayer::videoSize() const
{
    qint64 width = 0;
    qint64 height = 0;
    if (mpv_get_property(m_mpv, "current-tracks/video/demux-w", MPV_FORMAT_INT64, &width) < 0 ||
        mpv_get_property(m_mpv, "current-tracks/video/demux-h", MPV_FORMAT_INT64, &height) < 0)
        return {};
    return QSize(int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX)));
}

void MpvPlayer::handlePropertyChange(const char *name, int format, void *data)
{
    const QByteArray property(name);
    if (property == "pause" && format == MPV_FORMAT_FLAG) {
        m_paused = *static_cast<int *>(data) != 0;
        emit pausedChanged(m_paused);
    } else if (format == MPV_FORMAT_DOUBLE) {
        const qint64 ms = std::llround(*static_cast<double *>(data) * 1000);
        if (property == "duration") {
            emit durationChanged(m_durationMs = ms);
        } else if (property == "time-pos" && !m_seeking) {
            reportPosition(ms);
        }
    }
}
