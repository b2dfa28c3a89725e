// Media files that cannot be played or read, opened as a video and as a sound:
// each leaves one line in the status bar saying why, the program goes on, and the
// document is neither touched nor marked as changed.
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/videoview.h"
#include "media/waveformloader.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "widgets/app/documentwindowdriver.h"

#include "support/eventually.h"
#include "support/testmedia.h"
#include "videodisplay.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace {

struct HostileMedia
{
    const char *name;
    // The file's bytes, made from the test video's; null for a file that is not there.
    QByteArray (*contents)(const QByteArray &video);
    // What the status line says, besides the file's name, for each way of opening.
    const char16_t *videoSays;
    const char16_t *audioSays;
    friend void PrintTo(const HostileMedia &media, std::ostream *out) { *out << media.name; }
};

QByteArray randomBytes(const QByteArray &)
{
    QByteArray bytes(200000, Qt::Uninitialized);
    std::mt19937 random(17);
    for (char &byte : bytes)
        byte = char(random());
    return bytes;
}

// A small JPEG whose header says it is 40000×40000 pixels.
QByteArray hugeImage(const QByteArray &)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "JPG");
    // The frame header: marker, length, precision, then height and width.
    const qsizetype frame = jpeg.indexOf("\xff\xc0");
    for (const qsizetype at : {frame + 5, frame + 7}) {
        jpeg[at] = char(40000 >> 8);
        jpeg[at + 1] = char(40000 & 0xff);
    }
    return jpeg;
}

// A video of one frame, wider than any picture the player is given.
QByteArray wideVideo(const QByteArray &)
{
    QTemporaryDir folder;
    QFile video(TestMedia::make(QDir(folder.path()), QStringLiteral("wide.mkv"),
                                {QStringLiteral("color=c=gray:s=9000x16:d=0.04")},
                                {QStringLiteral("-c:v"), QStringLiteral("ffv1")}));
    return video.open(QIODevice::ReadOnly) ? video.readAll() : QByteArray();
}

const HostileMedia hostileMedia[] = {
    // The picture plays up to where the file ends; the sound says where that is.
    {"truncated.mkv", [](const QByteArray &video) { return video.left(video.size() / 5); },
     u"不完整：音频在 00:00:01", u"不完整：音频在 00:00:01"},
    {"random.mkv", randomBytes, u"不是能识别的视频文件", u"不是能识别的媒体文件"},
    {"empty.mkv", [](const QByteArray &) { return QByteArray(); }, u"文件是空的", u"文件是空的"},
    {"missing.mkv", nullptr, u"找不到视频文件", u"找不到媒体文件"},
    {"subtitles.mp4",
     [](const QByteArray &) {
         return QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n不是视频\r\n");
     },
     u"没有能播放的画面或声音", u"没有音轨"},
    {"huge.mp4", hugeImage, u"画面太大（40000×40000 像素", u"没有音轨"},
    {"wide.mkv", wideVideo, u"画面太大（9000×16 像素", u"没有音轨"},
};

class HostileMediaTest : public testing::TestWithParam<HostileMedia>
{
protected:
    static void SetUpTestSuite()
    {
        if (!TestMedia::hasFfmpeg())
            return;
        source = new QTemporaryDir;
        QFile video(TestMedia::video(QDir(source->path()), "clip.mkv"));
        if (video.open(QIODevice::ReadOnly))
            videoBytes = video.readAll();
    }
    static void TearDownTestSuite()
    {
        delete source;
        source = nullptr;
    }

    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        ASSERT_FALSE(videoBytes.isEmpty());
        path = folder.filePath(QString::fromLatin1(GetParam().name));
        if (GetParam().contents) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(GetParam().contents(videoBytes));
        }
        window = showDocumentWith(linesWith({{"00:00:01,000", "00:00:02,000", "一"}}));
        window->resize(900, 700);
        panel = loadedMediaPanel(window);
        ASSERT_TRUE(panel);
    }

    // Waits for the status line, checks it and that the document is as it was and
    // can still be edited.
    void expectOneLineAndEditingGoesOn(const char16_t *says)
    {
        // Both the player and the waveform have had their say.
        const auto *loader = panel->findChild<WaveformLoader *>();
        ASSERT_EVENTUALLY(
            !window->statusBar()->currentMessage().isEmpty() && !loader->isLoading() &&
                (!panel->video() || panel->player()->hasFile() || !panel->video()->isVisible()),
            20000);
        QCoreApplication::processEvents();
        const QString message = window->statusBar()->currentMessage();
        EXPECT_TRUE(message.contains(QString::fromLatin1(GetParam().name)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf16(says))) << message.toStdString();
        EXPECT_FALSE(message.contains(u'\n')) << message.toStdString();
        EXPECT_EQ(timesOf(*window), (QList<LineTimes>{{"00:00:01,000", "00:00:02,000", "一"}}));
        EXPECT_FALSE(window->isEdited());
        window->addSubtitle();
        window->subtitles()->closeStep();
        EXPECT_EQ(window->subtitles()->lineCount(), 2);
        EXPECT_EQ(window->subtitles()->undoStack()->count(), 1);
        EXPECT_TRUE(window->isEdited());
    }

    static inline QTemporaryDir *source = nullptr;
    static inline QByteArray videoBytes;
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<Document> window;
    MediaPanel *panel = nullptr;
};

std::string caseName(const testing::TestParamInfo<HostileMedia> &info)
{
    std::string name = info.param.name;
    name.resize(name.find('.'));
    return name;
}

// On the offscreen platform.
using HostileAudio = HostileMediaTest;

TEST_P(HostileAudio, AsASoundGivesALineAndEditingGoesOn)
{
    panel->openAudio(path);
    expectOneLineAndEditingGoesOn(GetParam().audioSays);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileAudio, testing::ValuesIn(hostileMedia), caseName);

// On a display with OpenGL (the video_panel test).
class HostileVideo : public HostileMediaTest
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_VIDEO_DISPLAY();
        HostileMediaTest::SetUp();
    }
};

TEST_P(HostileVideo, AsAVideoGivesALineAndEditingGoesOn)
{
    panel->openVideo(path);
    expectOneLineAndEditingGoesOn(GetParam().videoSays);
    // Only a video that plays is the panel's video (and remembered with the file).
    EXPECT_EQ(panel->videoPath().isEmpty(), !panel->player()->hasFile());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileVideo, testing::ValuesIn(hostileMedia), caseName);

} // namespace
