/*
 * Opens three popovers in turn on one two-row document and saves a grab of each as a PNG. The rows
 * and the script header are filled first, so the popovers have content to show. A shared lambda
 * then grabs whichever popover is open and clicks outside it before the next one is opened.
 */
#include "effectpanels/currenteffectcontroller.h"
#include "effectpanels/scrooleffectcontrol.h"
#include "scriptinfoeditor/scriptinfocontroller.h"
#include "support/popoverdriver.h"

#include <QDir>

#include <gtest/gtest.h>

// Pictures of the three popovers for the documentation, written only when
// CUELINE_SCREENSHOT_DIR names a folder.
TEST(PopoverScreenshots, SavesEachPopover)
{
    const QString folder = qEnvironmentVariable("CUELINE_SCREENSHOT_DIR");
    // An unset variable also reads as an empty string, so both cases skip before any document is
    // built.
    if (folder.isEmpty())
        GTEST_SKIP() << "CUELINE_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    auto document = PopoverDriver::documentWith(
        {{u"{\\fs36\\1c&H00D7FF&\\3c&H402000&\\an8}第一行字幕"_qs, QString()},
         {u"第二行字幕"_qs, u"Scroll up;40;200;30;10"_qs}});
    ScriptInfo header = document->subtitles()->scriptInfo();
    header.scriptInfoTitle = QStringLiteral("示例字幕");
    header.scriptInfoScript = QStringLiteral("字幕组");
    header.scriptInfoX = QStringLiteral("1920");
    header.scriptInfoY = QStringLiteral("1080");
    header.scriptInfoShaow = QStringLiteral("yes");
    document->subtitles()->setScriptInfo(header);

    // ASSERT_TRUE returns from this lambda only, so a missing popover fails the test but the later
    // pictures are still attempted.
    const auto save = [&](const char *name) {
        Popover *popover = PopoverDriver::openPopover();
        ASSERT_TRUE(popover);
        EXPECT_TRUE(popover->grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
        PopoverDriver::clickOutside(document.get());
    };
    ASSERT_TRUE(PopoverDriver::open<ScriptInfoController>(document->ui()->activeScriptInfo));
    save("popover-scriptinfo.png");
    document->selectRow(0);
    ASSERT_TRUE(PopoverDriver::open<CurrentEffectController>(document->ui()->activeCurrent));
    save("popover-effect.png");
    document->selectRow(1);
    ASSERT_TRUE(PopoverDriver::open<scroolEffectControl>(document->ui()->activeScrollEffect));
    save("popover-scroll.png");
}
