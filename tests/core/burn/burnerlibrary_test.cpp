/*
 * Burns a subtitle line into real clips made with ffmpeg and then inspects the resulting files.
 * Each test builds a BurnRequest, passes it with an observer to BurnerLibrary::burn, and judges
 * the outcome together with what BurnProbe reads back: grey pictures, streams, sound packets and
 * durations. The fixture shares one clip across a suite and gives each test a fresh output folder,
 * whose listing shows whether a refused or stopped burn left something behind. Where ffmpeg is not
 * found the tests are skipped rather than failed.
 */
#include "burn/burnerlibrary.h"

#include "support/burnprobe.h"
#include "support/testmedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Must match the size of the shared clip and the PlayRes values in the script: the areas below are
// measured in these pixels, and the width is needed to find rows in the grey pictures.
constexpr int clipWidth = 320;
constexpr int clipHeight = 240;

// One line from 2 s to 4 s, large, at the bottom of the picture.
const char script[] = "[Script Info]\n"
                      "ScriptType: v4.00+\n"
                      "PlayResX: 320\n"
                      "PlayResY: 240\n"
                      "\n"
                      "[V4+ Styles]\n"
                      "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                      "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, "
                      "ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
                      "MarginR, MarginV, Encoding\n"
                      "Style: Default,DejaVu Sans,40,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,"
                      "0,0,0,0,100,100,0,0,1,3,0,2,10,10,10,1\n"
                      "\n"
                      "[Events]\n"
                      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
                      "Text\n"
                      "Dialogue: 0,0:00:02.00,0:00:04.00,Default,,0,0,0,,字幕 Burn\n";

// Where the line is drawn, and a band of the picture it never reaches.
const QRect textArea(40, 180, 240, 50);
const QRect aboveText(0, 0, clipWidth, 150);
const QRect wholePicture(0, 0, clipWidth, clipHeight);

// Stops the burn once it has written the picture at |stopAtMs|.
class StoppingObserver : public BurnObserver
{
public:
    // The default of -1 means the burn is never stopped, because progressed() acts only on a limit
    // of 0 or more.
    explicit StoppingObserver(qint64 stopAtMs = -1) : m_stopAtMs(stopAtMs) {}
    // Only notes the wish to stop. The burner has to ask through stopRequested(), so some more
    // reports may come in after the limit is reached.
    void progressed(const BurnProgress &progress) override
    {
        last = progress;
        ++reports;
        // A limit of 3000 is met by the first report at or past 3 s. The flag is never cleared, so
        // a later report cannot take the stop back.
        if (m_stopAtMs >= 0 && progress.doneMs >= m_stopAtMs)
            m_stop = true;
    }
    bool stopRequested() const override { return m_stop; }

    // Holds the newest report only; after a completed burn it describes the last picture.
    BurnProgress last;
    int reports = 0;

private:
    qint64 m_stopAtMs;
    bool m_stop = false;
};

class BurnerLibraryTest : public ::testing::Test
{
protected:
    // A 10 s clip with sound, made once for every test here.
    static void SetUpTestSuite()
    {
        if (!TestMedia::hasFfmpeg())
            return;
        // RefusedBurnTest inherits this function, and GoogleTest calls it once for each suite, so
        // the clip is made anew there and both static members are replaced.
        s_clipFolder = std::make_unique<QTemporaryDir>();
        s_clip = TestMedia::h264Video(QDir(s_clipFolder->path()), QStringLiteral("clip.mp4"), 10);
    }
    // Destroying the QTemporaryDir deletes the clip from the disk. The path in s_clip then points
    // at nothing, so it may be used only while its suite runs.
    static void TearDownTestSuite() { s_clipFolder.reset(); }

    void SetUp() override
    {
        // The path is empty when SetUpTestSuite() returned early. Skipping in SetUp() keeps the
        // test's body from running at all.
        if (s_clip.isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }

    // Gives a request that is valid as it stands; a test changes only the field it is about, so a
    // failure can be traced to that field.
    BurnRequest requestFor(const QString &output) const
    {
        BurnRequest request;
        request.videoPath = s_clip;
        request.assScript = script;
        request.outputPath = output;
        request.preset = QStringLiteral("ultrafast");
        // A low value keeps the loss from encoding small, which the limit of 2 for untouched parts
        // of the picture depends on. The ultrafast preset saves time, not quality.
        request.crf = 18;
        return request;
    }

    QString outputPath(const QString &name) const { return QDir(m_folder.path()).filePath(name); }
    // Hidden entries are listed too, so a leftover temporary file with a leading dot cannot go
    // unnoticed.
    QStringList folderEntries() const
    {
        return QDir(m_folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    static inline std::unique_ptr<QTemporaryDir> s_clipFolder;
    static inline QString s_clip;
    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // folder of its own, deleted again at its end.
    QTemporaryDir m_folder;
};

TEST_F(BurnerLibraryTest, draws_the_line_only_while_it_is_shown)
{
    const QString output = outputPath(QStringLiteral("burned.mp4"));
    StoppingObserver observer;
    const BurnOutcome outcome = BurnerLibrary::burn(requestFor(output), observer);
    ASSERT_EQ(outcome.status, BurnOutcome::Done) << outcome.error.toStdString();

    // The source and the result are compared at the same moment, so what the clip itself shows
    // cancels out and only the drawn line and the encoding loss remain.
    const QByteArray sourceAt3 = BurnProbe::greyPictureAt(s_clip, 3);
    const QByteArray burnedAt3 = BurnProbe::greyPictureAt(output, 3);
    // At 3 s the line, shown from 2 s to 4 s, must change its own area clearly while the band
    // above stays within the encoding loss.
    EXPECT_GT(BurnProbe::meanDifference(sourceAt3, burnedAt3, clipWidth, textArea), 10);
    EXPECT_LT(BurnProbe::meanDifference(sourceAt3, burnedAt3, clipWidth, aboveText), 2);
    const QByteArray sourceAt6 = BurnProbe::greyPictureAt(s_clip, 6);
    const QByteArray burnedAt6 = BurnProbe::greyPictureAt(output, 6);
    // At 6 s the line is gone. The text area is checked once more by itself, because a faint
    // remainder there would be diluted in the mean of the whole picture.
    EXPECT_LT(BurnProbe::meanDifference(sourceAt6, burnedAt6, clipWidth, wholePicture), 2);
    EXPECT_LT(BurnProbe::meanDifference(sourceAt6, burnedAt6, clipWidth, textArea), 2);
}

TEST_F(BurnerLibraryTest, copies_the_sound_and_keeps_the_duration)
{
    const QString output = outputPath(QStringLiteral("burned.mkv"));
    StoppingObserver observer;
    const BurnOutcome outcome = BurnerLibrary::burn(requestFor(output), observer);
    ASSERT_EQ(outcome.status, BurnOutcome::Done) << outcome.error.toStdString();

    // The list is compared as a whole, so an extra stream, a missing one or another order fails as
    // well.
    EXPECT_EQ(BurnProbe::streams(output),
              (QStringList{QStringLiteral("h264 320x240"), QStringLiteral("aac 48000 1")}));
    const QByteArray sourceSound = BurnProbe::soundPacketsHash(s_clip);
    // Two empty hashes would be equal, so the source must be shown to have sound before the
    // comparison means anything.
    ASSERT_FALSE(sourceSound.isEmpty());
    // Equal packets mean that the sound was copied and not encoded again.
    EXPECT_EQ(BurnProbe::soundPacketsHash(output), sourceSound);
    EXPECT_NEAR(BurnProbe::durationSeconds(output), BurnProbe::durationSeconds(s_clip), 0.1);
    // 10 s at 25 pictures a second.
    EXPECT_EQ(outcome.frames, 250);
    // Progress names the time at which a picture begins: the last of 250 pictures, each 40 ms
    // long, starts at 249 * 40 = 9960 and not at 10000.
    EXPECT_EQ(observer.last.doneMs, 9960);
    EXPECT_EQ(observer.last.totalMs, 10000);
}

TEST_F(BurnerLibraryTest, scales_down_to_the_height_asked_for)
{
    const QString output = outputPath(QStringLiteral("small.mp4"));
    BurnRequest request = requestFor(output);
    // Only the height is given; the width follows from the shape of the picture, 320 * 120 / 240 =
    // 160.
    request.height = 120;
    StoppingObserver observer;
    ASSERT_EQ(BurnerLibrary::burn(request, observer).status, BurnOutcome::Done);
    EXPECT_EQ(BurnProbe::streams(output).value(0), QStringLiteral("h264 160x120"));
}

TEST_F(BurnerLibraryTest, a_burn_stopped_midway_leaves_nothing_behind)
{
    const QString output = outputPath(QStringLiteral("stopped.mp4"));
    StoppingObserver observer(3000);
    const BurnOutcome outcome = BurnerLibrary::burn(requestFor(output), observer);
    EXPECT_EQ(outcome.status, BurnOutcome::Stopped);
    // Without a report the check after this one would look at a BurnProgress that was never filled
    // in.
    EXPECT_GT(observer.reports, 0);
    // Leaves room for reports that arrive between the wish to stop at 3000 and the actual end, yet
    // stays well below the 9960 of a full run.
    EXPECT_LT(observer.last.doneMs, 9000);
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(u' ').toStdString();
}

TEST_F(BurnerLibraryTest, a_stopped_or_failed_burn_keeps_the_file_that_was_there)
{
    const QString output = outputPath(QStringLiteral("kept.mp4"));
    QFile existing(output);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an earlier video");
    existing.close();
    // The burn runs far enough to have written pictures, so the old file survives only if the new
    // video is kept elsewhere until it is complete.
    StoppingObserver stopping(3000);
    EXPECT_EQ(BurnerLibrary::burn(requestFor(output), stopping).status, BurnOutcome::Stopped);
    BurnRequest broken = requestFor(output);
    // The input is now the 16 bytes of text written above, which is no video, and its path is also
    // the output path.
    broken.videoPath = outputPath(QStringLiteral("kept.mp4"));
    StoppingObserver observer;
    EXPECT_EQ(BurnerLibrary::burn(broken, observer).status, BurnOutcome::Failed);

    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("an earlier video"));
    // The name must be the only entry, which shows that neither run left a partial file next to
    // it.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("kept.mp4")});
}

// A phone's video stored on its side is shown upright by players, and burned
// upright, the line at the bottom of the picture players show.
TEST_F(BurnerLibraryTest, a_video_stored_on_its_side_is_burned_upright)
{
    const QString sideways = outputPath(QStringLiteral("sideways.mp4"));
    BurnProbe::run(QStringLiteral("ffmpeg"),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), s_clip,
                    QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-metadata:s:v:0"),
                    QStringLiteral("rotate=90"), sideways});
    // Shows that ffmpeg really stored the rotation. Otherwise a wrong size further down would be
    // blamed on the burner.
    ASSERT_TRUE(QJsonDocument(BurnProbe::probe(sideways)).toJson().contains("Display Matrix"));
    const QString output = outputPath(QStringLiteral("upright.mp4"));
    BurnRequest request = requestFor(output);
    request.videoPath = sideways;
    StoppingObserver observer;
    ASSERT_EQ(BurnerLibrary::burn(request, observer).status, BurnOutcome::Done);

    EXPECT_EQ(BurnProbe::streams(output).value(0), QStringLiteral("h264 240x320"));
    // The pictures are already upright, so a rotation carried over into the output would make
    // players turn them a second time.
    EXPECT_FALSE(QJsonDocument(BurnProbe::probe(output)).toJson().contains("Display Matrix"));
    // ffmpeg turns the source upright as it decodes it, as players do.
    const QByteArray shownAt3 = BurnProbe::greyPictureAt(sideways, 3);
    const QByteArray burnedAt3 = BurnProbe::greyPictureAt(output, 3);
    // The width is 240 now, and textArea does not fit, since it reaches to x = 280. The line is
    // looked for in the rows from 250 to 309 of 320 instead.
    EXPECT_GT(BurnProbe::meanDifference(shownAt3, burnedAt3, 240, QRect(0, 250, 240, 60)), 10);
    EXPECT_LT(BurnProbe::meanDifference(shownAt3, burnedAt3, 240, QRect(0, 0, 240, 150)), 2);
    EXPECT_LT(BurnProbe::meanDifference(BurnProbe::greyPictureAt(sideways, 6),
                                        BurnProbe::greyPictureAt(output, 6), 240,
                                        QRect(0, 0, 240, 320)),
              2);
}

// A video that says its colours are BT.709 (as HD video is) keeps saying so.
TEST_F(BurnerLibraryTest, keeps_the_colours_the_video_names)
{
    const QString tagged = TestMedia::make(
        QDir(m_folder.path()), QStringLiteral("tagged.mp4"),
        {QStringLiteral("testsrc2=size=320x240:rate=25:duration=1")},
        {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
         QStringLiteral("ultrafast"), QStringLiteral("-color_primaries"), QStringLiteral("bt709"),
         QStringLiteral("-color_trc"), QStringLiteral("bt709"), QStringLiteral("-colorspace"),
         QStringLiteral("bt709")});
    ASSERT_FALSE(tagged.isEmpty());
    const QString output = outputPath(QStringLiteral("burned.mp4"));
    BurnRequest request = requestFor(output);
    request.videoPath = tagged;
    StoppingObserver observer;
    ASSERT_EQ(BurnerLibrary::burn(request, observer).status, BurnOutcome::Done);
    // The source has no sound, so the stream at index 0 is the picture.
    const QJsonObject picture =
        BurnProbe::probe(output)[QStringLiteral("streams")].toArray().at(0).toObject();
    // These three are separate fields of the stream, and a player needs each of them to show the
    // colours as meant, so losing one is a failure.
    for (const char *key : {"color_space", "color_primaries", "color_transfer"})
        EXPECT_EQ(picture[QLatin1String(key)].toString(), QStringLiteral("bt709")) << key;
}

// An MPEG-TS recording starts its clock later than zero (1.4 s here): its times,
// and the lines', count from its first picture, as players show it.
TEST_F(BurnerLibraryTest, times_count_from_the_start_of_a_late_starting_video)
{
    // A still picture: which of two neighbouring pictures a time names cannot matter.
    const QString recording = TestMedia::make(
        QDir(m_folder.path()), QStringLiteral("recording.ts"),
        {QStringLiteral("smptebars=size=320x240:rate=25:duration=10")},
        {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
         QStringLiteral("ultrafast"), QStringLiteral("-f"), QStringLiteral("mpegts")});
    // Makes sure that the recording does start late; with a start of zero the test would prove
    // nothing.
    ASSERT_GT(BurnProbe::probe(recording)[QStringLiteral("format")][QStringLiteral("start_time")]
                  .toString()
                  .toDouble(),
              1);
    const QString output = outputPath(QStringLiteral("burned.mp4"));
    BurnRequest request = requestFor(output);
    request.videoPath = recording;
    StoppingObserver observer;
    ASSERT_EQ(BurnerLibrary::burn(request, observer).status, BurnOutcome::Done);

    const auto textDifference = [&](double seconds) {
        return BurnProbe::meanDifference(BurnProbe::greyPictureAt(recording, seconds),
                                         BurnProbe::greyPictureAt(output, seconds), clipWidth,
                                         textArea);
    };
    // The three moments lie before, within and after the line's 2 s to 4 s. With the start of 1.4
    // s taken off the line's times it would run from 0.6 s to 2.6 s, and added to them from 3.4 s
    // to 5.4 s; the check at 3 s fails in both cases.
    EXPECT_LT(textDifference(1.5), 2);
    EXPECT_GT(textDifference(3), 10);
    EXPECT_LT(textDifference(4.5), 2);
    EXPECT_NEAR(BurnProbe::durationSeconds(output), BurnProbe::durationSeconds(recording), 0.1);
}

// A Matroska file cut short (a download that stopped) still says how long it
// was: the video made from it is shorter, and the check refuses to call it done.
TEST_F(BurnerLibraryTest, a_result_shorter_than_its_video_is_refused)
{
    const QString whole = outputPath(QStringLiteral("whole.mkv"));
    BurnProbe::run(QStringLiteral("ffmpeg"),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), s_clip,
                    QStringLiteral("-c"), QStringLiteral("copy"), whole});
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The multiplication has to come first, as 6 / 10 alone is 0 in whole numbers. The file keeps
    // its beginning, where the length of 10 s is stated, and loses the last 40 percent.
    ASSERT_TRUE(file.resize(file.size() * 6 / 10));
    file.close();
    BurnRequest request = requestFor(outputPath(QStringLiteral("burned.mp4")));
    request.videoPath = whole;
    StoppingObserver observer;
    const BurnOutcome outcome = BurnerLibrary::burn(request, observer);
    EXPECT_EQ(outcome.status, BurnOutcome::Failed);
    // The message has to name the length that the file claims, not the length of what is left of
    // it.
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("原视频长 10.0 秒")))
        << outcome.error.toStdString();
    // The short result is removed too: a refusal at the end must leave as little behind as one at
    // the start.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("whole.mkv")});
}

// A "video" that is a playlist of a server's segments is refused without any
// connection being made: only local files are read.
TEST_F(BurnerLibraryTest, a_playlist_pointing_at_the_network_is_not_followed)
{
    // Non-blocking, so that the accept() below returns at once when nobody has connected instead
    // of hanging the test.
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, which lets the system choose a free one; getsockname()
    // reads it back for the playlist.
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr *>(&address), length), 0);
    ASSERT_EQ(::listen(server, 4), 0);
    ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const QString playlist = outputPath(QStringLiteral("episode.mp4"));
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name says mp4 but the content is an HLS playlist, so the refusal cannot rest on the
    // file's extension. The port is held in network byte order and must be turned round before it
    // is printed.
    file.write(QStringLiteral("#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n"
                              "http://127.0.0.1:%1/segment.ts\n#EXT-X-ENDLIST\n")
                   .arg(ntohs(address.sin_port))
                   .toUtf8());
    file.close();

    BurnRequest request = requestFor(outputPath(QStringLiteral("burned.mp4")));
    request.videoPath = playlist;
    StoppingObserver observer;
    EXPECT_EQ(BurnerLibrary::burn(request, observer).status, BurnOutcome::Failed);
    // The system completes a connection to a listening socket by itself and queues it, so one made
    // during the burn would still be waiting here, even if the burner had closed it since.
    EXPECT_LT(::accept(server, nullptr, nullptr), 0) << "the burner connected to the server";
    ::close(server);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("episode.mp4")});
}

// A music file's cover is a picture stream of one frame: no video to burn into.
TEST_F(BurnerLibraryTest, a_sound_with_a_cover_picture_is_no_video)
{
    // The sound is mapped first and a single red picture second; the attached_pic disposition
    // marks that picture as a cover.
    const QString song = TestMedia::make(
        QDir(m_folder.path()), QStringLiteral("song.m4a"),
        {QStringLiteral("sine=frequency=440:duration=3"),
         QStringLiteral("color=red:size=64x64:duration=1")},
        {QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-map"), QStringLiteral("1"),
         QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-c:a"),
         QStringLiteral("aac"), QStringLiteral("-c:v"), QStringLiteral("png"),
         QStringLiteral("-disposition:v:0"), QStringLiteral("attached_pic")});
    ASSERT_FALSE(song.isEmpty());
    BurnRequest request = requestFor(outputPath(QStringLiteral("burned.mp4")));
    request.videoPath = song;
    StoppingObserver observer;
    const BurnOutcome outcome = BurnerLibrary::burn(request, observer);
    EXPECT_EQ(outcome.status, BurnOutcome::Failed);
    // The reason must be that there is no video picture, not that the file could not be opened.
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("没有视频画面")))
        << outcome.error.toStdString();
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("song.m4a")});
}

struct RefusedBurn
{
    const char *name;
    const char *video;  // in the test's folder; empty for the clip
    const char *output; // in the test's folder
    int crf;
    const char *preset;
    const char *error; // a part of the message
};

// Takes WithParamInterface and not TestWithParam, because BurnerLibraryTest already derives from
// testing::Test and a second such base would be ambiguous.
class RefusedBurnTest : public BurnerLibraryTest, public ::testing::WithParamInterface<RefusedBurn>
{
};

TEST_P(RefusedBurnTest, fails_with_a_reason_and_writes_nothing)
{
    const RefusedBurn &refused = GetParam();
    // Written for every case: it is the input of not_a_video, and for the others a bystander that
    // has to be the only entry left in the folder.
    QFile text(outputPath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no video here\n");
    text.close();
    BurnRequest request = requestFor(outputPath(QString::fromUtf8(refused.output)));
    // Looks at the first character: an empty string leaves the clip that requestFor() has set, so
    // the case can fail only through its output or its preset.
    if (*refused.video)
        request.videoPath = outputPath(QString::fromUtf8(refused.video));
    request.crf = refused.crf;
    request.preset = QString::fromUtf8(refused.preset);
    StoppingObserver observer;
    const BurnOutcome outcome = BurnerLibrary::burn(request, observer);
    EXPECT_EQ(outcome.status, BurnOutcome::Failed);
    EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(refused.error)))
        << outcome.error.toStdString();
    // Also shows that the missing folder "none" was not created for the output.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("notes.txt")});
}

// Each message is matched only in part, so its wording may grow around the piece given here. A
// missing file and a file that is no video share one message; the unknown preset is named in its
// own.
INSTANTIATE_TEST_SUITE_P(
    Burns, RefusedBurnTest,
    ::testing::Values(
        RefusedBurn{"missing_video", "gone.mp4", "out.mp4", 20, "fast", "无法打开视频"},
        RefusedBurn{"not_a_video", "notes.txt", "out.mp4", 20, "fast", "无法打开视频"},
        RefusedBurn{"unknown_container", "", "out.xyz", 20, "fast", "不认识的视频文件类型"},
        RefusedBurn{"unknown_preset", "", "out.mp4", 20, "sluggish", "预设 sluggish"},
        RefusedBurn{"output_in_missing_folder", "", "none/out.mp4", 20, "fast", "无法写入"}),
    [](const ::testing::TestParamInfo<RefusedBurn> &info) { return std::string(info.param.name); });

} // namespace
