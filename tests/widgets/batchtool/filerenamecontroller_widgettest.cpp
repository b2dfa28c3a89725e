/*
 * Drives the batch tool window through its buttons, keys and drops, then checks the entry list,
 * the status line, the list of problems and the files on disk. The fixture gives each test a new
 * window and a temporary folder for inputs, while converted files go to the output folder, which
 * is shared by the tests and so removed before each one. Files enter the list by a drop, an import
 * or a direct call, and the rename, export and conversion buttons then work on that list. The
 * checks follow a click directly, as these runs are over when the click returns. The last tests of
 * behaviour and pictures cover the shared window and the documentation images.
 */
#include "batch/outputfolder.h"
#include "batch/subtitleexport.h"
#include "batchtool/batchfilelistmodel.h"
#include "batchtool/exportsubtitlesheet.h"
#include "batchtool/filerenamecontroller.h"
#include "support/batchtestfolder.h"
#include "support/testenvironment.h"
#include "ui_ExportSubtitleSheet.h"
#include "ui_fileRenameController.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// A fresh tool window (not the shared one) over a fresh temporary folder, with
// no output folder on the desktop yet.
class BatchToolWindow : public testing::Test
{
protected:
    // The output folder lies outside the temporary one, so files of an earlier test would survive
    // in it. Removing it also lets tests check whether an action creates it.
    void SetUp() override
    {
        QDir(OutputFolder::path()).removeRecursively();
        window.show();
    }

    DropTableTools *table() const { return window.ui()->tableView; }

    // All row numbers go to the controller in one call, so no number goes stale through an earlier
    // removal. The window itself stays, which lets one test run several cases.
    void clearList()
    {
        QList<int> all;
        for (int row = 0; row < window.array().size(); ++row)
            all.append(row);
        window.array_controller()->removeEntries(all);
    }

    // Sends a drag of |mime| entering the table, moving over it and dropping;
    // true when each step was accepted.
    bool drag(QMimeData &mime)
    {
        // The events go to the viewport, where Qt delivers drags over an item view. All three are
        // sent even when the first is refused, so a refused drag also shows that its drop adds
        // nothing.
        QWidget *viewport = table()->viewport();
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return enter.isAccepted() && move.isAccepted() && drop.isAccepted();
    }

    bool dropFiles(const QStringList &paths)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        mime.setUrls(urls);
        return drag(mime);
    }

    // Adds an entry for each of |relatives| in |folder|, by dropping them.
    void dropRelative(const QStringList &relatives)
    {
        // Only paths are built here and no file is written, so a caller can list entries that have
        // no file on disk. A failed assertion ends this helper but not the test that called it.
        QStringList paths;
        for (const QString &relative : relatives)
            paths.append(folder.path(relative));
        ASSERT_TRUE(dropFiles(paths));
    }

    // Gives the names in list order. Tests that add a whole folder sort them before comparing, as
    // the order of the walk is not what they check.
    QStringList names() const
    {
        QStringList list;
        for (const KeyValueTools &entry : window.array())
            list.append(entry.names);
        return list;
    }

    // Adds to the present selection without clearing it, so rows picked by an earlier call stay
    // selected.
    void selectRows(const QList<int> &rows) const
    {
        for (int row : rows)
            table()->selectionModel()->select(window.array_controller()->index(row, 0),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    }

    QString status() const { return window.statusBar()->currentMessage(); }
    QListWidget *problems() const { return window.ui()->listProblems; }
    QString output(const QString &name) const { return OutputFolder::path() + u'/' + name; }

    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The order of these three members matters. The tester needs the window's model when it is
    // built, and as members are destroyed in reverse it is gone before that model, while the
    // folder outlives both. In fatal mode the tester aborts the run as soon as a list change
    // breaks the model rules, so every fixture test checks those too.
    BatchTestFolder folder;
    fileRenameController window;
    QAbstractItemModelTester modelTester{window.array_controller(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(BatchToolWindow, DropAddsFilesInDragOrderAndADroppedFolderByItsFiles)
{
    const QString b = folder.write(u"b.srt"_qs, "x");
    const QString a = folder.write(u"a.ass"_qs, "x");
    const QString season = folder.makeFolder(u"season"_qs);
    // The folder name holds a dot, so it must not be taken for a file with a suffix. The readme
    // beside it has no suffix and must not be listed.
    folder.write(u"season/x.y/c.srt"_qs, "x");
    folder.write(u"season/readme"_qs, "x");

    // The order b, season, a is not alphabetical, which shows that the drop order is kept and that
    // the folder's file takes the folder's place.
    EXPECT_TRUE(dropFiles({b, season, a}));
    // A file already in the list does not make the drag refused: the drop is accepted, adds
    // nothing and is counted as skipped.
    EXPECT_TRUE(dropFiles({a}));
    EXPECT_EQ(status(), u"已加入 0 个文件，跳过 1 个（已在列表中 1）"_qs);
    EXPECT_TRUE(dropFiles({b}));

    EXPECT_EQ(names(), QStringList({u"b.srt"_qs, u"c.srt"_qs, u"a.ass"_qs}));
    // The entry holds the full path of the file found inside the folder, not the path of the
    // dropped folder.
    EXPECT_EQ(window.array().at(1).intURL, folder.path(u"season/x.y/c.srt"_qs));
    for (const KeyValueTools &entry : window.array()) {
        EXPECT_TRUE(QFileInfo(entry.intURL).isFile()) << entry.intURL.toStdString();
        EXPECT_EQ(entry.outURl, OutputFolder::path());
    }
    EXPECT_EQ(window.array_controller()->data(window.array_controller()->index(2, 0)), u"a.ass"_qs);
    EXPECT_EQ(status(), u"已加入 0 个文件，跳过 1 个（已在列表中 1）"_qs);
}

TEST_F(BatchToolWindow, AFolderNameThatIsNotUtf8IsReportedWhenItsFolderIsAdded)
{
    folder.write(u"show/ep01.srt"_qs, "x");
    // The bytes after ep02 do not form valid UTF-8. The assertion stops the test if the file could
    // not be created under such a name.
    ASSERT_TRUE(folder.writeUndecodable(u"show"_qs, "ep02\xB5\xDA.srt"));

    ASSERT_TRUE(dropFiles({folder.path(u"show"_qs)}));

    EXPECT_EQ(names(), QStringList{u"ep01.srt"_qs});
    EXPECT_EQ(status(), u"已加入 1 个文件，跳过 1 个（文件名不是有效的 UTF-8 1）"_qs);
    ASSERT_TRUE(problems()->isVisible());
    ASSERT_EQ(problems()->count(), 1);
    // Only the readable start of the path is compared, because the rest of the name has no exact
    // text form.
    EXPECT_TRUE(problems()->item(0)->text().startsWith(folder.path(u"show/ep02"_qs)));
}

namespace {

// Each case fills the drag itself and gets the folder, so it can create the files it needs first.
struct DragCase
{
    const char *name;
    std::function<void(QMimeData &, const BatchTestFolder &)> fill;
    qsizetype added; // 0: the drag is refused
};

} // namespace

TEST_F(BatchToolWindow, TakesDragsOfLocalFilesOnly)
{
    // Writes the file and returns its local address. The folder case calls it only for the file
    // and drops the folder's address instead.
    const auto fileUrl = [](const BatchTestFolder &f, const char *name) {
        return QUrl::fromLocalFile(f.write(QString::fromUtf8(name), "x"));
    };
    // The list is not cleared between cases, so the file names differ from case to case; a
    // repeated one would be skipped as already listed. A local path with no file behind it still
    // counts as 1 entry, since a drop does not ask whether the file exists.
    const DragCase cases[] = {
        {"two files",
         [&](QMimeData &m, auto &f) {
             m.setUrls({fileUrl(f, "1.srt"), fileUrl(f, "2.srt")});
         },
         2},
        {"a folder with a file",
         [&](QMimeData &m, auto &f) {
             fileUrl(f, "d/4.srt");
             m.setUrls({QUrl::fromLocalFile(f.path(u"d"_qs))});
         },
         1},
        {"a file that does not exist",
         [](QMimeData &m, auto &f) { m.setUrls({QUrl::fromLocalFile(f.path(u"gone.srt"_qs))}); },
         1},
        {"plain text", [](QMimeData &m, auto &) { m.setText(u"/tmp/a.srt"_qs); }, 0},
        {"a web address",
         [](QMimeData &m, auto &) { m.setUrls({QUrl(u"https://example.com/a.srt"_qs)}); }, 0},
        {"a file with a web address",
         [&](QMimeData &m, auto &f) {
             // One web address refuses the whole drag, so 3.srt is not added although it is a
             // local file that exists.
             m.setUrls({fileUrl(f, "3.srt"), QUrl(u"https://example.com/b.srt"_qs)});
         },
         0},
        {"an empty list of addresses", [](QMimeData &m, auto &) { m.setUrls({}); }, 0},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Entries pile up over the cases, so only the growth is compared.
        const qsizetype before = window.array().size();
        QMimeData mime;
        c.fill(mime, folder);
        EXPECT_EQ(drag(mime), c.added > 0);
        EXPECT_EQ(window.array().size() - before, c.added);
    }
}

TEST_F(BatchToolWindow, ReleasingDeleteOrBackspaceRemovesTheSelectedEntries)
{
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(key);
        clearList();
        dropRelative({u"0.srt"_qs, u"1.srt"_qs, u"2.srt"_qs, u"3.srt"_qs, u"4.srt"_qs});

        // A release with no selection must be harmless, as the table can have the focus without
        // any row chosen.
        QTest::keyRelease(table(), key);
        EXPECT_EQ(window.array().size(), 5) << "nothing selected, nothing removed";

        // The rows have a gap on purpose. Removing 0, 1 and 3 one by one from the top would shift
        // the later ones and take the wrong entries; the right result leaves 2.srt and 4.srt.
        selectRows({0, 1, 3});
        QTest::keyPress(table(), key);
        QTest::keyRelease(table(), Qt::Key_A);
        // The last argument marks the event as an auto-repeat, which is how a held key can report
        // releases before it is really let go. Neither it, nor the press, nor the release of
        // another key may remove anything.
        QKeyEvent repeated(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(table(), &repeated);
        EXPECT_EQ(window.array().size(), 5) << "only a real release of the key removes";

        QTest::keyRelease(table(), key);
        EXPECT_EQ(names(), QStringList({u"2.srt"_qs, u"4.srt"_qs}));
    }
}

TEST_F(BatchToolWindow, RemoveButtonRemovesTheSelectedEntriesAndNoFile)
{
    folder.write(u"a.srt"_qs, "x");
    dropRelative({u"a.srt"_qs, u"b.srt"_qs, u"a.srt"_qs});
    selectRows({2});
    click(window.ui()->buttonRemove);
    EXPECT_EQ(names(), QStringList({u"a.srt"_qs, u"b.srt"_qs}));
    EXPECT_TRUE(folder.exists(u"a.srt"_qs));
}

TEST_F(BatchToolWindow, ImportWalksTheChosenFolder)
{
    folder.write(u"show/a.srt"_qs, "x");
    folder.write(u"show/b.ass"_qs, "x");
    folder.write(u"show/readme"_qs, "x");
    folder.write(u"show/x.y/c.srt"_qs, "x");
    QString chosen;
    QWidget *chooserParent = nullptr;
    // The chooser stands in for the folder dialog. It captures chosen by reference, so the same
    // chooser first answers with an empty path, meaning cancelled, and later with a real folder.
    window.setFolderChooser([&](QWidget *parent) {
        chooserParent = parent;
        return chosen;
    });

    click(window.ui()->buttonImport);
    EXPECT_EQ(chooserParent, &window);
    EXPECT_TRUE(window.array().isEmpty()) << "a cancelled choice adds nothing";

    chosen = folder.path(u"show"_qs);
    click(window.ui()->buttonImport);
    QStringList found = names();
    found.sort();
    EXPECT_EQ(found, QStringList({u"a.srt"_qs, u"b.ass"_qs, u"c.srt"_qs}));
    // Four files lie under the folder but only 3 are counted. The readme without a suffix is
    // passed over silently and not reported as skipped.
    EXPECT_EQ(status(), u"已加入 3 个文件"_qs);
    // SetUp removed this folder, so an import leaves it in place before anything is exported.
    EXPECT_TRUE(QFileInfo(OutputFolder::path()).isDir());
}

namespace {

// The mode is the index in popupRenameFile: 0 adds the text before the suffix, 1 removes it from
// the name, 2 builds a new name from text, number and suffix text. The cases fill the fields by
// position, so a new field must be added to each of them at the same place.
struct RenameCase
{
    const char *name;
    int mode;
    QString text;
    QString numberText;
    QString suffixText;
    QStringList files;   // in the folder before
    QStringList entries; // in the list
    QStringList after;   // in the folder after, sorted
    QString status;
};

} // namespace

TEST_F(BatchToolWindow, RenameReadsItsControlsAndShowsTheSummary)
{
    // In the number case, Show, 01 and _sc give Show01_sc.srt, and the next file gets 02 with the
    // leading zero kept. In the case that leaves no name, abcd loses abc and becomes d, while abc
    // would become empty and is skipped. A skipped file does not stop the others, but an empty
    // name text or a path separator refuses the whole run, so the status gives no counts.
    const RenameCase cases[] = {
        {"add",
         0,
         u"_cn"_qs,
         {},
         {},
         {u"e1.srt"_qs, u"e2.ass"_qs},
         {u"e1.srt"_qs, u"e2.ass"_qs},
         {u"e1_cn.srt"_qs, u"e2_cn.ass"_qs},
         u"已重命名 2 个文件"_qs},
        {"add onto a taken name",
         0,
         u"_cn"_qs,
         {},
         {},
         {u"a.srt"_qs, u"b.srt"_qs, u"b_cn.srt"_qs},
         {u"a.srt"_qs, u"b.srt"_qs},
         {u"a_cn.srt"_qs, u"b.srt"_qs, u"b_cn.srt"_qs},
         u"已重命名 1 个文件，跳过 1 个（目标已存在 1）"_qs},
        {"remove",
         1,
         u"_cn"_qs,
         {},
         {},
         {u"e1_cn.srt"_qs},
         {u"e1_cn.srt"_qs},
         {u"e1.srt"_qs},
         u"已重命名 1 个文件"_qs},
        {"number",
         2,
         u"Show"_qs,
         u"01"_qs,
         u"_sc"_qs,
         {u"x.srt"_qs, u"y.srt"_qs},
         {u"y.srt"_qs, u"x.srt"_qs},
         {u"Show01_sc.srt"_qs, u"Show02_sc.srt"_qs},
         u"已重命名 2 个文件"_qs},
        {"remove leaving no name",
         1,
         u"abc"_qs,
         {},
         {},
         {u"abc.srt"_qs, u"abcd.srt"_qs},
         {u"abc.srt"_qs, u"abcd.srt"_qs},
         {u"abc.srt"_qs, u"d.srt"_qs},
         u"已重命名 1 个文件，跳过 1 个（改名后没有文件名 1）"_qs},
        {"empty name text",
         2,
         QString(),
         u"01"_qs,
         {},
         {u"a.srt"_qs},
         {u"a.srt"_qs},
         {u"a.srt"_qs},
         u"名称文字为空，未重命名任何文件"_qs},
        {"path separator",
         0,
         u"/x"_qs,
         {},
         {},
         {u"a.srt"_qs},
         {u"a.srt"_qs},
         {u"a.srt"_qs},
         u"名称文字含有路径分隔符，未重命名任何文件"_qs},
    };
    for (const RenameCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the files of the others out of the comparison. It goes
        // away at the end of the pass while the window still lists its files, which is why the
        // list is cleared before new entries are added.
        BatchTestFolder caseFolder;
        for (const QString &file : c.files)
            caseFolder.write(file, "x");
        clearList();
        for (const QString &entry : c.entries)
            window.acceptFilenameTools(caseFolder.path(entry));
        // All four controls are set in each pass, also those a mode does not use, so nothing typed
        // for the previous case is left in them.
        window.ui()->popupRenameFile->setCurrentIndex(c.mode);
        window.ui()->textFileName->setText(c.text);
        window.ui()->boxNumbers->setEditText(c.numberText);
        window.ui()->textFileSuffixName->setText(c.suffixText);

        click(window.ui()->buttonRename);
        EXPECT_EQ(caseFolder.names(), c.after);
        EXPECT_EQ(status(), c.status);
    }
}

// Files dropped, then imported again with their folder, are listed once: numbering
// them leaves no gap.
TEST_F(BatchToolWindow, NumberingAFileDroppedAndImportedAgainSkipsNoNumber)
{
    for (const char *name : {"a.srt", "b.srt", "c.srt", "d.srt", "e.srt", "f.srt"})
        folder.write(u"show/"_qs + QLatin1StringView(name), "x");
    // The second path is another spelling of show/e.srt. It must be recognised as the same file
    // when the folder is imported, or the list would hold more than the 6 entries expected below.
    dropRelative({u"show/b.srt"_qs, u"show/../show/e.srt"_qs});
    window.setFolderChooser([this](QWidget *) { return folder.path(u"show"_qs); });
    click(window.ui()->buttonImport);
    EXPECT_EQ(window.array().size(), 6);

    window.ui()->popupRenameFile->setCurrentIndex(2);
    window.ui()->textFileName->clear();
    // QTest's key clicks know Latin-1 only: a Chinese character comes as the text of
    // a key press, as an input method sends it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"第"_qs);
    QApplication::sendEvent(window.ui()->textFileName, &press);
    window.ui()->boxNumbers->lineEdit()->clear();
    // Typed into the box's own line edit, key by key, so the number is read as a user enters it
    // and not only as set by code.
    QTest::keyClicks(window.ui()->boxNumbers->lineEdit(), u"01"_qs);
    click(window.ui()->buttonRename);

    // Six files get 01 to 06. An entry listed twice would have used up a number and left a gap.
    EXPECT_EQ(folder.names(u"show"_qs),
              (QStringList{u"第01.srt"_qs, u"第02.srt"_qs, u"第03.srt"_qs, u"第04.srt"_qs,
                           u"第05.srt"_qs, u"第06.srt"_qs}));
    EXPECT_EQ(status(), u"已重命名 6 个文件"_qs);
}

TEST_F(BatchToolWindow, NumberFieldsAreUsableOnlyWhenNumbering)
{
    // Mode 0 comes first and 2 last, so the fields are seen disabled for adding and removing, then
    // enabled for numbering.
    for (int mode : {0, 1, 2}) {
        window.ui()->popupRenameFile->setCurrentIndex(mode);
        EXPECT_EQ(window.ui()->boxNumbers->isEnabled(), mode == 2) << mode;
        EXPECT_EQ(window.ui()->textFileSuffixName->isEnabled(), mode == 2) << mode;
    }
}

TEST_F(BatchToolWindow, ExportShowsProgressUpToTheTotalThenTheSummary)
{
    const QString gbk =
        folder.write(u"第1集.srt"_qs, readFileBytes(fixturePath(u"batch/simplified.gbk.srt"_qs)));
    window.acceptFilenameTools(gbk);
    // This file is never written, so the export has one entry to skip.
    window.acceptFilenameTools(folder.path(u"gone.srt"_qs));
    // A snapshot of the window at one progress step. It has to be taken during the run, since the
    // bar is hidden and the controls are enabled again by the time the click returns.
    struct Seen
    {
        int value, maximum;
        bool barShown;
        bool controlsEnabled;
        QString count;
    };
    QList<Seen> seen;
    // The slot is called directly from within the export, so each reading shows the state at that
    // moment.
    QObject::connect(window.progressBar(), &QProgressBar::valueChanged, [&](int value) {
        seen.append({value, window.progressBar()->maximum(), window.progressBar()->isVisible(),
                     window.centralWidget()->isEnabled(), window.progressCount()->text()});
    });

    click(window.ui()->buttonExportUTF8);

    ASSERT_FALSE(seen.isEmpty());
    // The total counts entries and not written files: the missing one is a step too, so progress
    // ends at 2 of 2 although only 1 file is written.
    EXPECT_EQ(seen.last().value, 2);
    EXPECT_EQ(seen.last().maximum, 2);
    EXPECT_EQ(seen.last().count, u"2 / 2"_qs);
    for (const Seen &step : seen) {
        EXPECT_TRUE(step.barShown);
        // With the central widget disabled, its buttons cannot start a second run or change the
        // list during this one.
        EXPECT_FALSE(step.controlsEnabled);
    }
    EXPECT_FALSE(window.progressBar()->isVisible());
    EXPECT_TRUE(window.centralWidget()->isEnabled());
    EXPECT_EQ(status(), u"已写入 1 个文件，跳过 1 个（文件不存在 1）"_qs);
    // Compared byte for byte, so the converted text, line ends and any leading mark must all match
    // the UTF-8 fixture.
    EXPECT_EQ(readFileBytes(output(u"第1集.srt"_qs)),
              readFileBytes(fixturePath(u"batch/simplified.utf8.srt"_qs)));
}

TEST_F(BatchToolWindow, AfterARenameTheListNamesTheNewFilesForTheNextSteps)
{
    const QByteArray gbk = readFileBytes(fixturePath(u"batch/simplified.gbk.srt"_qs));
    folder.write(u"s1/ep01.srt"_qs, gbk);
    folder.write(u"s1/ep02.srt"_qs, gbk);
    ASSERT_TRUE(dropFiles({folder.path(u"s1"_qs)}));

    // The mode is left as a new window has it, which adds the typed text to the name.
    QTest::keyClicks(window.ui()->textFileName, u"_cn"_qs);
    click(window.ui()->buttonRename);
    EXPECT_EQ(status(), u"已重命名 2 个文件"_qs);
    QStringList listed = names();
    listed.sort();
    EXPECT_EQ(listed, QStringList({u"ep01_cn.srt"_qs, u"ep02_cn.srt"_qs}));

    // Had the entries kept their old paths, both files would now be missing and the summary would
    // report them as skipped.
    click(window.ui()->buttonExportUTF8);
    EXPECT_EQ(status(), u"已写入 2 个文件"_qs);
    EXPECT_EQ(readFileBytes(output(u"ep01_cn.srt"_qs)),
              readFileBytes(fixturePath(u"batch/simplified.utf8.srt"_qs)));
    EXPECT_TRUE(QFileInfo::exists(output(u"ep02_cn.srt"_qs)));

    // The text is still in its field, so the second rename adds it again: ep01_cn becomes
    // ep01_cn_cn.
    click(window.ui()->buttonRename);
    EXPECT_EQ(status(), u"已重命名 2 个文件"_qs);
    EXPECT_EQ(folder.names(u"s1"_qs), QStringList({u"ep01_cn_cn.srt"_qs, u"ep02_cn_cn.srt"_qs}));
}

TEST_F(BatchToolWindow, TheNameColumnFitsTheLongestName)
{
    const QString longName = u"一个很长很长的文件名_第一季_第十二集_简体中文字幕_最终修订版.srt"_qs;
    window.acceptFilenameTools(folder.write(longName, "x"));
    const int column = BatchFileListModel::NameColumn;
    // The width of the text alone is the lower bound; cell margins may make the column wider.
    EXPECT_GE(table()->columnWidth(column), table()->fontMetrics().horizontalAdvance(longName));

    // The rename changes an entry that is already listed, so the column has to be fitted again and
    // not only when files are added.
    QTest::keyClicks(window.ui()->textFileName, u"_with_a_much_longer_tail_added"_qs);
    click(window.ui()->buttonRename);
    EXPECT_GE(table()->columnWidth(column),
              table()->fontMetrics().horizontalAdvance(window.array().first().names));
}

namespace {

// Stands in for cconv: writes its arguments, one a line, to the output path, and
// fails as cconv does for an input whose name holds "bad".
QString fakeConverter(const BatchTestFolder &folder)
{
    // The script relies on the order of the arguments: with -o, output, -f, utf8, -t, target,
    // input, the output path is the second and the input the seventh. A change to that order in
    // the tool must be made here as well. The error goes to standard error as program name, path
    // and reason, from which the tool takes the reason it shows.
    const QString converter =
        folder.write(u"fake-cconv"_qs, "#!/bin/sh\n"
                                       "case \"$7\" in */bad.srt)\n"
                                       "  echo \"cconv: $7: 无法解码\" >&2; exit 1;;\n"
                                       "esac\n"
                                       "printf '%s\\n' \"$@\" > \"$2\"\n");
    // The script is started as a program, so its owner needs the right to execute it.
    QFile::setPermissions(converter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return converter;
}

} // namespace

TEST_F(BatchToolWindow, ScriptConversionRunsTheConverterWithTheChosenTarget)
{
    window.setConverterPath(fakeConverter(folder));
    const QString input = folder.write(u"a.srt"_qs, "x");
    window.acceptFilenameTools(input);

    // The order matches the positions in popupChineseTarget, so position 1 must pass utf8-tw.
    const char *codes[] = {"utf8-cn", "utf8-tw", "utf8-hk"};
    for (int position = 0; position < 3; ++position) {
        SCOPED_TRACE(position);
        // The file of the previous pass is removed, so a converter that did not run cannot pass
        // with old output.
        QFile::remove(output(u"a.srt"_qs));
        window.ui()->popupChineseTarget->setCurrentIndex(position);
        click(window.ui()->buttonConvertChinese);
        EXPECT_EQ(status(), u"已转换 1 个文件"_qs);
        // The script ends each argument with a line break, so one more follows the last joined
        // line.
        const QString expected =
            QStringList({u"-o"_qs, output(u"a.srt"_qs), u"-f"_qs, u"utf8"_qs, u"-t"_qs,
                         QString::fromLatin1(codes[position]), input})
                .join(u'\n') +
            u'\n';
        EXPECT_EQ(QString::fromUtf8(readFileBytes(output(u"a.srt"_qs))), expected);
    }
}

TEST_F(BatchToolWindow, ScriptConversionShowsProgressThenNamesEachFailure)
{
    window.setConverterPath(fakeConverter(folder));
    // The file one/a.srt would be written to the same output as a.srt, so the later of the two is
    // skipped. The second file makes the fake converter fail.
    for (const QString &name : {u"a.srt"_qs, u"bad.srt"_qs, u"c.srt"_qs, u"one/a.srt"_qs})
        window.acceptFilenameTools(folder.write(name, "x"));
    QList<int> values;
    QObject::connect(window.progressBar(), &QProgressBar::valueChanged,
                     [&](int value) { values.append(value); });

    click(window.ui()->buttonConvertChinese);

    ASSERT_FALSE(values.isEmpty());
    // Skipped entries count as steps as well: 2 converted and 2 skipped end at 4.
    EXPECT_EQ(values.last(), 4);
    EXPECT_EQ(window.progressBar()->maximum(), 4);
    EXPECT_EQ(status(), u"已转换 2 个文件，跳过 2 个（无法解码 1，与前面的文件输出同名 1）"_qs);
    ASSERT_TRUE(problems()->isVisible());
    ASSERT_EQ(problems()->count(), 2);
    // The message is the path, a full-width colon and the reason alone; the converter's own prefix
    // is gone.
    EXPECT_EQ(problems()->item(0)->text(), folder.path(u"bad.srt"_qs) + u"：无法解码"_qs);
    EXPECT_EQ(problems()->item(1)->text(),
              folder.path(u"one/a.srt"_qs) + u"：与前面的文件输出同名"_qs);
    // This file comes after the failing one in the list, so one failure does not end the run.
    EXPECT_TRUE(QFileInfo::exists(output(u"c.srt"_qs)));

    // The export does not use the converter, so bad.srt is written and only the clash of names
    // remains. The count of 1 also shows that the problems of the last run are replaced, not added
    // to.
    click(window.ui()->buttonExportUTF8);
    EXPECT_EQ(status(), u"已写入 3 个文件，跳过 1 个（与前面的文件输出同名 1）"_qs);
    EXPECT_EQ(problems()->count(), 1);
}

namespace {

// The block has CRLF line ends, two lines of text and no blank line after it. The SRT case below
// expects that blank line to be added.
const QByteArray srtInput = "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nWorld\r\n";

} // namespace

TEST_F(BatchToolWindow, SheetOpensWindowModalWithTheDefaultHeader)
{
    click(window.ui()->buttonExportSubtitle);
    ExportSubtitleSheet *sheet = window.windowOption();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->parentWidget(), &window);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->header(), SubtitleExport::defaultAssHeader());
    EXPECT_TRUE(sheet->ui()->textView->isEnabled());
    // Index 1 is the SRT target and index 0 the ASS one.
    sheet->ui()->popupSubtitleTarget->setCurrentIndex(1);
    EXPECT_FALSE(sheet->ui()->textView->isEnabled()) << "no header goes into SRT outputs";
}

namespace {

// The target is the index in popupSubtitleTarget, and the output is a file name inside the output
// folder.
struct SheetCase
{
    const char *name;
    int target;
    QString output;
    QByteArray expected;
    QString status;
};

} // namespace

TEST_F(BatchToolWindow, SheetConvertsEveryEntryThenCloses)
{
    window.acceptFilenameTools(folder.write(u"ep01.srt"_qs, srtInput));
    // For ASS, the end 00:00:02,500 becomes 0:00:02.50 in hundredths, the break between Hello and
    // World becomes \N, and the typed header gets CRLF line ends. For SRT the file is written anew
    // with a closing blank line. Both cases convert the same entry, which stays listed after the
    // first run.
    const SheetCase cases[] = {
        {"to ASS under the typed header", 0, u"ep01.ass"_qs,
         "[Script Info]\r\nTitle: 自定义\r\n[Events]\r\n"
         "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0000,0000,0000,,Hello\\NWorld\r\n",
         u"已转换 1 个文件（1 个 SRT 文件用了所填的文件头）"_qs},
        {"to SRT", 1, u"ep01.srt"_qs,
         "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nWorld\r\n\r\n", u"已转换 1 个文件"_qs},
    };
    for (const SheetCase &c : cases) {
        SCOPED_TRACE(c.name);
        click(window.ui()->buttonExportSubtitle);
        ExportSubtitleSheet *sheet = window.windowOption();
        ASSERT_TRUE(sheet && sheet->isVisible());
        sheet->ui()->popupSubtitleTarget->setCurrentIndex(c.target);
        // The header is set for the SRT case too, and its expected output shows that none of it
        // gets into the file.
        sheet->ui()->textView->setPlainText(u"[Script Info]\nTitle: 自定义\n[Events]\n"_qs);

        click(sheet->ui()->buttonExport);
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_EQ(readFileBytes(output(c.output)), c.expected);
        EXPECT_EQ(status(), c.status);
    }
}

TEST_F(BatchToolWindow, CancellingTheSheetConvertsNothingAndKeepsTheTypedHeader)
{
    window.acceptFilenameTools(folder.write(u"ep01.srt"_qs, srtInput));
    click(window.ui()->buttonExportSubtitle);
    ExportSubtitleSheet *sheet = window.windowOption();
    ASSERT_NE(sheet, nullptr);
    sheet->ui()->textView->setPlainText(u"[Script Info]\n"_qs);

    click(sheet->ui()->buttonCancel);
    EXPECT_FALSE(sheet->isVisible());
    // Neither opening nor cancelling the sheet may create the output folder.
    EXPECT_FALSE(QFileInfo::exists(OutputFolder::path()));

    click(window.ui()->buttonExportSubtitle);
    // The same sheet object is shown again, which is how the typed header survives. The header is
    // returned with CRLF line ends although the text was set with a plain line feed.
    EXPECT_EQ(window.windowOption(), sheet);
    EXPECT_EQ(sheet->header(), u"[Script Info]\r\n"_qs);
    // Closes the sheet before the test ends, so it is not left open over its window.
    click(sheet->ui()->buttonCancel);
}

TEST(BatchToolSharedWindow, IsOneWindowThatKeepsItsListWhenClosed)
{
    fileRenameController *window = fileRenameController::showShared();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(fileRenameController::shared(), window);
    // Adding an entry does not need the file to exist, so a made-up path will do.
    window->acceptFilenameTools(u"/data/ep01.srt"_qs);

    window->close();
    // If closing had scheduled the window for deletion, that would be carried out here and the
    // checks below would see a new window or an empty list. Processing events in the ordinary way
    // would leave such a deletion pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fileRenameController::showShared(), window);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->array().size(), 1);
    EXPECT_EQ(window->array().first().names, u"ep01.srt"_qs);

    // Each matching visible window adds 1, so a second tool window shown by mistake would make the
    // count 2.
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown += qobject_cast<fileRenameController *>(widget) && widget->isVisible();
    EXPECT_EQ(shown, 1);
    window->close();
}

// Pictures of the window and its sheet for the documentation, written only when
// CUELINE_SCREENSHOT_DIR names a folder.
TEST_F(BatchToolWindow, Screenshot)
{
    const QString folderName = qEnvironmentVariable("CUELINE_SCREENSHOT_DIR");
    if (folderName.isEmpty())
        GTEST_SKIP() << "CUELINE_SCREENSHOT_DIR is not set";
    const QByteArray gbk = readFileBytes(fixturePath(u"batch/simplified.gbk.srt"_qs));
    // The number is padded to two digits with zeros, giving 01 to 06.
    for (int episode = 1; episode <= 6; ++episode)
        window.acceptFilenameTools(
            folder.write(u"第一季/第%1集.srt"_qs.arg(episode, 2, 10, QLatin1Char('0')), gbk));
    window.acceptFilenameTools(folder.write(
        u"第一季/片头.ass"_qs, readFileBytes(fixturePath(u"batch/simplified.gbk.ass"_qs))));
    // This file is never written, so the export that follows has a problem to show in the picture.
    window.acceptFilenameTools(folder.path(u"第一季/旧版.srt"_qs));
    // Runs before the picture is taken, so the status line and the list of problems are filled in
    // it.
    click(window.ui()->buttonExportUTF8);
    selectRows({1});
    window.resize(780, 560);
    QDir().mkpath(folderName);
    EXPECT_TRUE(window.grab().save(QDir(folderName).filePath(u"batch-tool.png"_qs)));

    click(window.ui()->buttonExportSubtitle);
    // The sheet is created by the click above, and the picture below needs it.
    ASSERT_NE(window.windowOption(), nullptr);
    EXPECT_TRUE(window.windowOption()->grab().save(
        QDir(folderName).filePath(u"batch-convert-sheet.png"_qs)));
    click(window.windowOption()->ui()->buttonCancel);
}
