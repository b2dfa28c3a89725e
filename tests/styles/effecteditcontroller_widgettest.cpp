/*
 * Drives the style editor by clicks and typed keys on a real document window and checks what ends
 * up in the document's style list, its pop-up, the user settings and the edited flag. openEditor()
 * must run before a helper looks up a control, since the lookups start from the editor it finds. A
 * test then changes controls, usually leaves by saving or cancelling, and reads the live style
 * list back. User settings outlive a document, so they are cleared before each fixture document.
 * The tests without the fixture cover the stored user font and the preview view on their own.
 */
#include "app/document.h"
#include "ui_Document.h"

#include "model/defaultstylesetting.h"
#include "model/styleentry.h"
#include "model/usersettings.h"
#include "styles/colourwell.h"
#include "styles/effecteditcontroller.h"
#include "styles/fontnametransformer.h"
#include "styles/fontrenderview.h"
#include "styles/qtprinters.h"
#include "styles/userfont.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The style's name is held in the entry's key, so the value starts with a comma and field 1 is the
// font. Colours are written &HAABBGGRR: &H00FFFF00 has full blue and green and no red, which is
// cyan, and &H80000000 is black with alpha 128.
const QString secondValue =
    u",Arial,20,&H00FFFF00,&H00000000,&H0000FF00,&H80000000,0,-1,0,0,100,100,0,0,1,2,1,8,10,10,10,0"_qs;

// A new document with the styles Default and Second, Second chosen in its pop-up,
// and the style editor opened on it with the window's button.
class StyleEditor : public testing::Test
{
protected:
    void SetUp() override { startDocument(); }

    // Starts afresh: no settings, a new document.
    void startDocument()
    {
        UserSettings().clear();
        document = std::make_unique<Document>();
        // The unique_ptr owns the window; with delete-on-close set, closing it would free it a
        // second time.
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        document->windowControllerDidLoadNib();
        styles().append({u"Second"_qs, secondValue});
        // The pop-up has to take in the new entry first, or index 1 would not exist to be
        // selected.
        document->subtitles()->notifyStylesChanged();
        document->ui()->popSytleAtt->setCurrentIndex(1);
    }

    EffectEditController *openEditor()
    {
        QTest::mouseClick(document->ui()->activeEffectEdit, Qt::LeftButton);
        editor = document->findChild<EffectEditController *>();
        return editor;
    }

    // Finds a control by object name and type, so a right name with the wrong type gives null as
    // well. The expectation reports the name but does not stop the test, and the null goes back to
    // the caller.
    template <class Control> Control *control(const char *name) const
    {
        auto *found = editor->findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton *button(const char *name) const { return control<QPushButton>(name); }
    QLineEdit *field(const char *name) const { return control<QLineEdit>(name); }
    QComboBox *popStyle() const { return control<QComboBox>("popStyle"); }

    void click(const char *name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Picks a style in the editor's pop-up as the user does.
    void pick(int index) const
    {
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so it is emitted by hand.
        popStyle()->setCurrentIndex(index);
        emit popStyle()->activated(index);
    }

    // Enters |name| for a new style (or a rename) without confirming it.
    void enterName(const char *operation, const QString &name) const
    {
        // This first click only opens the name entry; while it is open, buttonCreate confirms it,
        // for a rename too, and buttonDel cancels it.
        click(operation);
        QLineEdit *entry = field("textStyle");
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Delete);
        QTest::keyClicks(entry, name);
    }

    void createStyle(const QString &name) const
    {
        enterName("buttonCreate", name);
        click("buttonCreate");
    }

    // Leaves the editor with one of its buttons and lets the document react.
    void leaveWith(const char *name)
    {
        click(name);
        QCoreApplication::processEvents();
        // The document may delete the editor while events are processed, so the pointer is
        // dropped; a later lookup needs a new openEditor().
        editor = nullptr;
    }

    StyleList &styles() const { return document->subtitles()->arraStyle(); }

    std::unique_ptr<Document> document;
    EffectEditController *editor = nullptr;
};

} // namespace

TEST_F(StyleEditor, OpensWindowModalOnTheStyleChosenInTheDocument)
{
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowModality(), Qt::WindowModal);
    EXPECT_EQ(popStyle()->count(), 2);
    EXPECT_EQ(popStyle()->currentText(), u"Second");
    EXPECT_EQ(field("valueFontName")->text(), u"Arial");
    EXPECT_EQ(control<QComboBox>("valueFontSize")->currentText(), u"20");
    EXPECT_EQ(editor->valuesOnScreen().toValueText(), secondValue);
    EXPECT_EQ(control<QSlider>("levelShadowAlpha")->value(), 128);
    EXPECT_FALSE(field("textStyle")->isVisible());
    EXPECT_EQ(button("buttonCreate")->text(), u"创建样式");
    EXPECT_EQ(button("buttonDel")->text(), u"删除样式");
}

TEST_F(StyleEditor, PickingAStyleShowsItsValues)
{
    openEditor();
    pick(0);
    EXPECT_EQ(editor->valuesOnScreen().toValueText(), builtInDefaultStyleValue());
    EXPECT_EQ(control<QSlider>("levelShadowAlpha")->value(), 148);
}

TEST_F(StyleEditor, NewStyleTakesTheValuesOnScreenWhenSaved)
{
    openEditor();
    // Set while Second is still shown, yet it must land in the new style only: Title is saved with
    // 150 and Second keeps 100.
    field("valueFontScaleX")->setText(u"150"_qs);
    createStyle(u"Title"_qs);
    EXPECT_EQ(popStyle()->currentText(), u"Title");
    EXPECT_FALSE(field("textStyle")->isVisible());
    EXPECT_EQ(field("valueFontName")->text(), u"Arial"); // still the style shown before
    leaveWith("buttonSave");

    QString expected = secondValue;
    // The pair 100,100 occurs once in the value, as horizontal and vertical scale, and only the
    // first of the two becomes 150.
    expected.replace(u",100,100,"_qs, u",150,100,"_qs);
    ASSERT_EQ(styles().size(), 3);
    EXPECT_EQ(styles()[1], (StyleEntry{u"Second"_qs, secondValue}));
    EXPECT_EQ(styles()[2], (StyleEntry{u"Title"_qs, expected}));
    EXPECT_EQ(document->ui()->popSytleAtt->count(), 3);
    EXPECT_TRUE(document->isEdited());
    // Style changes mark the document edited without adding an undo step.
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
}

TEST_F(StyleEditor, NewStyleStaysWithThePlaceholderWhenCancelled)
{
    openEditor();
    createStyle(u"Title"_qs);
    // wasCancelled() reads the opposite of its name: true while the editor is open and after
    // saving, false once buttonCancel was clicked.
    EXPECT_TRUE(editor->wasCancelled());
    QPointer<EffectEditController> closing = editor;
    click("buttonCancel");
    // Checked before events are processed, as the editor may be gone afterwards and the QPointer
    // null.
    EXPECT_FALSE(closing->wasCancelled());
    QCoreApplication::processEvents();

    ASSERT_EQ(styles().size(), 3);
    // The style is added when its name is confirmed, with "df" as its value; saving replaces that
    // with the values on screen, while cancelling leaves it and does not take the style back.
    EXPECT_EQ(styles()[2], (StyleEntry{u"Title"_qs, u"df"_qs}));
    EXPECT_EQ(styles()[1].value, secondValue);
    EXPECT_EQ(document->ui()->popSytleAtt->count(), 3);
    EXPECT_TRUE(document->isEdited());
}

TEST_F(StyleEditor, CancellingDropsValueEditsAndLeavesTheDocumentUnedited)
{
    openEditor();
    field("valueFontName")->setText(u"Other"_qs);
    leaveWith("buttonCancel");
    EXPECT_EQ(styles()[1].value, secondValue);
    EXPECT_FALSE(document->isEdited());
}

TEST_F(StyleEditor, SavingUnchangedValuesLeavesTheDocumentUnedited)
{
    openEditor();
    QPointer<EffectEditController> closing = editor;
    click("buttonSave");
    EXPECT_TRUE(closing->wasCancelled()); // true: left by saving
    EXPECT_FALSE(closing->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(styles()[1].value, secondValue);
    EXPECT_FALSE(document->isEdited());
}

TEST_F(StyleEditor, DeletesTheSelectedStyleButNeverTheLast)
{
    openEditor();
    click("buttonDel");
    ASSERT_EQ(styles().size(), 1);
    EXPECT_EQ(styles()[0].key, u"Default");
    EXPECT_EQ(popStyle()->count(), 1);
    EXPECT_TRUE(document->isEdited());

    click("buttonDel");
    EXPECT_EQ(styles().size(), 1);
    EXPECT_EQ(popStyle()->count(), 1);
}

TEST_F(StyleEditor, RenamesTheSelectedStyleAndKeepsItsValue)
{
    openEditor();
    enterName("buttonRename", u"Sub"_qs);
    EXPECT_EQ(control<QLabel>("textStyleName")->text(), u"修改样式名");
    click("buttonCreate");
    EXPECT_EQ(styles()[1], (StyleEntry{u"Sub"_qs, secondValue}));
    EXPECT_EQ(popStyle()->itemText(1), u"Sub");
    EXPECT_EQ(popStyle()->currentIndex(), 1);
    EXPECT_TRUE(document->isEdited());
}

TEST_F(StyleEditor, DeleteButtonCancelsNameEntryWithoutDeleting)
{
    openEditor();
    enterName("buttonCreate", u"Title"_qs);
    EXPECT_EQ(button("buttonDel")->text(), u"取消");
    click("buttonDel");
    EXPECT_EQ(styles().size(), 2);
    EXPECT_TRUE(popStyle()->isVisible());
    EXPECT_EQ(field("textStyle")->text(), u"");
    EXPECT_EQ(button("buttonCreate")->text(), u"创建样式");
    EXPECT_TRUE(button("buttonCreate")->isEnabled());
    EXPECT_FALSE(document->isEdited());
}

TEST_F(StyleEditor, ConfirmIsEnabledOnlyForAnAcceptableName)
{
    struct Case
    {
        const char *operation;
        QString name;
        bool enabled;
    };
    // A name is refused when it is empty or contains a comma, the separator of the style fields;
    // blanks at its ends are accepted and kept, as in " Sub ".
    const Case cases[] = {
        {"buttonCreate", u""_qs, false},     {"buttonCreate", u"a,b"_qs, false},
        {"buttonCreate", u","_qs, false},    {"buttonCreate", u"Title"_qs, true},
        {"buttonRename", u""_qs, false},     {"buttonRename", u"Sub,2"_qs, false},
        {"buttonRename", u" Sub "_qs, true},
    };
    openEditor();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " '" + c.name.toStdString() + "'");
        // The extra x is typed and taken back so that even an empty name is reached by a change of
        // the text.
        enterName(c.operation, c.name + u'x');
        QTest::keyClick(field("textStyle"), Qt::Key_Backspace);
        EXPECT_EQ(button("buttonCreate")->isEnabled(), c.enabled);
        click("buttonCreate"); // ignored while disabled
        EXPECT_EQ(field("textStyle")->isVisible(), !c.enabled);
        if (!c.enabled)
            click("buttonDel");
    }
    ASSERT_EQ(styles().size(), 3);
    EXPECT_EQ(styles()[2].key, u" Sub "); // the new style was selected when renamed
    for (const StyleEntry &style : styles())
        EXPECT_FALSE(style.key.contains(u','));
}

TEST_F(StyleEditor, SavingAStyleTitledWithEfaultStoresTheDefaultSetting)
{
    const struct
    {
        // The match is on "efault" with its case: MyDefault and default contain it, DEFAULT does
        // not.
        QString name;
        bool stored;
    } cases[] = {{u"MyDefault"_qs, true}, {u"default"_qs, true}, {u"DEFAULT"_qs, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        startDocument();
        openEditor();
        // A new style takes over Second's values on screen, so finding secondValue in the settings
        // shows that this save stored it.
        createStyle(c.name);
        leaveWith("buttonSave");
        const QString stored = UserSettings().value(u"style"_qs).toString();
        EXPECT_EQ(stored == secondValue, c.stored);

        // A second document must start with the stored value in its first style, or with another
        // one when nothing was stored.
        Document next;
        next.windowControllerDidLoadNib();
        EXPECT_EQ(next.subtitles()->arraStyle().first().value == secondValue, c.stored);
    }
}

TEST_F(StyleEditor, AlphaLevelsAndFieldsFollowEachOther)
{
    openEditor();
    QSlider *level = control<QSlider>("levelMainAlpha");
    EXPECT_EQ(level->minimum(), 0);
    EXPECT_EQ(level->maximum(), 255);
    level->setValue(200);
    EXPECT_EQ(field("valueFontMainAlpha")->text(), u"200");

    QLineEdit *alpha = field("valueFontBorderAlpha");
    alpha->clear();
    // Typing passes through 3, 30 and 300, and the slider's maximum holds the last at 255.
    QTest::keyClicks(alpha, u"300"_qs);
    EXPECT_EQ(control<QSlider>("levelBorderAlpha")->value(), 255);
    EXPECT_EQ(alpha->text(), u"300"); // the field keeps what was typed
    leaveWith("buttonSave");
    // Field 3 is the main colour: 200 is C8, placed before the unchanged FFFF00. Field 5 is the
    // border, whose 300 is saved as the slider's 255, FF.
    EXPECT_EQ(styles()[1].value.section(u',', 3, 3), u"&HC8FFFF00");
    EXPECT_EQ(styles()[1].value.section(u',', 5, 5), u"&HFF00FF00");
}

TEST_F(StyleEditor, ChosenFontFillsTheNameFieldAndBecomesTheUserFont)
{
    openEditor();
    const QFont chosen = QFontDatabase::font(u"DejaVu Sans"_qs, u"Bold"_qs, 14);
    editor->changeFont(chosen);
    EXPECT_EQ(field("valueFontName")->text(), FontNameTransformer::displayName(chosen));
    EXPECT_EQ(UserFont::load().family(), chosen.family());
    EXPECT_EQ(control<fontRenderView>("fontRender")->fontName(),
              FontNameTransformer::displayName(chosen));
}

TEST_F(StyleEditor, PreviewFollowsTheNameFieldAndTheColourWells)
{
    openEditor();
    auto *preview = control<fontRenderView>("fontRender");
    EXPECT_EQ(preview->text(), u"测试样本");
    EXPECT_EQ(preview->fontName(), u"Arial");
    EXPECT_EQ(preview->fillColor(), QColor(0, 255, 255));
    EXPECT_EQ(preview->strokeColor(), QColor(0, 255, 0));

    field("valueFontName")->setText(u"WenQuanYi Micro Hei"_qs);
    auto *border = control<ColourWell>("valueFontColorBorder");
    border->setColour(Qt::red);
    // Emitted by hand so that the preview's refresh does not depend on setColour() doing so.
    emit border->colourChanged(Qt::red);
    EXPECT_EQ(preview->fontName(), u"WenQuanYi Micro Hei");
    EXPECT_EQ(preview->strokeColor(), QColor(Qt::red));

    pick(0); // Default: white on black
    EXPECT_EQ(preview->fillColor(), QColor(Qt::white));
    EXPECT_EQ(preview->strokeColor(), QColor(Qt::black));
}

TEST_F(StyleEditor, WithoutStylesShowsTheBuiltInDefaultAndANewStyleTakesIt)
{
    styles().clear();
    document->subtitles()->notifyStylesChanged();
    openEditor();
    EXPECT_EQ(popStyle()->count(), 0);
    EXPECT_EQ(editor->valuesOnScreen().toValueText(), builtInDefaultStyleValue());
    click("buttonDel");
    click("buttonRename");
    EXPECT_FALSE(field("textStyle")->isVisible());

    enterName("buttonCreate", u"x"_qs);
    click("buttonDel"); // cancels the entry even with no style to fall back on
    EXPECT_TRUE(popStyle()->isVisible());
    createStyle(u"Main"_qs);
    leaveWith("buttonSave");
    ASSERT_EQ(styles().size(), 1);
    EXPECT_EQ(styles()[0], (StyleEntry{u"Main"_qs, builtInDefaultStyleValue()}));
}

TEST(UserFontSetting, KeepsTheChosenFontAndOtherwiseGivesTheDefault)
{
    UserSettings().clear();
    EXPECT_EQ(UserFont::load(), QFont());

    const QFont chosen = QFontDatabase::font(u"DejaVu Serif"_qs, u"Italic"_qs, 17);
    UserFont::store(chosen);
    EXPECT_EQ(UserFont::load(), chosen);

    UserSettings().setValue(u"userFont"_qs, u"Sans,12,x"_qs); // too few fields
    EXPECT_EQ(UserFont::load(), QFont());
    // Settings are shared with the other tests, so the malformed font text is removed again.
    UserSettings().clear();
}

TEST(StylePreview, DrawsNothingBeforeTheFirstRefresh)
{
    fontRenderView view;
    view.resize(200, 60);
    EXPECT_EQ(view.text(), u"");
    QImage image = view.grab().toImage();
    const QColor background = image.pixelColor(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), background);
}

TEST(StylePreview, SampleFillsTheViewsHeight)
{
    fontRenderView view;
    view.resize(600, 100);
    view.setFontFillColor(Qt::white, Qt::black, u"WenQuanYi Micro Hei"_qs);
    const QImage image = view.grab().toImage();
    const QColor background = image.pixelColor(0, 0);
    // If nothing is drawn, top stays at the full height and bottom at -1, so both checks below
    // fail.
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    // In a view 100 high, the ink must begin within rows 0 to 8 and reach row 92 or lower, thus
    // span at least 85 rows.
    EXPECT_LE(top, 8);
    EXPECT_GE(bottom, 92);
}

TEST(StylePreview, FontNamesResolveToInstalledFacesOrTheDefault)
{
    // A name may carry a style after the family, as in "DejaVu Sans Bold"; a family that is not
    // installed, or no name at all, gives the default font's family. The first two cases need
    // their fonts installed.
    const struct
    {
        QString name;
        QString family;
    } cases[] = {
        {u"WenQuanYi Micro Hei"_qs, u"WenQuanYi Micro Hei"_qs},
        {u"DejaVu Sans Bold"_qs, u"DejaVu Sans"_qs},
        {u"微软雅黑 Bold"_qs, QFont().family()},
        {u"No Such Font"_qs, QFont().family()},
        {u""_qs, QFont().family()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QFont font = fontRenderView::fontNamed(c.name);
        EXPECT_EQ(font.family(), c.family);
        // Without merging, Qt does not borrow missing glyphs from other fonts, so the sample shows
        // only what the resolved font has.
        EXPECT_TRUE(font.styleStrategy() & QFont::NoFontMerging);
    }
    EXPECT_EQ(fontRenderView::fontNamed(u"DejaVu Sans Bold"_qs).styleName(), u"Bold");
}

// Writes style-editor.png into the folder named by CUELINE_SCREENSHOT_DIR
// (scripts/screenshot-style-editor); skipped otherwise.
TEST_F(StyleEditor, Screenshot)
{
    const QString folder = qEnvironmentVariable("CUELINE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "CUELINE_SCREENSHOT_DIR is not set";
    // Index 1 is the style the fixture selected, so the editor opens on this one. Its fill
    // &H0000D7FF is red 255, green 215, blue 0, a gold.
    styles()[1] = {u"标题"_qs, u",WenQuanYi Micro Hei,36,&H0000D7FF,&H00000000,&H00603000,"
                               u"&H80000000,-1,0,0,0,100,100,0,0,1,2,1,2,20,20,20,0"_qs};
    document->subtitles()->notifyStylesChanged();
    document->show();
    openEditor();
    QTest::qWait(200);
    EXPECT_TRUE(editor->grab().save(QDir(folder).filePath(u"style-editor.png"_qs)));
}
