// Styles, header values and kept sections change only through the document's
// setters: each change is announced and counts as unsaved.
#include "document/subtitledocument.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One setter with a real change and a repeat of the present value, so that the loop below can put
// each kind of value through the same checks.
struct SetterCase
{
    const char *name;
    std::function<void(SubtitleDocument &)> set;
    std::function<void(SubtitleDocument &)> setAgain; // the value it already has
    const char *signal;                               // nullptr: none to announce
};

ScriptInfo titled(const QString &title)
{
    ScriptInfo info;
    info.scriptInfoTitle = title;
    return info;
}

} // namespace

// Each case gets a fresh document and goes through three steps: its present value, a new value,
// and that new value again. Only the middle one may count as a change.
TEST(DocumentSetters, AChangeIsAnnouncedAndUnsavedAndTheSameValueIsNoChange)
{
    const StyleList styles{{u"Default"_qs, u",Arial,20"_qs}};
    const QList<KeptSection> sections{{{u"[Fonts]"_qs, u"fontname: a.ttf"_qs}}};
    const SetterCase cases[] = {
        {"styles", [&](SubtitleDocument &d) { d.setStyles(styles); },
         [&](SubtitleDocument &d) { d.setStyles(d.arraStyle()); }, SIGNAL(stylesChanged())},
        {"header", [](SubtitleDocument &d) { d.setScriptInfo(titled(u"标题"_qs)); },
         [](SubtitleDocument &d) { d.setScriptInfo(d.scriptInfo()); }, SIGNAL(scriptInfoChanged())},
        {"kept sections", [&](SubtitleDocument &d) { d.setKeptSections(sections); },
         [&](SubtitleDocument &d) { d.setKeptSections(d.keptSections()); }, nullptr},
    };
    for (const SetterCase &c : cases) {
        SCOPED_TRACE(c.name);
        SubtitleDocument document;
        QSignalSpy edited(&document, &SubtitleDocument::editedWithoutUndo);
        std::unique_ptr<QSignalSpy> announced;
        // The signal is given as a string because its name varies by case. Kept sections have none
        // of their own, so there only editedWithoutUndo is checked.
        if (c.signal)
            announced = std::make_unique<QSignalSpy>(&document, c.signal);
        // Here the present value is still that of an empty document.
        c.setAgain(document);
        EXPECT_FALSE(document.isEdited()) << "the same value";
        c.set(document);
        EXPECT_TRUE(document.isEdited());
        EXPECT_EQ(edited.count(), 1);
        if (announced)
            EXPECT_EQ(announced->count(), 1);
        c.setAgain(document);
        EXPECT_EQ(edited.count(), 1) << "the same value again";
    }
    // Sets all three on one document, which shows that no setter overwrites what another has
    // stored.
    SubtitleDocument document;
    document.setStyles(styles);
    document.setScriptInfo(titled(u"标题"_qs));
    document.setKeptSections(sections);
    EXPECT_EQ(document.arraStyle(), styles);
    EXPECT_EQ(document.scriptInfo().scriptInfoTitle, u"标题"_qs);
    EXPECT_EQ(document.keptSections(), sections);
}
