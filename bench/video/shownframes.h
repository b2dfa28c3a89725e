#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class VideoView;

// What a video view puts on the screen, as a list of pictures with the time each
// was shown. Each picture the view draws is read back from its framebuffer as
// soon as it is drawn (which also waits for the drawing to finish), and counts as
// shown when the buffer swap after it returns, both on the view's drawing thread;
// the list is kept on the thread that made this.
class ShownFrames : public QObject
{
    Q_OBJECT

public:
    struct Frame
    {
        qint64 shownNs; // since the clock was restarted
        size_t checksum;
        bool isPicture; // not all one colour, as a view with no video is
    };

    void watch(VideoView *view);
    // Forgets the frames shown so far and restarts the clock.
    void restart();
    qint64 elapsedNs() const { return m_clock.nsecsElapsed(); }
    const std::vector<Frame> &frames() const { return m_frames; }

    // Processes events until |done| holds, checked after each frame shown; false
    // when |timeoutMs| passed first.
    bool waitFor(const std::function<bool()> &done, int timeoutMs);
    // Processes events until no frame has been shown for |quietMs|.
    void waitForQuiet(int quietMs);

signals:
    void frameShown();

private:
    void readBack(QSize size);
    void swapped();

    QElapsedTimer m_clock;
    std::vector<Frame> m_frames;
    std::optional<Frame> m_drawn; // read back, not yet on the screen; drawing thread only
};
