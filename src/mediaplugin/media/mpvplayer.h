#pragma once

#include <QObject>
#include <QSize>
#include <QString>

struct mpv_event_property;
struct mpv_handle;

// An embedded mpv player with no window of its own (vo=libmpv): VideoView draws
// its pictures. Times are milliseconds from the start of the file. Starts paused;
// the signals come on the thread that made it. Every request is handed to mpv
// without waiting for it, so that the window's thread goes on while mpv works. A
// picture larger than 8192 pixels on a side is refused (failed()).
class MpvPlayer : public QObject
{
    Q_OBJECT

public:
    explicit MpvPlayer(QObject *parent = nullptr);
    ~MpvPlayer() override;

    // False when mpv could not be started; nothing else then does anything.
    bool isValid() const { return m_mpv != nullptr; }
    mpv_handle *handle() const { return m_mpv; }

    // Plays |path|'s picture and sound.
    void open(const QString &path);
    // Plays |path|'s sound alone, with no picture: a file without one plays too.
    void openSound(const QString &path);
    // Plays |path|'s sound in place of the open file's own.
    void replaceSound(const QString &path);
    bool hasFile() const { return m_loaded; }
    bool isSoundOnly() const { return m_soundOnly; }

    void setPaused(bool paused);
    void togglePause() { setPaused(!m_paused); }
    bool isPaused() const { return m_paused; }
    // Plays [fromMs, toMs) and stops at its end.
    void playRange(qint64 fromMs, qint64 toMs);

    void seek(qint64 ms);
    void seekBy(qint64 ms);
    void stepFrame(bool forward);
    void setSpeed(double speed);
    void setVolume(int percent);
    // While a seek is under way: where it goes.
    qint64 position() const { return m_positionMs; }
    bool isSeeking() const { return m_seeking; }
    qint64 duration() const { return m_durationMs; }

    // Shows the ASS script at |path| over the picture, replacing the last one, or
    // reads it again when it is the same file.
    void showSubtitles(const QString &path);
    // The folder whose fonts the subtitles may use besides the installed ones and
    // those embedded in the script (players look in "fonts" beside the script); an
    // empty one for none. The subtitles shown are read again with them.
    void setSubtitleFontsFolder(const QString &folder);
    QString subtitleFontsFolder() const { return m_fontsFolder; }

signals:
    void positionChanged(qint64 ms);
    // Sent before a seek to |ms| is handed to mpv: what is shown there can be
    // prepared first.
    void seekStarted(qint64 ms);
    void durationChanged(qint64 ms);
    void pausedChanged(bool paused);
    void fileLoaded();
    // One line saying why the file cannot be played.
    void failed(const QString &message);

private:
    void drainEvents();
    void handlePropertyChange(const char *name, int format, void *data);
    void handleFileLoaded();
    void handleSeekReply(int error);
    void finishSeek();
    void handlePositionReply(quint64 seekNumber, int error, const mpv_event_property *property);
    void reportPosition(qint64 ms);
    void command(std::initializer_list<QByteArray> arguments, quint64 asyncReply = 0);
    void addSubtitles();
    void reloadSubtitles();
    void handleTrackReply();
    void showNewSubtitlesWhilePaused();
    void addSound();
    void load(const QString &path, bool soundOnly);
    void startLoading();
    QSize videoSize() const;

    mpv_handle *m_mpv = nullptr;
    QString m_path;
    QString m_subtitlePath;
    QString m_fontsFolder;
    bool m_subtitlesAdded = false;
    bool m_readingTrack = false;       // mpv is reading the copy or a sound
    bool m_subtitlesOutOfDate = false; // the copy changed since it began
    bool m_readingSubtitles = false;   // the track mpv is reading is the copy
    bool m_loadWaiting = false;        // m_path is loaded once mpv has read the track
    bool m_soundWaiting = false;       // m_soundPath is added then
    QString m_soundPath;
    bool m_loaded = false;
    bool m_soundOnly = false; // the file is played without its picture
    bool m_paused = true;
    bool m_seeking = false; // the times mpv reports until then are from before the seek
    // A seek's restart only ends it once mpv has taken every later seek as well: a
    // restart that comes before is an earlier seek's.
    int m_seeksUnanswered = 0;
    bool m_seekNotStarted = false;
    quint64 m_seeksMade = 0;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    qint64 m_stopAtMs = -1;
};
