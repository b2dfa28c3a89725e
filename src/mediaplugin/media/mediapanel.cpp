/*
 * Runs the media strip of a document window by joining a player, a waveform loader and the
 * subtitle table. Opening a file starts two independent jobs, playback and reading the sound,
 * which report back through playerLoaded() or playerFailed() and through audioLoaded(), in either
 * order, so each handler decides for itself what to show. Table and playhead drive each other:
 * choosing a line seeks, and playback can choose the line, with m_seekingFromTable breaking the
 * loop between them. The paths of what is open are stored for the subtitle file and offered again
 * later.
 */
#include "mediapanel.h"

#include "timing/mediatiming.h"

#include "document/linetiming.h"
#include "document/subtitledocument.h"
#include "files/filekind.h"
#include "media/playersubtitlefeed.h"
#include "media/waveformloader.h"
#include "model/mediasetting.h"
#include "model/timecode.h"
#include "mpvplayer.h"
#include "playercontrols.h"
#include "videoview.h"
#include "waveformview.h"

#include <QAbstractItemView>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a Qt file dialog filter: the extensions mp4 and mkv under 视频 give "视频 (*.mp4 *.mkv);;所有文件
// (*)".
QString filterOf(const QString &name, const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return QStringLiteral("%1 (%2);;所有文件 (*)").arg(name, patterns.join(u' '));
}

QString videoFilter()
{
    return filterOf(QStringLiteral("视频"), videoExtensions());
}

// A video's sound makes a waveform too.
QString audioFilter()
{
    return filterOf(QStringLiteral("音频和视频"), audioExtensions() + videoExtensions());
}

qint64 msOf(const QString &time)
{
    return TimeCode::convertStringTosmTime(time);
}

} // namespace

// Members are initialised in the order the header declares them, so m_player must stay declared
// before m_controls and m_offer before m_offerText, which are built from them.
MediaPanel::MediaPanel(MediaHost *window)
    : QWidget(window->window()), m_window(window), m_player(new MpvPlayer(this)),
      m_controls(new PlayerControls(m_player, this)),
      m_waveform(new WaveformView(window->subtitles(), this)), m_loader(new WaveformLoader(this)),
      m_feed(new PlayerSubtitleFeed(window->subtitles(), this)), m_offer(new QWidget(this)),
      m_offerText(new QLabel(m_offer))
{
    setObjectName(QStringLiteral("mediaPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *offerLayout = new QHBoxLayout(m_offer);
    offerLayout->setContentsMargins(0, 0, 0, 0);
    offerLayout->addWidget(m_offerText, 1);
    auto *accept = new QPushButton(QStringLiteral("打开"), m_offer);
    accept->setObjectName(QStringLiteral("openRememberedMedia"));
    auto *dismiss = new QPushButton(QStringLiteral("忽略"), m_offer);
    offerLayout->addWidget(accept);
    offerLayout->addWidget(dismiss);
    layout->addWidget(m_offer);
    layout->addWidget(m_controls);
    layout->addWidget(m_waveform);
    // A child hidden explicitly stays hidden when its parent is shown, so later code has to show
    // both the part it needs and the panel.
    for (QWidget *part : std::initializer_list<QWidget *>{this, m_offer, m_controls, m_waveform})
        part->hide();
    window->placePanel(this);

    // Comes before the signals are connected because it creates m_follow, which positionChanged()
    // reads while playing.
    setUpActions();
    connect(m_loader, &WaveformLoader::progressChanged, m_waveform,
            &WaveformView::setLoadingProgress);
    connect(m_loader, &WaveformLoader::loaded, this, &MediaPanel::audioLoaded);
    connect(m_waveform, &WaveformView::seekRequested, m_player, &MpvPlayer::seek);
    connect(m_waveform, &WaveformView::timingRefused, this,
            [this](const QString &reason) { m_window->showStatus(reason, 5000); });
    connect(m_player, &MpvPlayer::fileLoaded, this, &MediaPanel::playerLoaded);
    connect(m_player, &MpvPlayer::failed, this, &MediaPanel::playerFailed);
    connect(m_player, &MpvPlayer::positionChanged, this, &MediaPanel::positionChanged);
    connect(m_feed, &PlayerSubtitleFeed::written, m_player, &MpvPlayer::showSubtitles);
    // The preview draws with a "fonts" folder beside the script too, as players do.
    const auto fontsBesideTheScript = [this] {
        const QString path = m_window->subtitles()->file().path;
        m_player->setSubtitleFontsFolder(
            path.isEmpty() ? QString() : QFileInfo(path).dir().filePath(QStringLiteral("fonts")));
    };
    connect(window->subtitles(), &SubtitleDocument::fileChanged, this, fontsBesideTheScript);
    // The signal only tells of later changes, so the file already open is handled by this direct
    // call. The same goes for offerRememberedMedia() below.
    fontsBesideTheScript();
    connect(m_player, &MpvPlayer::seekStarted, m_feed, &PlayerSubtitleFeed::setPlayhead);
    connect(m_player, &MpvPlayer::positionChanged, m_feed, &PlayerSubtitleFeed::setPlayhead);
    connect(window->table()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MediaPanel::currentRowChanged);
    // A click on the line already selected goes back to its start too.
    window->table()->viewport()->installEventFilter(this);
    // Clicking another row has already sought through currentRowChanged, and then m_rowBeforePress
    // differs from the clicked row. With row 4 current, a click on 4 passes both tests and seeks
    // by hand; a click on 7 does not, so nothing seeks twice.
    connect(window->table(), &QAbstractItemView::clicked, this, [this](const QModelIndex &at) {
        if (at.row() == m_rowBeforePress && at.row() == m_window->currentRow())
            currentRowChanged();
    });
    connect(accept, &QPushButton::clicked, this, [this] {
        m_offer->hide();
        // Looked up at the click, not kept from the time of the offer, so it belongs to the file
        // the window has now.
        const RememberedMedia media = MediaSetting::mediaFor(m_window->filePath());
        if (!media.video.isEmpty())
            openVideo(media.video);
        if (!media.audio.isEmpty())
            openAudio(media.audio);
    });
    connect(dismiss, &QPushButton::clicked, m_offer, &QWidget::hide);
    connect(window->subtitles(), &SubtitleDocument::fileChanged, this,
            &MediaPanel::offerRememberedMedia);
    offerRememberedMedia();
    new MediaTiming(this, window);
}

// Left to Qt, the view would go with the other children in the base destructor, with nothing here
// to put it ahead of the player. Deleting it is harmless when no video was ever opened, as m_video
// is then null.
MediaPanel::~MediaPanel()
{
    // mpv waits for its render context to go before it stops.
    delete m_video;
}

// A filter runs before the table handles the press, so currentRow() is still the old row. The base
// call returns false, which lets the press go on to the table.
bool MediaPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        m_rowBeforePress = m_window->currentRow();
    return QWidget::eventFilter(watched, event);
}

void MediaPanel::setUpActions()
{
    m_window->videoMenu()->addSeparator();
    connect(addMenuAction(QStringLiteral("播放/暂停"), "actionPlayPause", Qt::Key_Space),
            &QAction::triggered, m_player, &MpvPlayer::togglePause);
    const std::tuple<QString, const char *, QKeySequence, qint64> jumps[] = {
        {QStringLiteral("后退 5 秒"), "actionBack5", Qt::ALT | Qt::SHIFT | Qt::Key_Left, -5000},
        {QStringLiteral("后退 1 秒"), "actionBack1", Qt::ALT | Qt::Key_Left, -1000},
        {QStringLiteral("前进 1 秒"), "actionForward1", Qt::ALT | Qt::Key_Right, 1000},
        {QStringLiteral("前进 5 秒"), "actionForward5", Qt::ALT | Qt::SHIFT | Qt::Key_Right, 5000},
    };
    // The offset is captured by value, because the loop's binding is gone by the time the action
    // fires.
    for (const auto &[text, name, key, ms] : jumps)
        connect(addMenuAction(text, name, key), &QAction::triggered, m_player,
                [this, ms] { m_player->seekBy(ms); });
    connect(addMenuAction(QStringLiteral("上一帧"), "actionFrameBack",
                          Qt::CTRL | Qt::ALT | Qt::Key_Left),
            &QAction::triggered, m_player, [this] { m_player->stepFrame(false); });
    connect(addMenuAction(QStringLiteral("下一帧"), "actionFrameForward",
                          Qt::CTRL | Qt::ALT | Qt::Key_Right),
            &QAction::triggered, m_player, [this] { m_player->stepFrame(true); });
    m_window->videoMenu()->addSeparator();
    QAction *playLine =
        addMenuAction(QStringLiteral("播放本行"), "actionPlayLine", Qt::CTRL | Qt::Key_P);
    connect(playLine, &QAction::triggered, this, &MediaPanel::playCurrentLine);
    QAction *setStart = addMenuAction(QStringLiteral("设置开始时间"), "actionSetStartFromPlayhead",
                                      Qt::CTRL | Qt::Key_BracketLeft);
    connect(setStart, &QAction::triggered, this, [this] { setTimeFromPlayhead(true); });
    QAction *setEnd = addMenuAction(QStringLiteral("设置结束时间"), "actionSetEndFromPlayhead",
                                    Qt::CTRL | Qt::Key_BracketRight);
    connect(setEnd, &QAction::triggered, this, [this] { setTimeFromPlayhead(false); });
    // Registered like the others, so it too is disabled while the player has no file, but it keeps
    // its checked state.
    m_follow = addMenuAction(QStringLiteral("播放时跟随字幕"), "actionFollowPlayback", {});
    m_follow->setCheckable(true);
    m_follow->setChecked(true);
    for (QAction *action : {playLine, setStart, setEnd})
        m_controls->addActionButton(action);
    m_controls->addSwitchButton(m_follow, QStringLiteral("跟随字幕"), "followPlaybackButton");
    refreshActions();
}

// The action belongs to the window, not the panel; the connections made on it have the panel or
// the player as receiver and end with them. Listing it in m_playerActions is what lets
// refreshActions() enable and disable it.
QAction *MediaPanel::addMenuAction(const QString &text, const char *name, const QKeySequence &key)
{
    auto *action = new QAction(text, m_window->window());
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    m_window->videoMenu()->addAction(action);
    m_window->window()->addAction(action);
    m_playerActions.append(action);
    return action;
}

// Nothing calls this by itself when the player's state changes: each handler that gains or loses a
// file has to.
void MediaPanel::refreshActions()
{
    for (QAction *action : m_playerActions)
        action->setEnabled(m_player->hasFile());
}

void MediaPanel::chooseVideo()
{
    // The dialog starts in the subtitle file's folder and returns an empty path when cancelled.
    const QString path =
        QFileDialog::getOpenFileName(m_window->window(), QStringLiteral("打开视频"),
                                     QFileInfo(m_window->filePath()).absolutePath(), videoFilter());
    if (!path.isEmpty())
        openVideo(path);
}

void MediaPanel::chooseAudio()
{
    const QString path =
        QFileDialog::getOpenFileName(m_window->window(), QStringLiteral("打开音频"),
                                     QFileInfo(m_window->filePath()).absolutePath(), audioFilter());
    if (!path.isEmpty())
        openAudio(path);
}

// Made on first use: a window without a video makes no OpenGL context.
bool MediaPanel::makeVideoView()
{
    if (m_video)
        return true;
    // Held by the unique_ptr until start() succeeds, so a failed view is destroyed and m_video
    // stays null, and the next video tries again. After release() the panel owns it as its parent.
    auto video = std::make_unique<VideoView>(m_player, this);
    // Index 1 is between the offer bar and the controls; the stretch of 1 gives the picture the
    // spare height.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, video.get(), 1);
    if (!video->start()) {
        showMessage(QStringLiteral("无法显示视频：没有可用的 OpenGL"));
        return false;
    }
    m_video = video.release();
    return true;
}

void MediaPanel::openVideo(const QString &path)
{
    if (!makeVideoView())
        return;
    m_video->show();
    show();
    // Set before open(), since a failure can arrive during that call and playerFailed() clears the
    // path. Set afterwards, it would name a video that is not open.
    m_videoPath = path;
    // The video's own sound makes the waveform, read beside the player. The lines
    // are written for it once it has loaded.
    readAudio(path, true);
    // Last: a file that cannot be opened at all fails at once.
    m_player->open(path);
}

// With a video open, the sound takes the place of the video's own, so that what
// is heard is what the waveform shows; otherwise it plays alone.
void MediaPanel::openAudio(const QString &path)
{
    readAudio(path, false);
    if (m_player->hasFile() && !m_player->isSoundOnly()) {
        m_player->replaceSound(path);
        return;
    }
    // Forgets the video, so that rememberMedia() does not store it beside a sound that plays
    // alone.
    m_videoPath.clear();
    if (m_video)
        m_video->hide();
    m_player->openSound(path);
}

void MediaPanel::readAudio(const QString &path, bool forVideo)
{
    // Becomes m_audioPath only once peaks arrive; until then m_audioPath still names the sound the
    // strip shows.
    m_pendingAudioPath = path;
    m_readingVideosSound = forVideo;
    m_loader->load(path);
    m_waveform->setLoadingProgress(0);
    m_waveform->show();
    show();
}

void MediaPanel::playerLoaded()
{
    // A sound has no picture to draw the lines on.
    if (!m_player->isSoundOnly()) {
        // openVideo() calls open() only after makeVideoView() has succeeded, so the view exists
        // here.
        m_video->show();
        m_feed->writeNow();
    }
    m_controls->show();
    show();
    refreshActions();
    rememberMedia();
    // Seeks to the selected line, so a newly loaded file starts there and not at its beginning.
    currentRowChanged();
}

void MediaPanel::playerFailed(const QString &message)
{
    // The waveform, read from the same file, says why a sound cannot be used.
    if (!m_player->isSoundOnly())
        showMessage(message);
    m_videoPath.clear();
    if (m_video)
        m_video->hide();
    m_controls->hide();
    // The sound may still be loading or be usable by itself, so the panel stays as long as the
    // waveform is showing.
    setVisible(m_waveform->isVisible());
    refreshActions();
}

void MediaPanel::audioLoaded(std::shared_ptr<const AudioPeaks> peaks, const QString &message)
{
    // A video without sound still plays, and one that cannot be played has said
    // why; only a file opened for its sound says it has none.
    if (!message.isEmpty() && (!m_readingVideosSound || peaks))
        showMessage(message);
    // Ends the loading state that readAudio() began with 0, whether or not the reading worked.
    m_waveform->setLoadingProgress(-1);
    if (!peaks) {
        // The strip keeps the sound it showed before, if any.
        m_waveform->setVisible(m_waveform->hasPeaks());
        setVisible(m_waveform->hasPeaks() || (m_video && m_video->isVisible()));
        return;
    }
    m_audioPath = m_pendingAudioPath;
    m_waveform->setPeaks(std::move(peaks));
    m_waveform->show();
    show();
    // Repeated for the new peaks, since the row may not change again for a while.
    m_waveform->setCurrentRow(m_window->currentRow());
    rememberMedia();
}

void MediaPanel::showMessage(const QString &message)
{
    m_window->showStatus(message, 15000);
}

void MediaPanel::currentRowChanged()
{
    const int row = m_window->currentRow();
    m_waveform->setCurrentRow(row);
    // Row is -1 when no line is current, so the range is checked before the line is read. The
    // waveform is told of the row even when seeking is off.
    if (m_seekingFromTable && row >= 0 && row < m_window->subtitles()->lineCount())
        m_player->seek(msOf(m_window->subtitles()->line(row).FromTime()));
}

void MediaPanel::positionChanged(qint64 ms)
{
    m_waveform->setPlayhead(ms);
    // While paused, moving the playhead leaves the selection alone, so a line can be timed against
    // another place in the sound.
    if (!m_player->isPaused() && m_follow->isChecked())
        followPlayhead(ms);
}

// Selects the line the playhead is in, looking near the current line first.
void MediaPanel::followPlayhead(qint64 ms)
{
    const SubtitleDocument *document = m_window->subtitles();
    const int current = std::max(0, m_window->currentRow());
    // The end is exclusive: of two lines meeting at 2000 ms, only the second holds 2000.
    const auto contains = [&](int row) {
        const SubtitleModel &line = document->line(row);
        return !line.isComment() && msOf(line.FromTime()) <= ms && ms < msOf(line.ToTime());
    };
    int found = -1;
    // Tries the current row and the two after it, so from row 5 rows 5, 6 and 7. Where lines
    // overlap, the current one wins as long as it holds the playhead; the whole table is searched
    // from the top only if these fail.
    for (int row = current; row < std::min(document->lineCount(), current + 3) && found < 0; ++row)
        if (contains(row))
            found = row;
    for (int row = 0; row < document->lineCount() && found < 0; ++row)
        if (contains(row))
            found = row;
    // In a gap between lines the last selection stays.
    if (found < 0 || found == m_window->currentRow())
        return;
    selectRowWithoutSeeking(found);
}

// Relies on selectRow() reaching currentRowChanged() before it returns, while the flag is down.
// Without the flag, following playback would jump back to a line's start whenever the playhead was
// found inside it.
void MediaPanel::selectRowWithoutSeeking(int row)
{
    m_seekingFromTable = false;
    m_window->selectRow(row);
    m_seekingFromTable = true;
}

void MediaPanel::playCurrentLine()
{
    const int row = m_window->currentRow();
    if (row < 0)
        return;
    const SubtitleModel &line = m_window->subtitles()->line(row);
    m_player->playRange(msOf(line.FromTime()), msOf(line.ToTime()));
}

// Empty, not 0, when no file is open, because 0 is a real position.
std::optional<qint64> MediaPanel::playhead() const
{
    if (!m_player->hasFile())
        return std::nullopt;
    return m_player->position();
}

void MediaPanel::setTimeFromPlayhead(bool start)
{
    const int row = m_window->currentRow();
    // The waveform may adjust the position for this row, so the time written can differ from the
    // player's own.
    const qint64 playhead = m_waveform->snapped(m_player->position(), row);
    LineTiming timing(m_window->subtitles());
    showTimingOutcome(start ? timing.setStart(row, playhead) : timing.setEnd(row, playhead));
}

void MediaPanel::showTimingOutcome(const LineTiming::Outcome &outcome)
{
    if (outcome.refused())
        m_window->showStatus(outcome.refusal, 5000);
}

void MediaPanel::rememberMedia()
{
    // A video's own sound is stored as no audio: a.mp4 for both becomes {a.mp4, empty}, and
    // accepting the offer opens it once. With nothing open nothing is written, so saving the
    // subtitles leaves an earlier entry alone.
    const QString audio = m_audioPath == m_videoPath ? QString() : m_audioPath;
    if (!m_videoPath.isEmpty() || !audio.isEmpty())
        MediaSetting::remember(m_window->filePath(), {m_videoPath, audio});
}

// The exchange records the path while comparing it, so a second call for the same file stops here.
// m_offeredFor starts empty, so a window without a file path gets no offer either.
void MediaPanel::offerRememberedMedia()
{
    // Once per file the window shows, not again on every save.
    if (m_window->filePath() == std::exchange(m_offeredFor, m_window->filePath()))
        return;
    const RememberedMedia media = MediaSetting::mediaFor(m_window->filePath());
    const QString shown = !media.video.isEmpty() ? media.video : media.audio;
    // Skips a file that has since been moved or deleted, and one that is already open.
    if (shown.isEmpty() || !QFileInfo(shown).isFile() || shown == m_videoPath ||
        shown == m_audioPath)
        return;
    m_offerText->setText(
        QStringLiteral("上次与这个字幕一起使用的%1：%2")
            .arg(media.video.isEmpty() ? QStringLiteral("音频") : QStringLiteral("视频"),
                 QFileInfo(shown).fileName()));
    m_offer->show();
    // The panel itself may still be hidden, as no media need be open yet.
    show();
}
