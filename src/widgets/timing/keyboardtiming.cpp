/*
 * Times subtitle lines from the keyboard while the video plays, and brings in plain text as
 * untimed lines to be timed that way. The timing keys all start at currentRow(), which also ends
 * an open cell edit, and they do nothing without a usable row or a loaded media file. Playing
 * turns the line's times into a span for the player; setting a time takes the snapped playhead and
 * hands the changes over as one named step. The constructor builds the keys first, and setMode()
 * then switches them on and off as a group.
 */
#include "keyboardtiming.h"

#include "app/document.h"
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/waveformview.h"
#include "ui_Document.h"

#include "files/regularfile.h"
#include "formats/textdecoding.h"
#include "model/timecode.h"
#include "rules/timeshift.h"
#include "timing/scriptimport.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

#include <numeric>

namespace {

constexpr int messageTimeout = 5000;
using Property = SubtitleModel::Property;

// A time that cannot be read counts as 0, so the comparisons below treat such a line like one that
// has not been timed.
qint64 msOf(const QString &time)
{
    return TimeShift::timeInMs(time).value_or(0);
}

} // namespace

KeyboardTiming::KeyboardTiming(Document *window, QMenu *menu) : QObject(window), m_window(window)
{
    // Passed without a slot because the mode hangs on toggled rather than triggered: setMode()
    // then also runs when the state is changed from code.
    m_mode =
        addKey(menu, QStringLiteral("打轴模式"), "actionTimingMode", QKeySequence(Qt::Key_F8), {});
    m_mode->setCheckable(true);
    connect(m_mode, &QAction::toggled, this, &KeyboardTiming::setMode);
    // Needs neither key nor slot: setEndAndGoOn() reads its checked state at the moment an end is
    // set.
    m_linked = addKey(menu, QStringLiteral("连续打轴（下一行从本行结束处开始）"),
                      "actionLinkedTiming", {}, {});
    m_linked->setCheckable(true);
    QMenu *keys = menu->addMenu(QStringLiteral("打轴按键"));
    keys->setObjectName(QStringLiteral("menuTimingKeys"));
    // setMode() switches the actions in this list and no others; the mode's own key stays out, or
    // it could not be used to enter the mode again. For a line from 2000 to 5000 ms and an edge of
    // 500 ms the five spans are 2000-5000, 2000-2500, 4500-5000, 1500-2000 and 5000-5500. They are
    // not cut to the line, so the opening piece of a very short line runs on past its end.
    m_keys = {
        addKey(keys, QStringLiteral("打轴：播放本行"), "actionTimingPlayLine",
               QKeySequence(Qt::Key_R),
               [this] { play([](qint64 start, qint64 end) {
                            return Span{start, end};
                        }); }),
        addKey(keys, QStringLiteral("打轴：播放开头 500 毫秒"), "actionTimingPlayFirst",
               QKeySequence(Qt::Key_Q),
               [this] { play([](qint64 start, qint64) {
                            return Span{start, start + edgeMs};
                        }); }),
        addKey(keys, QStringLiteral("打轴：播放结尾 500 毫秒"), "actionTimingPlayLast",
               QKeySequence(Qt::Key_W),
               [this] { play([](qint64, qint64 end) {
                            return Span{end - edgeMs, end};
                        }); }),
        addKey(keys, QStringLiteral("打轴：播放之前 500 毫秒"), "actionTimingPlayBefore",
               QKeySequence(Qt::Key_A),
               [this] { play([](qint64 start, qint64) {
                            return Span{start - edgeMs, start};
                        }); }),
        addKey(keys, QStringLiteral("打轴：播放之后 500 毫秒"), "actionTimingPlayAfter",
               QKeySequence(Qt::Key_D),
               [this] { play([](qint64, qint64 end) {
                            return Span{end, end + edgeMs};
                        }); }),
        addKey(keys, QStringLiteral("打轴：开始时间设为播放位置"), "actionTimingSetStart",
               QKeySequence(Qt::Key_J), [this] { setStart(); }),
        addKey(keys, QStringLiteral("打轴：结束时间设为播放位置并转到下一行"), "actionTimingSetEnd",
               QKeySequence(Qt::Key_K), [this] { setEndAndGoOn(); }),
    };
    // No toggled signal has come yet, so the keys are disabled by hand; this has to wait until
    // m_keys is filled.
    setMode(false);

    auto *import = new QAction(QStringLiteral("导入文本…"), window);
    import->setObjectName(QStringLiteral("actionImportText"));
    connect(import, &QAction::triggered, this, &KeyboardTiming::importText);
    QMenu *file = window->ui()->menuFile;
    const QList<QAction *> fileActions = file->actions();
    // Goes in before the menu's second entry. With fewer than two entries the position is null,
    // which makes insertAction() append.
    file->insertAction(fileActions.size() > 1 ? fileActions.at(1) : nullptr, import);
}

QAction *KeyboardTiming::addKey(QMenu *menu, const QString &text, const char *name,
                                const QKeySequence &key, std::function<void()> slot)
{
    auto *action = new QAction(text, m_window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // Calling an empty std::function throws, so an action without a slot stays unconnected.
    if (slot)
        connect(action, &QAction::triggered, this, std::move(slot));
    // The window gets the action as well as the menu, so that the shortcut is registered on the
    // window itself.
    m_window->addAction(action);
    menu->addAction(action);
    return action;
}

// The single keys work only in the mode, so that they never get in the way of
// typing elsewhere; the table takes the focus, which gives them to the window.
void KeyboardTiming::setMode(bool on)
{
    for (QAction *key : m_keys)
        key->setEnabled(on);
    // Following the playhead would select the line just ended again while its end
    // lies ahead of the playhead (snapped forward to a keyframe): it pauses here.
    if (auto *follow = m_window->findChild<QAction *>(QStringLiteral("actionFollowPlayback"))) {
        if (on) {
            // Remembers the user's own choice before overriding it; leaving the mode puts it back
            // only if it was on.
            m_followWasOn = follow->isChecked();
            follow->setChecked(false);
        } else if (m_followWasOn) {
            follow->setChecked(true);
            m_followWasOn = false;
        }
    }
    if (!on)
        return;
    m_window->tableView()->setFocus();
    m_window->statusBar()->showMessage(
        QStringLiteral(
            "打轴模式：J 设开始，K 设结束并转到下一行，R 播放本行（按键可在 快捷键… 中更改）"),
        messageTimeout);
}

MediaPanel *KeyboardTiming::media() const
{
    return m_window->findChild<MediaPanel *>();
}

// Gives -1 when no existing row is current or when an open edit refuses to end. The order of the
// tests matters: the edit is ended only once the row is known to be valid, and before the caller
// reads or writes the line's times.
int KeyboardTiming::currentRow() const
{
    const int row = m_window->currentRow();
    if (row < 0 || row >= m_window->subtitles()->lineCount() || !m_window->endEditing())
        return -1;
    return row;
}

// Dereferences the panel without a test, so callers must first have checked that media() exists
// and has a file.
qint64 KeyboardTiming::playheadFor(int row) const
{
    MediaPanel *panel = media();
    return panel->waveform()->snapped(panel->player()->position(), row);
}

// Plays the span |range| gives for the current line's start and end.
void KeyboardTiming::play(const SpanOfLine &range)
{
    MediaPanel *panel = media();
    const int row = currentRow();
    if (row < 0 || !panel || !panel->player()->hasFile())
        return;
    const SubtitleModel &line = m_window->subtitles()->line(row);
    const qint64 start = msOf(line.FromTime());
    // An end before the start is raised to the start, so the span never runs backwards. A line
    // with start 5000 and end 0 is handed on as 5000 to 5000, and its closing piece plays 4500 to
    // 5000.
    const auto [from, to] = range(start, std::max(start, msOf(line.ToTime())));
    // Near the beginning the lead-in can go below zero: a start of 200 with an edge of 500 gives
    // -300, which becomes 0.
    panel->player()->playRange(std::max<qint64>(from, 0), std::max<qint64>(to, 0));
}

void KeyboardTiming::setStart()
{
    const int row = currentRow();
    if (row < 0 || !media() || !media()->player()->hasFile())
        return;
    const qint64 at = playheadFor(row);
    const SubtitleModel &line = m_window->subtitles()->line(row);
    std::vector<LineValueChange> changes{
        {row, Property::FromTime, {}, TimeCode::convertTimeToString(at)}};
    // An untimed line, or one that ended before, ends where it starts until K ends it.
    if (msOf(line.ToTime()) < at)
        changes.push_back({row, Property::ToTime, {}, TimeCode::convertTimeToString(at)});
    // Both times go in one call, so they form a single step. With the playhead at 7000, an end of
    // 0 moves to 7000 while an end of 9000 is left alone.
    m_window->subtitles()->setLineValuesAsStep(std::move(changes), QStringLiteral("设置开始时间"));
}

void KeyboardTiming::setEndAndGoOn()
{
    const int row = currentRow();
    if (row < 0 || !media() || !media()->player()->hasFile())
        return;
    const qint64 at = playheadFor(row);
    SubtitleDocument *subtitles = m_window->subtitles();
    // An end equal to the start is let through; only an earlier one is refused, and then the
    // selection stays on this line.
    if (at < msOf(subtitles->line(row).FromTime())) {
        m_window->statusBar()->showMessage(QStringLiteral("结束时间不能早于开始时间"),
                                           messageTimeout);
        return;
    }
    // The same string serves both lines, so a linked line starts exactly where this one ends.
    const QString time = TimeCode::convertTimeToString(at);
    std::vector<LineValueChange> changes{{row, Property::ToTime, {}, time}};
    const int next = row + 1;
    if (next < subtitles->lineCount() && m_linked->isChecked()) {
        changes.push_back({next, Property::FromTime, {}, time});
        // Keeps the next line from ending before its new start. With the playhead at 12000, a next
        // line of 11000-11500 becomes 12000-12000, while 11000-15000 becomes 12000-15000.
        if (msOf(subtitles->line(next).ToTime()) < at)
            changes.push_back({next, Property::ToTime, {}, time});
    }
    subtitles->setLineValuesAsStep(std::move(changes), QStringLiteral("设置结束时间"));
    // Moves on without seeking, so playback runs on into the line to be timed next. On the last
    // line there is nowhere to go and the selection stays.
    if (next < subtitles->lineCount())
        media()->selectRowWithoutSeeking(next);
}

void KeyboardTiming::importText()
{
    const QString path =
        QFileDialog::getOpenFileName(m_window, QStringLiteral("导入文本"), QString(),
                                     QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
    // A cancelled file dialog gives an empty path.
    if (path.isEmpty() || !m_window->endEditing())
        return;
    QString error;
    const std::optional<QByteArray> bytes = RegularFile::read(path, &error);
    // A failed read leaves a default DecodedText, so the one test of ok below covers both an
    // unreadable file and an unknown character set.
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
    // first is the zero-based row behind the last line, so first + 1 is the one-based place of the
    // first new line: 11 when there are 10 lines already.
    LineList lines = ScriptImport::untimedLines(decoded.text, first + 1, QStringLiteral("Default"));
    if (lines.isEmpty()) {
        m_window->statusBar()->showMessage(QStringLiteral("文本中没有可导入的行"), messageTimeout);
        return;
    }
    // Taken now because lines is moved away below, while the closing message still needs the
    // number.
    const int count = int(lines.size());
    std::vector<int> rows(static_cast<std::size_t>(count));
    std::iota(rows.begin(), rows.end(), first);
    // closeStep() on both sides sets the import apart from edits before and after it. The inner
    // braces end the EditStepScope before the second call.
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
