/*
 * Lets lines be timed with single keys while the clip plays. The constructor makes the actions,
 * and setMode() enables the keys and holds back playback following while the mode is on. The
 * playing keys hand play() a small function that turns the line's start and end into the range to
 * hear. The setting keys take the playhead, snapped by the waveform, and write it to the document;
 * the end key then selects the next line, so that pressing the two in turn walks down the
 * subtitles.
 */
#include "keyboardtiming.h"

#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/waveformview.h"
#include "mediapart/mediapart.h"

#include "document/subtitledocument.h"
#include "model/timecode.h"
#include "rules/timeshift.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

namespace {

constexpr int messageTimeout = 5000;
using Property = SubtitleModel::Property;

// A time that cannot be converted counts as 0, so the comparisons below treat an untimed line as
// one that starts and ends at 0.
qint64 msOf(const QString &time)
{
    return TimeShift::timeInMs(time).value_or(0);
}

} // namespace

KeyboardTiming::KeyboardTiming(MediaPanel *panel, MediaHost *host, QMenu *menu, QAction *before)
    : QObject(panel), m_panel(panel), m_host(host)
{
    // Made without a slot, because the mode follows the action's checked state through toggled,
    // whichever way that state changes.
    m_mode = addKey(menu, before, QStringLiteral("打轴模式"), "actionTimingMode",
                    QKeySequence(Qt::Key_F8), {});
    m_mode->setCheckable(true);
    connect(m_mode, &QAction::toggled, this, &KeyboardTiming::setMode);
    m_linked = addKey(menu, before, QStringLiteral("连续打轴（下一行从本行结束处开始）"),
                      "actionLinkedTiming", {}, {});
    m_linked->setCheckable(true);
    auto *keys = new QMenu(QStringLiteral("打轴按键"), host->window());
    menu->insertMenu(before, keys);
    keys->setObjectName(QStringLiteral("menuTimingKeys"));
    // Only the actions that the mode enables and disables are kept here. The mode's own key and
    // the linked switch stay out of the list; otherwise leaving the mode would disable the key
    // that enters it.
    m_keys = {
        addKey(keys, nullptr, QStringLiteral("打轴：播放本行"), "actionTimingPlayLine",
               QKeySequence(Qt::Key_R),
               [this] { play([](qint64 start, qint64 end) {
                            return Span{start, end};
                        }); }),
        addKey(keys, nullptr, QStringLiteral("打轴：播放开头 500 毫秒"), "actionTimingPlayFirst",
               QKeySequence(Qt::Key_Q),
               [this] { play([](qint64 start, qint64) {
                            return Span{start, start + edgeMs};
                        }); }),
        addKey(keys, nullptr, QStringLiteral("打轴：播放结尾 500 毫秒"), "actionTimingPlayLast",
               QKeySequence(Qt::Key_W),
               [this] { play([](qint64, qint64 end) {
                            return Span{end - edgeMs, end};
                        }); }),
        addKey(keys, nullptr, QStringLiteral("打轴：播放之前 500 毫秒"), "actionTimingPlayBefore",
               QKeySequence(Qt::Key_A),
               [this] { play([](qint64 start, qint64) {
                            return Span{start - edgeMs, start};
                        }); }),
        addKey(keys, nullptr, QStringLiteral("打轴：播放之后 500 毫秒"), "actionTimingPlayAfter",
               QKeySequence(Qt::Key_D),
               [this] { play([](qint64, qint64 end) {
                            return Span{end, end + edgeMs};
                        }); }),
        addKey(keys, nullptr, QStringLiteral("打轴：开始时间设为播放位置"), "actionTimingSetStart",
               QKeySequence(Qt::Key_J), [this] { setStart(); }),
        addKey(keys, nullptr, QStringLiteral("打轴：结束时间设为播放位置并转到下一行"),
               "actionTimingSetEnd", QKeySequence(Qt::Key_K), [this] { setEndAndGoOn(); }),
    };
    // New actions start enabled, so the keys have to be disabled once here. The follow action is
    // left as it is, since m_followWasOn is still false.
    setMode(false);
}

// Makes an action and puts it before |before| in the menu, or at the end when |before| is null. An
// empty |slot| leaves the action unconnected, for callers that connect toggled themselves.
QAction *KeyboardTiming::addKey(QMenu *menu, QAction *before, const QString &text, const char *name,
                                const QKeySequence &key, std::function<void()> slot)
{
    auto *action = new QAction(text, m_host->window());
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    if (slot)
        connect(action, &QAction::triggered, this, std::move(slot));
    // Belonging to the window as well as to the menu lets the shortcut work while the menu is
    // closed.
    m_host->window()->addAction(action);
    menu->insertAction(before, action);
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
    if (auto *follow =
            m_host->window()->findChild<QAction *>(QStringLiteral("actionFollowPlayback"))) {
        if (on) {
            // Remembered so that leaving the mode turns following back on only if entering it had
            // turned it off.
            m_followWasOn = follow->isChecked();
            follow->setChecked(false);
        } else if (m_followWasOn) {
            follow->setChecked(true);
            m_followWasOn = false;
        }
    }
    if (!on)
        return;
    m_host->table()->setFocus();
    m_host->showStatus(
        QStringLiteral(
            "打轴模式：J 设开始，K 设结束并转到下一行，R 播放本行（按键可在 快捷键… 中更改）"),
        messageTimeout);
}

// Turns any row outside the document into -1, so callers need just one test before they read the
// line.
int KeyboardTiming::currentRow() const
{
    const int row = m_host->currentRow();
    return row >= 0 && row < m_host->subtitles()->lineCount() ? row : -1;
}

// Goes through the same snapping as a dragged handle, so a key press and a drag to the same time
// agree.
qint64 KeyboardTiming::playheadFor(int row) const
{
    return m_panel->waveform()->snapped(m_panel->player()->position(), row);
}

// Plays the span |range| gives for the current line's start and end.
void KeyboardTiming::play(const SpanOfLine &range)
{
    const int row = currentRow();
    if (row < 0 || !m_panel->player()->hasFile())
        return;
    const SubtitleModel &line = m_host->subtitles()->line(row);
    const qint64 start = msOf(line.FromTime());
    // The end is raised to the start when it lies before it: a line with start 5000 and no end is
    // handed on as 5000 to 5000, and the key for the part after it plays 5000 to 5500.
    const auto [from, to] = range(start, std::max(start, msOf(line.ToTime())));
    // Ranges reaching before the clip are cut at 0. For a line starting at 200, the 500 ms before
    // it come out as -300 to 200 and play as 0 to 200.
    m_panel->player()->playRange(std::max<qint64>(from, 0), std::max<qint64>(to, 0));
}

void KeyboardTiming::setStart()
{
    const int row = currentRow();
    if (row < 0 || !m_panel->player()->hasFile())
        return;
    const qint64 at = playheadFor(row);
    const SubtitleModel &line = m_host->subtitles()->line(row);
    std::vector<LineValueChange> changes{
        {row, Property::FromTime, {}, TimeCode::convertTimeToString(at)}};
    // An untimed line, or one that ended before, ends where it starts until K ends it.
    if (msOf(line.ToTime()) < at)
        changes.push_back({row, Property::ToTime, {}, TimeCode::convertTimeToString(at)});
    // Start and end are handed over in one call, so they change as a single step. With the
    // playhead at 3000, a line of 1000 to 2000 becomes 3000 to 3000; with it at 1500, the line
    // becomes 1500 to 2000.
    m_host->subtitles()->setLineValuesAsStep(std::move(changes), QStringLiteral("设置开始时间"));
}

void KeyboardTiming::setEndAndGoOn()
{
    const int row = currentRow();
    if (row < 0 || !m_panel->player()->hasFile())
        return;
    const qint64 at = playheadFor(row);
    SubtitleDocument *subtitles = m_host->subtitles();
    // An end equal to the start is accepted and gives a line of no length; only an earlier one is
    // refused, and then the selection does not move on.
    if (at < msOf(subtitles->line(row).FromTime())) {
        m_host->showStatus(QStringLiteral("结束时间不能早于开始时间"), messageTimeout);
        return;
    }
    const QString time = TimeCode::convertTimeToString(at);
    std::vector<LineValueChange> changes{{row, Property::ToTime, {}, time}};
    const int next = row + 1;
    // When linked, the next line starts exactly where this one ends, and its end is pulled along
    // if it would lie before that. With the end set at 5000, a next line of 4800 to 7000 becomes
    // 5000 to 7000, and one of 0 to 0 becomes 5000 to 5000.
    if (next < subtitles->lineCount() && m_linked->isChecked()) {
        changes.push_back({next, Property::FromTime, {}, time});
        if (msOf(subtitles->line(next).ToTime()) < at)
            changes.push_back({next, Property::ToTime, {}, time});
    }
    subtitles->setLineValuesAsStep(std::move(changes), QStringLiteral("设置结束时间"));
    // The last line has no successor, so the selection stays on it.
    if (next < subtitles->lineCount())
        m_panel->selectRowWithoutSeeking(next);
}
