#pragma once

#include <QObject>

#include <functional>
#include <utility>

class MediaHost;
class MediaPanel;
class QAction;
class QKeySequence;
class QMenu;

// 打轴模式: timing lines from the keyboard while the clip plays. With the mode on,
// single keys (each can be changed in 快捷键…) play the current line, its first or
// last 500 ms, or the 500 ms before or after it; set its start at the playhead;
// and set its end at the playhead and go on to the next line, which in 连续打轴
// starts where this one ended. Times set from the playhead snap as the waveform's
// handles do.
class KeyboardTiming : public QObject
{
    Q_OBJECT

public:
    // Adds the mode and its keys to |menu| before |before|.
    KeyboardTiming(MediaPanel *panel, MediaHost *host, QMenu *menu, QAction *before);

    static constexpr qint64 edgeMs = 500;

private:
    using Span = std::pair<qint64, qint64>;
    using SpanOfLine = std::function<Span(qint64 start, qint64 end)>;

    QAction *addKey(QMenu *menu, QAction *before, const QString &text, const char *name,
                    const QKeySequence &key, std::function<void()> slot);
    void setMode(bool on);
    int currentRow() const;
    qint64 playheadFor(int row) const;
    void play(const SpanOfLine &range);
    void setStart();
    void setEndAndGoOn();

    MediaPanel *m_panel;
    MediaHost *m_host;
    QAction *m_mode;
    QAction *m_linked;
    QList<QAction *> m_keys;
    bool m_followWasOn = false;
};
