/*
 * Checks two ways to find the cuts of a video: reading the keyframes the file lists, and detecting
 * changes of scene in the picture. Both take a flag that cancels them and return frame numbers,
 * the first being 0, with an error text that is empty on success. Reading suits clips with a
 * keyframe forced at each cut; a clip with a lone keyframe needs detection.
 */
#include "cutclip.h"

#include "media/scenedetection.h"
#include "media/videokeyframes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const std::atomic<bool> notCancelled{false};

} // namespace

class IndexKeyframes : public testing::TestWithParam<const char *>
{
};

TEST_P(IndexKeyframes, areTheForcedCutsExactly)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir dir;
    const QString clip = CutClip::make(QDir(dir.path()), QString::fromLatin1(GetParam()), true);
    ASSERT_FALSE(clip.isEmpty());
    const VideoFrames frames = readIndexKeyframes(clip, notCancelled);
    ASSERT_TRUE(frames.error.isEmpty()) << frames.error.toStdString();
    // Frame 0 is a keyframe without being a cut, so it comes before the forced ones.
    EXPECT_EQ(frames.keyframes, QList<qint64>({0}) + CutClip::cutFrames);
    ASSERT_TRUE(frames.rate);
    EXPECT_EQ(*frames.rate, (FrameRate{25, 1}));
    EXPECT_FALSE(frames.variableRate);
}

INSTANTIATE_TEST_SUITE_P(Containers, IndexKeyframes,
                         testing::Values("cuts.mp4", "cuts.mkv", "cuts.ts"));

TEST(IndexKeyframes, clipWithOneKeyframeSaysCutsMustBeDetected)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir dir;
    const QString clip = CutClip::make(QDir(dir.path()), u"plain.mp4"_qs, false);
    ASSERT_FALSE(clip.isEmpty());
    const VideoFrames frames = readIndexKeyframes(clip, notCancelled);
    EXPECT_EQ(frames.keyframes, QList<qint64>({0}));
    // The lone keyframe is returned together with an error, so an error does not mean that the
    // list is empty.
    EXPECT_FALSE(frames.error.isEmpty());
}

TEST(IndexKeyframes, fileThatIsNoVideoSaysWhy)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"not.mp4"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video at all");
    file.close();
    const VideoFrames frames = readIndexKeyframes(file.fileName(), notCancelled);
    EXPECT_TRUE(frames.keyframes.isEmpty());
    EXPECT_TRUE(frames.error.contains(u"not.mp4"_qs));
}

TEST(SceneDetection, findsEachCutWithinOneFrame)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir dir;
    const QString clip = CutClip::make(QDir(dir.path()), u"plain.mkv"_qs, false);
    ASSERT_FALSE(clip.isEmpty());
    int lastPercent = -1;
    const VideoFrames frames =
        detectSceneChanges(clip, notCancelled, [&](int percent) { lastPercent = percent; });
    ASSERT_TRUE(frames.error.isEmpty()) << frames.error.toStdString();
    // The loop below reads one entry past each cut's index, as entry 0 is the clip's start; the
    // size must hold first.
    ASSERT_EQ(frames.keyframes.size(), CutClip::cutFrames.size() + 1);
    EXPECT_EQ(frames.keyframes.first(), 0);
    for (int cut = 0; cut < CutClip::cutFrames.size(); ++cut)
        EXPECT_LE(std::abs(frames.keyframes[cut + 1] - CutClip::cutFrames[cut]), 1)
            << "cut at " << CutClip::cutFrames[cut] << " found at " << frames.keyframes[cut + 1];
    // Starts at -1, so this also fails if no progress was ever reported.
    EXPECT_GE(lastPercent, 90);
}

TEST(SceneDetection, stopsWhenCancelled)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir dir;
    const QString clip = CutClip::make(QDir(dir.path()), u"plain.mkv"_qs, false);
    // Set before the call, so detection has to give up with no frames and report that as an error,
    // not as a clip without cuts.
    const std::atomic<bool> cancelled{true};
    const VideoFrames frames = detectSceneChanges(clip, cancelled);
    EXPECT_TRUE(frames.keyframes.isEmpty());
    EXPECT_FALSE(frames.error.isEmpty());
}
