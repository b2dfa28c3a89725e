#include "timingactions.h"

#include "app/document.h"
#include "keyboardtiming.h"
#include "keyframetrack.h"
#include "media/mediapanel.h"
#include "media/waveformview.h"
#include "postprocessdialog.h"
#include "rateconversiondialog.h"
#include "seekbarmarks.h"
#include "snapdistancedialog.h"
#include "spectrogramtoggle.h"
#include "twopointsyncdialog.h"
#include "ui_Document.h"

#include "document/timechangevalues.h"
#include "media/mpvplayer.h"
#include "media/videokeyframes.h"
#include "model/usersettings.h"
#include "rules/timeshift.h"
#include "timing/snapping.h"

#include <QAction>
#include <QInputDialog>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>

namespace {

constexpr int messageTimeout = 8000;

TimeShift::Scope checkedScope(const Ui::Document &ui)
{
    if (ui.scopeRow0->isChecked())
        return TimeShift::Scope::FromCurrentLine;
    if (ui.scopeRow1->isChecked())
        return TimeShift::Scope::SelectedRange;
    return TimeShift::Scope::SelectedRangeWithoutPropagation;
}

} // namespace

TimingActions::TimingActions(Document *window)
    : QObject(window), m_window(window), m_keyframes(new KeyframeTrack(window))
{
    m_menu = new QMenu(QStringLiteral("时间轴(&M)"), window);
    m_menu->setObjectName(QStringLiteral("menuTiming"));
    addAction(QStringLiteral("提前 N 帧…"), "actionFramesEarlier",
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Comma), [this] { shiftByFrames(-1); });
    addAction(QStringLiteral("推后 N 帧…"), "actionFramesLater",
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Period), [this] { shiftByFrames(1); });
    addAction(QStringLiteral("对齐到帧"), "actionAlignToFrames", {}, [this] { alignToFrames(); });
    m_menu->addSeparator();
    addAction(QStringLiteral("帧率转换…"), "actionConvertFrameRate", {}, [this] { convertRate(); });
    addAction(QStringLiteral("两点同步…"), "actionTwoPointSync", {}, [this] { syncTwoPoints(); });
    addAction(QStringLiteral("时间轴后处理…"), "actionPostProcess",
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), [this] { postProcess(); });
    m_menu->addSeparator();
    addKeyframeActions();
    m_menu->addSeparator();
    new KeyboardTiming(window, m_menu);
    m_menu->addSeparator();
    new SpectrogramToggle(window, m_menu);
    m_menu->addSeparator();
    addSnapActions();
    m_menu->addSeparator();
    addAction(QStringLiteral("视频帧率…"), "actionFrameRate", {}, [this] { askFrameRate(); });
    // After 视频, before 字幕 (which sits just before 工具).
    QMenuBar *bar = window->menuBar();
    const auto *lines = window->findChild<QMenu *>(QStringLiteral("menuLines"));
    bar->insertMenu(lines ? lines->menuAction() : window->ui()->menuTools->menuAction(), m_menu);
    connect(m_keyframes, &KeyframeTrack::changed, this, &TimingActions::showKeyframes);
    if (auto *media = window->findChild<MediaPanel *>()) {
        connect(media->player(), &MpvPlayer::fileLoaded, this, &TimingActions::followVideo);
        media->waveform()->setSnapper([this](qint64 ms, int row) { return snapTarget(ms, row); });
    }
}

void TimingActions::addSnapActions()
{
    UserSettings settings;
    m_snapping = addAction(QStringLiteral("吸附到关键帧和相邻字幕"), "actionSnapping", {}, [this] {
        UserSettings store;
        Snapping::Settings snap = Snapping::Settings::load(store);
        snap.enabled = m_snapping->isChecked();
        snap.save(store);
    });
    m_snapping->setCheckable(true);
    m_snapping->setChecked(Snapping::Settings::load(settings).enabled);
    addAction(QStringLiteral("吸附距离…"), "actionSnapDistance", {}, [this] {
        UserSettings store;
        const Snapping::Settings current = Snapping::Settings::load(store);
        SnapDistanceDialog dialog(current, m_window);
        if (dialog.exec() == QDialog::Accepted)
            dialog.chosen(current).save(store);
    });
}

std::optional<qint64> TimingActions::snapTarget(qint64 ms, int row) const
{
    if (!m_snapping->isChecked())
        return std::nullopt;
    UserSettings store;
    const Snapping::Settings settings = Snapping::Settings::load(store);
    const std::optional<FrameRate> rate = m_keyframes->rate() ? m_keyframes->rate() : m_typedRate;
    return Snapping::target(ms, m_keyframes->timesMs(),
                            Snapping::neighbourEdges(m_window->subtitles()->array(), row),
                            settings.distanceMs(rate));
}

void TimingActions::addKeyframeActions()
{
    addAction(QStringLiteral("检测镜头切换"), "actionDetectSceneChanges", {},
              [this] { m_keyframes->detectSceneChanges(); });
    addAction(QStringLiteral("导入关键帧…"), "actionImportKeyframes", {},
              [this] { m_keyframes->importFile(); });
    addAction(QStringLiteral("导出关键帧…"), "actionExportKeyframes", {},
              [this] { m_keyframes->exportFile(); });
}

// A video opened (not a sound alone): its keyframes are read for it.
void TimingActions::followVideo()
{
    const auto *media = m_window->findChild<MediaPanel *>();
    if (media && !media->videoPath().isEmpty() && !media->player()->isSoundOnly())
        m_keyframes->loadFor(media->videoPath());
}

void TimingActions::showKeyframes(const std::vector<qint64> &timesMs)
{
    auto *media = m_window->findChild<MediaPanel *>();
    if (!media)
        return;
    media->waveform()->setKeyframes(timesMs);
    if (!m_seekMarks) {
        if (auto *slider = media->findChild<QSlider *>(QStringLiteral("seekSlider")))
            m_seekMarks = new SeekBarMarks(slider);
    }
    if (m_seekMarks)
        m_seekMarks->setTimes(timesMs);
}

QAction *TimingActions::addAction(const QString &text, const char *name, const QKeySequence &keys,
                                  std::function<void()> slot)
{
    auto *action = new QAction(text, m_window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, std::move(slot));
    m_menu->addAction(action);
    return action;
}

std::optional<FrameRate> TimingActions::videoRate()
{
    if (m_keyframes->rate())
        return m_keyframes->rate();
    const auto *media = m_window->findChild<MediaPanel *>();
    const QString path = media ? media->videoPath() : QString();
    if (path.isEmpty())
        return std::nullopt;
    if (path != m_ratePath) {
        const VideoFrames frames = readVideoRate(path);
        m_ratePath = path;
        m_videoRate = frames.rate;
        m_videoRateVaries = frames.variableRate;
    }
    return m_videoRate;
}

std::optional<FrameRate> TimingActions::frameRate()
{
    if (const std::optional<FrameRate> rate = videoRate()) {
        if (m_videoRateVaries)
            m_window->statusBar()->showMessage(
                QStringLiteral("视频为可变帧率：按平均帧率 %1 计算").arg(rate->text()),
                messageTimeout);
        return rate;
    }
    if (!m_typedRate && !askFrameRate())
        return std::nullopt;
    return m_typedRate;
}

bool TimingActions::askFrameRate()
{
    if (const std::optional<FrameRate> rate = videoRate()) {
        m_window->statusBar()->showMessage(
            QStringLiteral("帧率取自打开的视频：%1").arg(rate->text()), messageTimeout);
        return true;
    }
    const QStringList rates = commonFrameRates();
    const QString current = m_typedRate ? m_typedRate->text() : rates.first();
    bool ok = false;
    const QString typed = QInputDialog::getItem(
        m_window, QStringLiteral("视频帧率"), QStringLiteral("没有打开视频，按此帧率计算："), rates,
        std::max<int>(int(rates.indexOf(current)), 0), true, &ok);
    if (!ok)
        return false;
    const std::optional<FrameRate> rate = FrameRate::parse(typed);
    if (!rate) {
        m_window->statusBar()->showMessage(QStringLiteral("“%1”不是帧率").arg(typed),
                                           messageTimeout);
        return false;
    }
    m_typedRate = rate;
    return true;
}

QList<int> TimingActions::scopeRows() const
{
    const std::vector<int> selected = m_window->selectedRows();
    const auto selection = TimeShift::TableSelection::fromRows(
        QList<int>(selected.begin(), selected.end()), m_window->currentRow());
    const TimeShift::RowRange range = TimeShift::shiftRange(
        checkedScope(*m_window->ui()), selection, m_window->subtitles()->lineCount());
    QList<int> rows;
    for (int row = range.first; row <= range.last; ++row)
        rows.append(row);
    return rows;
}

void TimingActions::shiftByFrames(int direction)
{
    m_window->endEditing();
    const std::optional<FrameRate> rate = frameRate();
    if (!rate)
        return;
    const QString verb = direction < 0 ? QStringLiteral("提前") : QStringLiteral("推后");
    bool ok = false;
    const int frames = QInputDialog::getInt(m_window, verb + QStringLiteral(" N 帧"),
                                            QStringLiteral("帧数（%1 帧/秒）：").arg(rate->text()),
                                            1, 1, 100000, 1, &ok);
    if (!ok)
        return;
    apply(TimingPasses::shiftedByFrames(m_window->subtitles()->array(), scopeRows(),
                                        qint64(direction) * frames, *rate),
          QStringLiteral("%1 %2 帧").arg(verb).arg(frames));
}

void TimingActions::alignToFrames()
{
    m_window->endEditing();
    if (const std::optional<FrameRate> rate = frameRate())
        apply(TimingPasses::alignedToFrames(m_window->subtitles()->array(), scopeRows(), *rate),
              QStringLiteral("对齐到帧"));
}

void TimingActions::convertRate()
{
    m_window->endEditing();
    RateConversionDialog dialog(videoRate(), m_window);
    if (dialog.exec() != QDialog::Accepted || !dialog.from() || !dialog.to())
        return;
    const LineList &lines = m_window->subtitles()->array();
    apply(TimingPasses::rateConverted(lines, TimingPasses::allRows(lines), *dialog.from(),
                                      *dialog.to()),
          QStringLiteral("帧率转换"));
}

void TimingActions::syncTwoPoints()
{
    m_window->endEditing();
    const LineList &lines = m_window->subtitles()->array();
    if (lines.size() < 2)
        return;
    const std::vector<int> selected = m_window->selectedRows();
    const int first = selected.size() > 1 ? selected.front() : 0;
    const int last = selected.size() > 1 ? selected.back() : int(lines.size()) - 1;
    TwoPointSyncDialog dialog(lines, first, last, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (const auto map = dialog.map(&error))
        apply(TimingPasses::synced(lines, TimingPasses::allRows(lines), *map),
              QStringLiteral("两点同步"));
}

void TimingActions::postProcess()
{
    m_window->endEditing();
    const std::vector<int> selected = m_window->selectedRows();
    PostProcessDialog::Input input;
    input.lines = &m_window->subtitles()->array();
    input.selectedRows = QList<int>(selected.begin(), selected.end());
    input.keyframesMs = m_keyframes->timesMs();
    input.rate = videoRate() ? videoRate() : m_typedRate;
    PostProcessDialog dialog(std::move(input), m_window);
    if (dialog.exec() == QDialog::Accepted)
        apply(dialog.pass().result, QStringLiteral("时间轴后处理"));
}

void TimingActions::apply(const TimingPasses::Result &result, const QString &stepName)
{
    if (!result.changes.isEmpty())
        m_window->subtitles()->setLineValuesAsStep(lineValueChanges(result.changes), stepName);
    QString message =
        QStringLiteral("%1：改动了 %2 条字幕").arg(stepName).arg(result.changes.size());
    if (result.leftOut > 0)
        message += QStringLiteral("，%1 条未改动（时间无效或结束会早于开始）").arg(result.leftOut);
    m_window->statusBar()->showMessage(message, messageTimeout);
}
