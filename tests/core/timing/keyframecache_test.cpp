/*
 * Checks that keyframes stored for a video are returned only while that video's size and
 * modification time stay the same. The fixture gives each test a temporary folder with a small
 * stand-alone video file, and the tests store, alter or copy it before loading again.
 */
#include "timing/keyframecache.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class KeyframeCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        video = dir.filePath(u"episode.mkv"_qs);
        write("video bytes");
        keyframes.frames = {0, 24, 96};
        keyframes.rate = FrameRate{24000, 1001};
    }

    void write(const QByteArray &bytes)
    {
        // The file closes when it goes out of scope, so the new size is on disk before the next
        // load.
        QFile file(video);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir dir;
    // Built from dir, so it must be declared after it. The fixture does not create this folder, so
    // store has to succeed without it.
    QString folder = dir.filePath(u"cache/keyframes"_qs);
    QString video;
    KeyframeFile::Keyframes keyframes;
};

TEST_F(KeyframeCacheTest, storedKeyframesComeBackForTheSameVideo)
{
    EXPECT_FALSE(KeyframeCache::load(folder, video).has_value());
    ASSERT_TRUE(KeyframeCache::store(folder, video, keyframes));
    const auto loaded = KeyframeCache::load(folder, video);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->frames, keyframes.frames);
    EXPECT_EQ(*loaded->rate, *keyframes.rate);
}

TEST_F(KeyframeCacheTest, changedVideoIsReadAgain)
{
    ASSERT_TRUE(KeyframeCache::store(folder, video, keyframes));
    write("other bytes, longer");
    EXPECT_FALSE(KeyframeCache::load(folder, video).has_value()) << "size changed";

    // Stores an entry for the new content, so that only the modification time differs in the next
    // check.
    ASSERT_TRUE(KeyframeCache::store(folder, video, keyframes));
    QFile file(video);
    // ReadWrite keeps the content; WriteOnly alone would truncate the file and change its size
    // too.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(KeyframeCache::load(folder, video).has_value()) << "modification time changed";
}

TEST_F(KeyframeCacheTest, anotherVideoHasItsOwnEntry)
{
    ASSERT_TRUE(KeyframeCache::store(folder, video, keyframes));
    const QString other = dir.filePath(u"other.mkv"_qs);
    // The copy has the same bytes, so content alone cannot identify an entry.
    ASSERT_TRUE(QFile::copy(video, other));
    EXPECT_NE(KeyframeCache::entryPath(folder, other), KeyframeCache::entryPath(folder, video));
    EXPECT_FALSE(KeyframeCache::load(folder, other).has_value());
    // A video that does not exist gets an empty path.
    EXPECT_TRUE(KeyframeCache::entryPath(folder, dir.filePath(u"gone.mkv"_qs)).isEmpty());
}
