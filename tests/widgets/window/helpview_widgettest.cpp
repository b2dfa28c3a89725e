/*
 * Opens the help window from a real document window, through the menu action, the F1 key and a
 * direct call, and checks that one visible window results and that its text names the expected
 * topics. The tests find the window by scanning the application's top-level widgets, so each one
 * depends on the fixture closing what the previous test opened.
 */
#include "ui_HelpView.h"
#include "window/helpview.h"

#include "app/document.h"
#include "ui_Document.h"

#include <QApplication>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

std::vector<HelpView *> helpWindows()
{
    std::vector<HelpView *> found;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped, so one that is closed but not yet deleted does not count as
        // open.
        if (auto *help = qobject_cast<HelpView *>(window); help && help->isVisible())
            found.push_back(help);
    }
    return found;
}

class HelpWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        document.windowControllerDidLoadNib();
        document.show();
        document.activateWindow();
        // Qt matches window shortcuts against the active window, so F1 sent before activation
        // could go unnoticed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&document));
    }

    void TearDown() override
    {
        for (HelpView *help : helpWindows())
            help->close();
        // Carries out deletions still pending after close(), so that no old help window reaches
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Document document;
};

} // namespace

TEST_F(HelpWindow, OpensFromTheHelpMenu)
{
    ASSERT_TRUE(helpWindows().empty());
    QAction *help = document.ui()->actionHelp;
    ASSERT_TRUE(document.ui()->menuHelp->actions().contains(help));
    help->trigger();
    ASSERT_EQ(helpWindows().size(), 1u);
    EXPECT_EQ(helpWindows().front()->windowTitle(), u"Cueline 帮助");
}

TEST_F(HelpWindow, OpensWithF1AndStaysOneWindow)
{
    QTest::keyClick(&document, Qt::Key_F1);
    ASSERT_EQ(helpWindows().size(), 1u);
    HelpView *first = helpWindows().front();

    // The help window may have taken activation, so the document gets it back before the second
    // F1.
    document.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&document));
    QTest::keyClick(&document, Qt::Key_F1);
    ASSERT_EQ(helpWindows().size(), 1u);
    EXPECT_EQ(helpWindows().front(), first);

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(helpWindows().empty());
    document.showHelp();
    EXPECT_EQ(helpWindows().size(), 1u) << "a closed help window opens again";
}

TEST_F(HelpWindow, CoversEveryPartOfTheEditorTheBatchToolAndTheCommandLine)
{
    document.showHelp();
    ASSERT_EQ(helpWindows().size(), 1u);
    // Plain text drops the markup, so a topic matches however it is formatted.
    const QString text = helpWindows().front()->ui()->helpText->toPlainText();
    const char *topics[] = {
        "打开",
        "编辑字幕行",
        "撤销",
        "调整时间",
        "搜索",
        "样式编辑器",
        "特效标签",
        "滚动特效",
        "脚本信息",
        "保存编码",
        "GB18030",
        "重命名",
        "导出 UTF-8",
        "简繁转换",
        "SRT / ASS 转换",
        "cueline convert INPUT -o OUTPUT [--format srt|ass] [--encoding "
        "utf-8|gbk|big5|gb18030|utf-16]",
        "cueline info INPUT",
        "cueline batch convert --to srt|ass",
        "cueline batch utf8",
        "cueline batch chinese --to cn|tw|hk",
        "cueline batch rename",
        "F1",
        "时间轴与打轴",
        "时间轴后处理",
        "检测镜头切换",
        "打轴模式",
        "导入文本",
        "--shift-frames N --fps R",
    };
    // EXPECT lets the loop go on, so one run names every missing topic.
    for (const char *topic : topics)
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
}
