/*
 * Follows a document into the subtitle file that a player reads, and checks when that file is
 * written, which lines it holds and how long its folder lives. Tests fill the document, move the
 * playhead, call writeNow or wait for the written signal, then read the file back as text. Edits
 * alone write nothing until a first writeNow; after it they lead to further writes. A long
 * document is written only around the playhead, so the line numbers in the checks follow from the
 * three-second spacing.
 */
#include "media/playersubtitlefeed.h"

#include "document/subtitledocument.h"
#include "formats/subtitlefile.h"
#include "model/timecode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

constexpr qint64 minute = 60 * 1000;

// |count| lines of two seconds, one every three: "line 0" at 00:00:00, "line 20"
// at 00:01:00, "line 1200" at 01:00:00.
LineList spacedLines(int count)
{
    LineList lines;
    for (int i = 0; i < count; ++i) {
        SubtitleModel line;
        line.setFromTime(TimeCode::convertTimeToString(i * 3000));
        line.setToTime(TimeCode::convertTimeToString(i * 3000 + 2000));
        line.setSubtitleString(QStringLiteral("line %1").arg(i));
        line.setStyleName(QStringLiteral("Default"));
        lines.append(line);
    }
    return lines;
}

QString writtenText(const PlayerSubtitleFeed &feed)
{
    QFile file(feed.path());
    // A file that cannot be opened reads as an empty string, so a check that some text is absent
    // needs a check of present text beside it.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool holds(const QString &text, int line)
{
    return text.contains(QStringLiteral(",line %1\n").arg(line)) ||
           text.contains(QStringLiteral(",line %1\r\n").arg(line));
}

// The folders named after this program that hold a copy for the player. (Test
// processes running beside this one make temporary folders of the same name in the
// temporary folder, without a copy in them.)
QStringList copyFolders()
{
    QStringList folders;
    const QString pattern = QCoreApplication::applicationName() + QStringLiteral("-*");
    for (const QString &base : {QDir::tempPath(), qEnvironmentVariable("XDG_RUNTIME_DIR")})
        for (const QString &name : QDir(base).entryList({pattern}, QDir::Dirs)) {
            const QString folder = base + u'/' + name;
            if (QFileInfo::exists(folder + QStringLiteral("/playing.ass")))
                folders.append(folder);
        }
    return folders;
}

class PlayerSubtitleFeedTest : public testing::Test
{
protected:
    SubtitleDocument document;
    PlayerSubtitleFeed feed{&document};
};

} // namespace

TEST_F(PlayerSubtitleFeedTest, AnOrdinaryDocumentIsWrittenWhole)
{
    document.setArray(spacedLines(2000));
    feed.setPlayhead(60 * minute);
    feed.writeNow();

    const QString text = writtenText(feed);
    EXPECT_TRUE(text.contains(QStringLiteral("[V4+ Styles]")));
    EXPECT_TRUE(holds(text, 0));
    EXPECT_TRUE(holds(text, 1999));
}

TEST_F(PlayerSubtitleFeedTest, ALongDocumentIsWrittenAroundThePlayhead)
{
    document.setArray(spacedLines(3000));
    feed.setPlayhead(30 * minute);
    feed.writeNow();

    const QString text = writtenText(feed);
    EXPECT_TRUE(text.contains(QStringLiteral("[V4+ Styles]")));
    EXPECT_TRUE(holds(text, 600)) << "at the playhead";
    EXPECT_TRUE(holds(text, 561)) << "under two minutes before";
    EXPECT_TRUE(holds(text, 799)) << "under ten minutes after";
    EXPECT_FALSE(holds(text, 559));
    EXPECT_FALSE(holds(text, 801));
    EXPECT_FALSE(holds(text, 0));
    EXPECT_FALSE(holds(text, 2999));
}

TEST_F(PlayerSubtitleFeedTest, AFarPlayheadRewritesAtOnceANearOneDoesNot)
{
    document.setArray(spacedLines(3000));
    feed.writeNow();
    QSignalSpy written(&feed, &PlayerSubtitleFeed::written);

    feed.setPlayhead(5 * minute);
    EXPECT_EQ(written.count(), 0) << "still well inside what was written";

    feed.setPlayhead(120 * minute);
    ASSERT_EQ(written.count(), 1);
    const QString text = writtenText(feed);
    EXPECT_TRUE(holds(text, 2400));
    EXPECT_FALSE(holds(text, 100));
}

TEST_F(PlayerSubtitleFeedTest, EditsAreWrittenAroundTheLatestPlayhead)
{
    document.setArray(spacedLines(3000));
    feed.writeNow();
    feed.setPlayhead(60 * minute);
    document.setLineValue(1200, SubtitleModel::Property::SubtitleString,
                          QStringLiteral("line edited"));
    feed.writeNow();

    const QString text = writtenText(feed);
    EXPECT_TRUE(text.contains(QStringLiteral(",line edited")));
    EXPECT_FALSE(holds(text, 0));
}

TEST_F(PlayerSubtitleFeedTest, AWindowWithoutAPlayerWritesNothing)
{
    QSignalSpy written(&feed, &PlayerSubtitleFeed::written);
    document.setArray(spacedLines(10));

    // wait returns false when 300 ms pass without the signal, which also gives a delayed write its
    // chance to appear.
    EXPECT_FALSE(written.wait(300));
    EXPECT_FALSE(QFile::exists(feed.path()));
}

// The player draws an SRT document's tags as what they mean, not as text.
TEST_F(PlayerSubtitleFeedTest, SrtTagsAreWrittenAsOverrideBlocks)
{
    SubtitleData data;
    SubtitleFile::parse(
        u"1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>A</i> <font size=\"40\">B</font>"_qs,
        SubtitleFormat::Srt, data);
    DocumentFile file;
    file.format = SubtitleFormat::Srt;
    document.replaceContents(data, file);
    feed.writeNow();

    const QString text = writtenText(feed);
    EXPECT_TRUE(text.contains(u",{\\i1}A{\\i0} {\\fs40}B{\\fs}\r\n"_qs)) << text.toStdString();
    EXPECT_EQ(document.line(0).SubtitleString(), u"<i>A</i> <font size=\"40\">B</font>");
}

TEST(PlayerSubtitleFeedFolder, IsMadeInTheRuntimeFolderOnlyForAPlayerAndGoesWithTheFeed)
{
    const QStringList before = copyFolders();
    SubtitleDocument document;
    auto feed = std::make_unique<PlayerSubtitleFeed>(&document);
    EXPECT_TRUE(feed->path().isEmpty()) << "no folder before a copy is written";
    EXPECT_EQ(copyFolders(), before);

    feed->writeNow();
    // Taken while the feed lives, because the path cannot be asked for once the feed is deleted.
    const QString folder = QFileInfo(feed->path()).absolutePath();
    EXPECT_TRUE(QFile::exists(feed->path()));
    EXPECT_EQ(QFileInfo(folder).absolutePath(), qEnvironmentVariable("XDG_RUNTIME_DIR"));

    feed.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(copyFolders(), before);
}

// A quit, by the menu or by a signal, need not delete the window that owns the feed.
TEST(PlayerSubtitleFeedFolder, GoesWhenTheApplicationQuits)
{
    SubtitleDocument document;
    PlayerSubtitleFeed feed(&document);
    feed.writeNow();
    const QString folder = QFileInfo(feed.path()).absolutePath();
    ASSERT_TRUE(QFileInfo(folder).isDir());

    // quit has no effect before exec is running, so it is queued to fire as the loop starts.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();

    EXPECT_FALSE(QFileInfo::exists(folder));
    document.setArray(spacedLines(3));
    // A write after the quit must not make the folder again.
    feed.writeNow();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// The player draws every line it is given in the window's time: a line written to
// be slow to draw reaches it bounded, and the document keeps it whole.
TEST_F(PlayerSubtitleFeedTest, AHugeLineReachesThePlayerCutAndStaysWholeInTheDocument)
{
    LineList lines = spacedLines(2);
    const QString huge = QStringLiteral("很长 long ").repeated(100000);
    lines[0].setSubtitleString(huge);
    document.setArray(lines);

    feed.writeNow();

    const QString text = writtenText(feed);
    EXPECT_LT(text.size(), 10000);
    EXPECT_TRUE(text.contains(huge.left(1000)));
    EXPECT_TRUE(holds(text, 1));
    EXPECT_EQ(document.line(0).SubtitleString(), huge);
}

// Fonts embedded into [Fonts] are one undo step, and the player's copy follows them
// in and out: the preview draws with the script's own fonts.
TEST_F(PlayerSubtitleFeedTest, FontsEmbeddedOrTakenOutReachThePlayer)
{
    document.setArray(spacedLines(10));
    // This first write matters: without one, edits write nothing, as
    // AWindowWithoutAPlayerWritesNothing shows, and the waits below would time out.
    feed.writeNow();
    QSignalSpy written(&feed, &PlayerSubtitleFeed::written);
    const QList<KeptSection> fonts{
        KeptSection{{u"[Fonts]"_qs, u"fontname: a_0.ttf"_qs, u"!!!!"_qs}}};
    document.replaceKeptSections(fonts, u"嵌入字体"_qs);
    ASSERT_TRUE(written.wait(5000));
    EXPECT_TRUE(writtenText(feed).contains(u"[Fonts]\r\nfontname: a_0.ttf\r\n!!!!\r\n"));
    ASSERT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(document.undoStack()->text(0), u"嵌入字体"_qs);
    EXPECT_TRUE(document.isEdited());

    document.undoStack()->undo();
    EXPECT_TRUE(document.data().keptSections.isEmpty());
    ASSERT_TRUE(written.wait(5000));
    EXPECT_FALSE(writtenText(feed).contains(u"[Fonts]"));
}
