#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A video to make with subtitles drawn into its picture: the video's picture,
// H.264 encoded by libx264, with its sound streams copied as they are.
struct BurnRequest
{
    QString videoPath;
    QByteArray assScript; // the subtitles, a whole ASS script in UTF-8
    QString fontsFolder;  // fonts beside the script (its fonts/ folder); may be empty
    QString outputPath;   // its extension chooses the container: .mp4, .mkv, .mov
    int crf = 20;         // libx264's constant rate factor, 0 (lossless) to 51
    QString preset = QStringLiteral("medium");
    int height = 0; // of the picture written, the width following; 0 keeps the video's
};

// libx264's presets, fastest first.
inline QStringList burnPresets()
{
    return {QStringLiteral("ultrafast"), QStringLiteral("superfast"), QStringLiteral("veryfast"),
            QStringLiteral("faster"),    QStringLiteral("fast"),      QStringLiteral("medium"),
            QStringLiteral("slow"),      QStringLiteral("slower"),    QStringLiteral("veryslow")};
}

constexpr int burnLowestCrf = 0;
constexpr int burnHighestCrf = 51;

// How far a burn has come, sent after every picture written.
struct BurnProgress
{
    qint64 doneMs = 0;          // of the video's time
    qint64 totalMs = 0;         // the video's duration; 0 when it is not known
    qint64 msLeft = -1;         // estimated wall-clock time left; -1 before there is one
    double framesPerSecond = 0; // pictures written per second of wall-clock time
};

// Told of progress and asked whether to stop, from the thread the burn runs in.
class BurnObserver
{
public:
    virtual ~BurnObserver() = default;
    virtual void progressed(const BurnProgress &) {}
    virtual bool stopRequested() const { return false; }
};

struct BurnOutcome
{
    enum Status { Done, Stopped, Failed };
    Status status = Failed;
    QString error;      // words for the user when Failed
    qint64 frames = 0;  // pictures written
    double seconds = 0; // wall-clock time the burn took
};
