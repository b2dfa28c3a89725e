/*
 * Checks the way from a folder to a batch list: walkFolder finds the files to treat as paths
 * relative to its root, importFolder makes entries with full paths from a folder and creates the
 * output folder, and fromPath splits one path into the parts of an entry. The fixture works on
 * real trees in a temporary folder. It sorts the walked paths before comparing, so the order in
 * which files are found is left open.
 */
#include "batch/folderwalk.h"
#include "batch/keyvaluetools.h"
#include "batch/outputfolder.h"
#include "support/batchtestfolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

// A path and its expected parts: names is the last component with its extension, intURL the path
// without a trailing slash, dic the folder and suffix the text after the last dot, in its original
// case.
struct EntryCase
{
    const char *path;
    const char *names;
    const char *intURL;
    const char *dic;
    const char *suffix;
    friend std::ostream &operator<<(std::ostream &out, const EntryCase &c) { return out << c.path; }
};

class EntryFromPath : public testing::TestWithParam<EntryCase>
{
};

TEST_P(EntryFromPath, SplitsThePath)
{
    const EntryCase &c = GetParam();
    const KeyValueTools entry = KeyValueTools::fromPath(QString::fromUtf8(c.path), u"/out"_qs);
    EXPECT_EQ(entry.names, QString::fromUtf8(c.names));
    EXPECT_EQ(entry.intURL, QString::fromUtf8(c.intURL));
    EXPECT_EQ(entry.dic, QString::fromUtf8(c.dic));
    EXPECT_EQ(entry.suffix, QString::fromUtf8(c.suffix));
    EXPECT_EQ(entry.outURl, u"/out"_qs);
}

// A closing slash is dropped first, so /data/x.y/ gives the name x.y in /data. A dot in a folder's
// name is no extension, as in /data.d/readme, but a leading dot counts: .hidden has the suffix
// hidden. A file at the root has "/" as its folder, not an empty text.
INSTANTIATE_TEST_SUITE_P(
    Paths, EntryFromPath,
    testing::Values(
        EntryCase{"/data/show/ep01.srt", "ep01.srt", "/data/show/ep01.srt", "/data/show", "srt"},
        EntryCase{"/data/show/readme", "readme", "/data/show/readme", "/data/show", ""},
        EntryCase{"/data/x.y/", "x.y", "/data/x.y", "/data", "y"},
        EntryCase{"/data/archive.tar.gz", "archive.tar.gz", "/data/archive.tar.gz", "/data", "gz"},
        EntryCase{"/data.d/readme", "readme", "/data.d/readme", "/data.d", ""},
        EntryCase{"/data/.hidden", ".hidden", "/data/.hidden", "/data", "hidden"},
        EntryCase{"/ep01.srt", "ep01.srt", "/ep01.srt", "/", "srt"},
        EntryCase{"/桌面/第一集.ASS", "第一集.ASS", "/桌面/第一集.ASS", "/桌面", "ASS"}));

TEST(BatchPath, RemovesOnlyTheExtensionOfTheLastComponent)
{
    // Only the last dot of the last component counts: b.c.d becomes b.c, while a.b/c stays whole.
    // A dot at the very end is removed too.
    EXPECT_EQ(BatchPath::withoutExtension(u"/a/b.c.d"_qs), u"/a/b.c"_qs);
    EXPECT_EQ(BatchPath::withoutExtension(u"/a.b/c"_qs), u"/a.b/c"_qs);
    EXPECT_EQ(BatchPath::withoutExtension(u"/a/b."_qs), u"/a/b"_qs);
}

class FolderWalkTest : public testing::Test
{
protected:
    BatchTestFolder folder;

    QStringList sortedWalk(const QString &root) const
    {
        QStringList walked = FolderWalk::walkFolder(root);
        walked.sort();
        return walked;
    }
};

TEST_F(FolderWalkTest, TakesFilesWithAnExtensionAtEveryLevelButNoFolder)
{
    folder.write(u"root/a.srt"_qs, "1");
    folder.write(u"root/b.ass"_qs, "2");
    folder.write(u"root/readme"_qs, "3");
    folder.write(u"root/x.y/c.srt"_qs, "4");
    folder.write(u"root/x.y/notes"_qs, "5");
    folder.write(u"root/deep/er/d.txt"_qs, "6");
    folder.write(u"root/.hidden.srt"_qs, "7");
    // readme and notes have no extension and are left out. The folder x.y is not listed despite
    // its dot, but the walk enters it and finds c.srt. Hidden files are taken.
    EXPECT_EQ(sortedWalk(folder.path(u"root"_qs)),
              (QStringList{u".hidden.srt"_qs, u"a.srt"_qs, u"b.ass"_qs, u"deep/er/d.txt"_qs,
                           u"x.y/c.srt"_qs}));
}

TEST_F(FolderWalkTest, SkipsVendorAndTemporaryItemsPathsCaseSensitively)
{
    folder.write(u"root/com.apple.metadata/z.srt"_qs, "1");
    folder.write(u"root/prefs/com.apple.finder.plist"_qs, "2");
    folder.write(u"root/TemporaryItems/t.srt"_qs, "3");
    folder.write(u"root/old.TemporaryItems.srt"_qs, "4");
    folder.write(u"root/Com.Apple.kept.srt"_qs, "5");
    // This must be a different folder from TemporaryItems above, so the test needs a file system
    // that tells upper and lower case apart.
    folder.write(u"root/temporaryitems/kept.srt"_qs, "6");
    // The two texts are looked for in folder names and inside file names alike, so
    // old.TemporaryItems.srt is dropped, while other spellings such as Com.Apple stay.
    EXPECT_EQ(sortedWalk(folder.path(u"root"_qs)),
              (QStringList{u"Com.Apple.kept.srt"_qs, u"temporaryitems/kept.srt"_qs}));
}

TEST_F(FolderWalkTest, AFileOrAMissingFolderYieldsNothing)
{
    // write returns the path of the new file, so the walk starts at a file here.
    EXPECT_TRUE(FolderWalk::walkFolder(folder.write(u"a.srt"_qs, "1")).isEmpty());
    EXPECT_TRUE(FolderWalk::walkFolder(folder.path(u"missing"_qs)).isEmpty());
}

TEST_F(FolderWalkTest, ALinkToAFolderAboveIsNotEntered)
{
    folder.write(u"root/a.srt"_qs, "1");
    // The link leads back to its own parent, so following it would find a.srt again at every
    // round. The link itself is not listed either, although its name has an extension.
    ASSERT_TRUE(QFile::link(folder.path(u"root"_qs), folder.path(u"root/loop.lnk"_qs)));
    EXPECT_EQ(sortedWalk(folder.path(u"root"_qs)), QStringList{u"a.srt"_qs});
}

TEST_F(FolderWalkTest, NamesThatAreNotUtf8AreReportedNotListed)
{
    folder.write(u"root/good.srt"_qs, "1");
    folder.makeFolder(u"root/sub"_qs);
    // The byte 0xFF cannot occur in UTF-8. Decoding turns it into U+FFFD, and the resulting path
    // no longer leads to the file, so it is reported for display and gets no entry.
    ASSERT_TRUE(folder.writeUndecodable(u"root/sub"_qs, "bad\xFF.srt"));
    QStringList undecodable;
    const QList<KeyValueTools> entries =
        FolderWalk::importFolder(folder.path(u"root"_qs), folder.path(u"out"_qs), &undecodable);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].names, u"good.srt"_qs);
    ASSERT_EQ(undecodable.size(), 1);
    EXPECT_EQ(undecodable[0], folder.path(u"root/sub/bad\uFFFD.srt"_qs));
}

TEST_F(FolderWalkTest, ImportMakesEntriesAndCreatesTheOutputFolder)
{
    folder.write(u"root/season1/ep01.srt"_qs, "1");
    // Neither out nor the folder inside it exists yet, so the import has to create both levels.
    const QString output = folder.path(u"out/简繁转换"_qs);
    const QList<KeyValueTools> entries = FolderWalk::importFolder(folder.path(u"root"_qs), output);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].intURL, folder.path(u"root/season1/ep01.srt"_qs));
    EXPECT_EQ(entries[0].dic, folder.path(u"root/season1"_qs));
    EXPECT_EQ(entries[0].outURl, output);
    EXPECT_TRUE(QFileInfo(output).isDir());
}

TEST_F(FolderWalkTest, ImportOfNothingCreatesNoOutputFolder)
{
    // Without an extension the file is not taken, so the import is empty and must not leave an
    // unused folder behind.
    folder.write(u"root/readme"_qs, "1");
    const QString output = folder.path(u"out"_qs);
    EXPECT_TRUE(FolderWalk::importFolder(folder.path(u"root"_qs), output).isEmpty());
    EXPECT_FALSE(folder.exists(u"out"_qs));
}

TEST(OutputFolder, IsTheChineseFolderOnTheDesktopOfTheHomeFolder)
{
    const QString path = OutputFolder::path();
    // Only the two ends of the path are fixed, as the desktop folder between them can have
    // different names on different systems.
    EXPECT_TRUE(path.startsWith(QDir::homePath() + QLatin1Char('/'))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(u"/简繁转换"_qs)) << path.toStdString();
}
