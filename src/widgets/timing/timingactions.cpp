/*
 * Builds the timing menu and runs its commands on the document's lines. A command collects its
 * rows and, where needed, a frame rate, lets TimingPasses or a dialog work out a result, and hands
 * that to apply(), which makes the edit and reports the counts. The rate comes from the open video
 * if there is one, otherwise from what the user typed earlier, kept in m_typedRate. Snapping
 * settings are not held here but loaded from the user settings at each use.
 */
#include "timingactions.h"

#include "app/document.h"
#include "postprocessdialog.h"
#include "rateconversiondialog.h"
#include "snapdistancedialog.h"
#include "twopointsyncdialog.h"
#include "ui_Document.h"

#include "document/timechangevalues.h"
#include "files/regularfile.h"
#include "formats/textdecoding.h"
#include "model/usersettings.h"
#include "rules/timeshift.h"
#include "timing/scriptimport.h"
#include "timing/snapping.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include <numeric>

namespace {

constexpr int messageTimeout = 8000;

// The last scope is the fallback: it is returned whenever neither of the first two buttons is
// checked.
TimeShift::Scope checkedScope(const Ui::Document &ui)
{
    if (ui.scopeRow0->isChecked())
        return TimeShift::Scope::FromCurrentLine;
    if (ui.scopeRow1->isChecked())
        return TimeShift::Scope::SelectedRange;
    return TimeShift::Scope::SelectedRangeWithoutPropagation;
}

} // namespace

TimingActions::TimingActions(Document *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("timingActions"));
    // Must exist before the first addAction(), which appends to it; the order of the calls below
    // is the order in the menu.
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
    m_mediaSection = m_menu->addSeparator();
    addSnapActions();
    m_menu->addSeparator();
    addAction(QStringLiteral("视频帧率…"), "actionFrameRate", {}, [this] { askFrameRate(); });
    // After 视频, before 字幕 (which sits just before 工具).
    QMenuBar *bar = window->menuBar();
    // The lines menu may not be there, in which case this one goes directly before the tools menu.
    const auto *lines = window->findChild<QMenu *>(QStringLiteral("menuLines"));
    bar->insertMenu(lines ? lines->menuAction() : window->ui()->menuTools->menuAction(), m_menu);
    auto *import = new QAction(QStringLiteral("导入文本…"), window);
    import->setObjectName(QStringLiteral("actionImportText"));
    connect(import, &QAction::triggered, this, &TimingActions::importText);
    // After 另存为… (and 导出压制视频…, which takes that place after this).
    QMenu *file = window->ui()->menuFile;
    const QList<QAction *> fileActions = file->actions();
    // value() gives null past the end of the list, and insertAction() then appends, so this also
    // works when the save action is the last entry.
    file->insertAction(fileActions.value(fileActions.indexOf(window->ui()->actionSaveAs) + 1),
                       import);
}

void TimingActions::addSnapActions()
{
    UserSettings settings;
    // Listens to triggered, which setChecked() does not send, so showing the stored state further
    // down does not write it back.
    m_snapping = addAction(QStringLiteral("吸附到关键帧和相邻字幕"), "actionSnapping", {}, [this] {
        UserSettings store;
        // Loads the stored settings again rather than keeping a copy, so that a distance chosen in
        // the meantime is not overwritten when the switch is saved.
        Snapping::Settings snap = Snapping::Settings::load(store);
        snap.enabled = m_snapping->isChecked();
        snap.save(store);
    });
    m_snapping->setCheckable(true);
    m_snapping->setChecked(Snapping::Settings::load(settings).enabled);
    addAction(QStringLiteral("吸附距离…"), "actionSnapDistance", {}, [this] {
        UserSettings store;
        // The whole settings pass through chosen(), so saving a new distance keeps the switch as
        // it was.
        const Snapping::Settings current = Snapping::Settings::load(store);
        SnapDistanceDialog dialog(current, m_window);
        if (dialog.exec() == QDialog::Accepted)
            dialog.chosen(current).save(store);
    });
}

// Gives nothing while snapping is switched off. Otherwise the candidates are the keyframes and the
// edges of the lines around |row|.
std::optional<qint64> TimingActions::snapTarget(qint64 ms, int row)
{
    if (!m_snapping->isChecked())
        return std::nullopt;
    UserSettings store;
    const Snapping::Settings settings = Snapping::Settings::load(store);
    // Falls back to the typed rate but does not ask for one, since a prompt would interrupt the
    // snapping. The rate may therefore be empty when the distance is worked out.
    const std::optional<FrameRate> rate = videoRate() ? videoRate() : m_typedRate;
    return Snapping::target(ms, keyframesMs(),
                            Snapping::neighbourEdges(m_window->subtitles()->array(), row),
                            settings.distanceMs(rate));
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

// Empty when there is no source or the source knows no rate. |varies| may be null; it is false
// when there is no source.
std::optional<FrameRate> TimingActions::videoRate(bool *varies)
{
    bool variable = false;
    const std::optional<FrameRate> rate = m_source ? m_source->videoRate(&variable) : std::nullopt;
    if (varies)
        *varies = variable;
    return rate;
}

std::vector<qint64> TimingActions::keyframesMs() const
{
    return m_source ? m_source->keyframesMs() : std::vector<qint64>();
}

// Finds the rate for commands that cannot work without one, prompting as a last resort. An empty
// result means that the user cancelled or typed something unusable, and the command should stop.
std::optional<FrameRate> TimingActions::frameRate()
{
    bool varies = false;
    if (const std::optional<FrameRate> rate = videoRate(&varies)) {
        if (varies)
            m_window->statusBar()->showMessage(
                QStringLiteral("视频为可变帧率：按平均帧率 %1 计算").arg(rate->text()),
                messageTimeout);
        return rate;
    }
    // The prompt comes only the first time, because the answer is kept. If askFrameRate() succeeds
    // here it has set m_typedRate, as the video was just found to have no rate.
    if (!m_typedRate && !askFrameRate())
        return std::nullopt;
    return m_typedRate;
}

// Returns true when a rate is available afterwards. An open video takes precedence, so then the
// user is only told its rate and nothing is asked.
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
    // The list is editable, so other rates can be typed. A current rate that is not in the list
    // has index -1, which is raised to 0, so the prompt opens on 23.976.
    const QString typed = QInputDialog::getItem(
        m_window, QStringLiteral("视频帧率"), QStringLiteral("没有打开视频，按此帧率计算："), rates,
        std::max<int>(int(rates.indexOf(current)), 0), true, &ok);
    if (!ok)
        return false;
    const std::optional<FrameRate> rate = FrameRate::parse(typed);
    // A text that is no rate leaves the one typed earlier in place.
    if (!rate) {
        m_window->statusBar()->showMessage(QStringLiteral("“%1”不是帧率").arg(typed),
                                           messageTimeout);
        return false;
    }
    m_typedRate = rate;
    return true;
}

// Turns the scope buttons, the selection and the current row into a plain list of rows.
QList<int> TimingActions::scopeRows() const
{
    const std::vector<int> selected = m_window->selectedRows();
    const auto selection = TimeShift::TableSelection::fromRows(
        QList<int>(selected.begin(), selected.end()), m_window->currentRow());
    const TimeShift::RowRange range = TimeShift::shiftRange(
        checkedScope(*m_window->ui()), selection, m_window->subtitles()->lineCount());
    QList<int> rows;
    // Both ends belong to the range: 3 to 5 gives rows 3, 4 and 5. A last row below the first
    // gives an empty list.
    for (int row = range.first; row <= range.last; ++row)
        rows.append(row);
    return rows;
}

// |direction| is -1 for earlier and 1 for later. The user enters a count of at least 1, and the
// sign is put on afterwards.
void TimingActions::shiftByFrames(int direction)
{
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
    // Widened before multiplying; 3 frames earlier becomes -3. The step name carries direction and
    // count, so it reads the same in the status bar message.
    apply(TimingPasses::shiftedByFrames(m_window->subtitles()->array(), scopeRows(),
                                        qint64(direction) * frames, *rate),
          QStringLiteral("%1 %2 帧").arg(verb).arg(frames));
}

void TimingActions::alignToFrames()
{
    if (const std::optional<FrameRate> rate = frameRate())
        apply(TimingPasses::alignedToFrames(m_window->subtitles()->array(), scopeRows(), *rate),
              QStringLiteral("对齐到帧"));
}

// Works on all lines whatever scope is checked, as a change of rate concerns the whole file.
void TimingActions::convertRate()
{
    RateConversionDialog dialog(videoRate(), m_window);
    // Both rates are tested again because they are dereferenced below, and an empty optional must
    // not be.
    if (dialog.exec() != QDialog::Accepted || !dialog.from() || !dialog.to())
        return;
    const LineList &lines = m_window->subtitles()->array();
    apply(TimingPasses::rateConverted(lines, TimingPasses::allRows(lines), *dialog.from(),
                                      *dialog.to()),
          QStringLiteral("帧率转换"));
}

// Two reference lines are needed, so a shorter document ends the command before any dialog.
void TimingActions::syncTwoPoints()
{
    const LineList &lines = m_window->subtitles()->array();
    if (lines.size() < 2)
        return;
    const std::vector<int> selected = m_window->selectedRows();
    // With several rows selected, the front and back of the selection are the two points;
    // otherwise the whole file is spanned. In a file of 10 lines with one selected they are rows 0
    // and 9.
    const int first = selected.size() > 1 ? selected.front() : 0;
    const int last = selected.size() > 1 ? selected.back() : int(lines.size()) - 1;
    TwoPointSyncDialog dialog(lines, first, last, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    // The selection only suggested the points: the correction is applied to every line. Without a
    // map nothing is changed.
    if (const auto map = dialog.map(&error))
        apply(TimingPasses::synced(lines, TimingPasses::allRows(lines), *map),
              QStringLiteral("两点同步"));
}

void TimingActions::postProcess()
{
    const std::vector<int> selected = m_window->selectedRows();
    PostProcessDialog::Input input;
    // Points at the document's own lines instead of a copy, so these must stay in place until
    // pass() has been called below.
    input.lines = &m_window->subtitles()->array();
    input.selectedRows = QList<int>(selected.begin(), selected.end());
    input.keyframesMs = keyframesMs();
    // The rate stays optional here, and the user is not prompted for it.
    input.rate = videoRate() ? videoRate() : m_typedRate;
    PostProcessDialog dialog(std::move(input), m_window);
    // pass() calculates the result again from the accepted controls, so the dialog must still be
    // alive at this point.
    if (dialog.exec() == QDialog::Accepted)
        apply(dialog.pass().result, QStringLiteral("时间轴后处理"));
}

// The common end of the timing commands: one named step for all changes, then a message with the
// numbers.
void TimingActions::apply(const TimingPasses::Result &result, const QString &stepName)
{
    // Without changes the document is not touched, so no empty step is asked for; the message
    // still appears and reports 0.
    if (!result.changes.isEmpty())
        m_window->subtitles()->setLineValuesAsStep(lineValueChanges(result.changes), stepName);
    QString message =
        QStringLiteral("%1：改动了 %2 条字幕").arg(stepName).arg(result.changes.size());
    if (result.leftOut > 0)
        message += QStringLiteral("，%1 条未改动（时间无效或结束会早于开始）").arg(result.leftOut);
    m_window->statusBar()->showMessage(message, messageTimeout);
}

void TimingActions::importText()
{
    const QString path =
        QFileDialog::getOpenFileName(m_window, QStringLiteral("导入文本"), QString(),
                                     QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<QByteArray> bytes = RegularFile::read(path, &error);
    // A failed read yields a default DecodedText, whose ok must be false for the check below to
    // catch it. The message then tells the two cases apart by whether there are bytes.
    const DecodedText decoded = bytes ? decodeSubtitleBytes(*bytes) : DecodedText();
    if (!decoded.ok) {
        QMessageBox::warning(
            m_window, QStringLiteral("导入文本"),
            QStringLiteral("无法读取“%1”：%2")
                .arg(QFileInfo(path).fileName(), bytes ? QStringLiteral("无法识别字符集") : error));
        return;
    }
    SubtitleDocument *subtitles = m_window->subtitles();
    const int first = subtitles->lineCount();
    LineList lines = ScriptImport::untimedLines(decoded.text, QStringLiteral("Default"));
    if (lines.isEmpty()) {
        m_window->statusBar()->showMessage(QStringLiteral("文本中没有可导入的行"), messageTimeout);
        return;
    }
    // Counted before lines is moved into the document. The rows run on from the old end: with 10
    // lines present, 3 new ones get rows 10, 11 and 12.
    const int count = int(lines.size());
    std::vector<int> rows(static_cast<std::size_t>(count));
    std::iota(rows.begin(), rows.end(), first);
    // The closeStep() calls before and after keep neighbouring edits out of the import's step, and
    // the scope object has to be gone before the second one.
    subtitles->closeStep();
    {
        EditStepScope step(subtitles);
        subtitles->nameStep(QStringLiteral("导入文本"));
        subtitles->insertLines(std::move(rows), std::move(lines));
    }
    subtitles->closeStep();
    m_window->selectRow(first);
    m_window->statusBar()->showMessage(
        QStringLiteral("已导入 %1 行未定时的字幕：打开视频后用 打轴模式 定时").arg(count),
        messageTimeout);
}
