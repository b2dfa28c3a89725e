/*
 * Tests the window-modal style editor, its font preview and the stored user font. The fixture
 * builds a document with known styles, either in memory or by opening a script file, chooses
 * Second in the document's pop-up and opens the editor with the window's button. The editor works
 * on its own state: creations, renames, deletions and value edits reach the document only when it
 * is left with the save button, and the cancel button drops them. Changes that touch lines become
 * one undo step, while changes to the styles alone only mark the document as edited. File-based
 * tests save again and compare rows of the written file.
 */
#include "app/document.h"
#include "support/contentsasread.h"
#include "ui_Document.h"

#include "controls/colourwell.h"
#include "model/defaultstylesetting.h"
#include "model/styleentry.h"
#include "model/usersettings.h"
#include "styleeditor/effecteditcontroller.h"
#include "styleeditor/fontrenderview.h"
#include "styleeditor/stylereplacementdialog.h"
#include "stylevalues/fontnametransformer.h"
#include "stylevalues/userfont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A style's value is its Style row without the name but with the comma after it. Field numbers
// therefore match the Format row with Name as 0: section 1 is the font, 3 the primary colour, 5
// the outline colour and 15 the border style.
const QString secondValue =
    u",Arial,20,&H00FFFF00,&H00000000,&H0000FF00,&H80000000,0,-1,0,0,100,100,0,0,1,2,1,8,10,10,10,0"_qs;
// Differs from secondValue in font, size, colours, scale and margins, so showing or saving the
// wrong style after a deletion is noticed.
const QString thirdValue =
    u",Georgia,31,&H000000FF,&H00000000,&H00000000,&H00000000,-1,0,0,0,90,90,2,0,1,3,0,2,5,5,5,0"_qs;

// A script whose lines use its styles Default, Second and Third, written in the
// forms no control of the editor offers: an opaque box (BorderStyle 3), the GB2312
// Encoding 134, a secondary alpha and a Bold of 1.
const QString script = uR"([Script Info]
ScriptType: v4.00+

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,Arial,20,&H00FFFFFF,&H00000000,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,1,2,10,10,10,1
Style: Second,SimHei,24,&H00FFFF00,&HF0000000,&H0000FF00,&H80000000,1,0,0,0,100,100,0,0,3,2,1,8,10,10,10,134
Style: Third,Georgia,31,&H000000FF,&H00000000,&H00000000,&H00000000,-1,0,0,0,90,90,2,0,1,3,0,2,5,5,5,0

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:01.00,0:00:02.00,Second,,0,0,0,,一
Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,二
Dialogue: 0,0:00:05.00,0:00:06.00,Second,,0,0,0,,三
)"_qs;

// A new document with the styles Default and Second, Second chosen in its pop-up,
// and the style editor opened on it with the window's button.
class StyleEditor : public testing::Test
{
protected:
    // Tests that need a file call openScript() afterwards, which replaces the document made here.
    void SetUp() override { startDocument(); }

    // Starts afresh: no settings, a new document.
    void startDocument()
    {
        // A stored default style would change the value of Default in a new document, so the
        // settings are cleared before it is made.
        UserSettings().clear();
        document = std::make_unique<Document>();
        // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed
        // twice.
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        document->windowControllerDidLoadNib();
        // Default is already in the new document at index 0, so Second lands at index 1, which the
        // pop-up can select only once the style has been added.
        changeStyles([](StyleList &styles) { styles.append({u"Second"_qs, secondValue}); });
        document->ui()->popSytleAtt->setCurrentIndex(1);
    }

    // Starts afresh with |text| opened from a file, Second chosen in its pop-up.
    void openScript(const QString &text = script)
    {
        UserSettings().clear();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(u"styles.ass"_qs);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // Closing writes out the buffered bytes before the document opens the same path.
        file.close();
        document = std::make_unique<Document>();
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(document->openFile(path));
        document->ui()->popSytleAtt->setCurrentIndex(1);
    }

    // Saves the document into its file and gives back the file's rows.
    QStringList savedRows() const
    {
        // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(document->save());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Saved rows end in CR LF. Splitting at both characters leaves no stray CR, so tests can
        // compare whole rows.
        return QString::fromUtf8(file.readAll()).split(u"\r\n"_qs);
    }

    // The Style field of each Dialogue row of a saved file.
    static QStringList dialogueStyles(const QStringList &rows)
    {
        return dialogueFields(rows, 3, 3);
    }
    // The Text field of each Dialogue row of a saved file.
    static QStringList dialogueTexts(const QStringList &rows)
    {
        // The text is the tenth field and may itself hold commas, so it is taken from field 9
        // through to the end of the row.
        return dialogueFields(rows, 9, -1);
    }
    // Counts comma-separated fields from 0, with "Dialogue: 0" as field 0, so Start is 1, End 2
    // and Style 3. A last of -1 means up to the end of the row.
    static QStringList dialogueFields(const QStringList &rows, int first, int last)
    {
        QStringList fields;
        for (const QString &row : rows) {
            if (row.startsWith(u"Dialogue:"))
                fields.append(row.section(u',', first, last));
        }
        return fields;
    }

    // Reads the lines in memory, where dialogueStyles() reads the saved file; the rename test
    // compares both.
    QStringList lineStyles() const
    {
        QStringList names;
        for (const SubtitleModel &line : document->subtitles()->array())
            names.append(line.StyleName());
        return names;
    }

    QStringList styleNames() const
    {
        QStringList names;
        for (const StyleEntry &style : styles())
            names.append(style.key);
        return names;
    }

    // The question asked before a style that lines use is deleted, if it is open.
    StyleReplacementDialog *replacementQuestion() const
    {
        // A question that has been answered may still be a child of the editor, so only a visible
        // one counts as open.
        for (auto *question : editor->findChildren<StyleReplacementDialog *>()) {
            if (question->isVisible())
                return question;
        }
        return nullptr;
    }

    // Clicks the window's button and keeps the editor that came up in the shared member, which the
    // control helpers below search. Gives null if none is visible.
    EffectEditController *openEditor()
    {
        QTest::mouseClick(document->ui()->activeEffectEdit, Qt::LeftButton);
        // An editor closed before is gone once the event loop runs again.
        editor = nullptr;
        // A closed editor can still be among the document's children, so the visible one is taken
        // and not simply the first.
        for (auto *shown : document->findChildren<EffectEditController *>()) {
            if (shown->isVisible())
                editor = shown;
        }
        return editor;
    }

    // Finds a control by its object name in the form and reports a missing one under that name.
    // openEditor() has to come first, since the search starts at editor.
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
        // Setting the index from code does not emit activated(), which Qt reserves for a choice by
        // the user, so the signal is sent by hand.
        popStyle()->setCurrentIndex(index);
        emit popStyle()->activated(index);
    }

    // Types |text| into |entry|; Chinese text arrives as an input method commits it.
    static void type(QLineEdit *entry, const QString &text)
    {
        // Only the first character decides the way in: text starting with ASCII is typed key by
        // key, other text is committed whole. The empty case is tested first because front() needs
        // a character.
        if (text.isEmpty() || text.front().unicode() < 0x80) {
            QTest::keyClicks(entry, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(entry, &commit);
    }

    // Enters |name| for a new style (or a rename) without confirming it.
    void enterName(const char *operation, const QString &name) const
    {
        // The operation's button opens the name field. For a new style that is buttonCreate, the
        // same button that later confirms the name.
        click(operation);
        QLineEdit *entry = field("textStyle");
        // Whatever the field starts with is removed, so that the name typed next stands alone.
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Delete);
        type(entry, name);
    }

    // The first click on buttonCreate opens the name field and the second confirms it, so the same
    // button is used twice.
    void createStyle(const QString &name) const
    {
        enterName("buttonCreate", name);
        click("buttonCreate");
    }

    // Leaves the editor with one of its buttons and lets the document react.
    void leaveWith(const char *name)
    {
        // The document takes over the result and the closed editor is destroyed while events are
        // processed. The pointer is cleared afterwards so no test uses it again; tests that look
        // at an editor after closing hold a QPointer and click directly.
        click(name);
        QCoreApplication::processEvents();
        editor = nullptr;
    }

    // Reads the document's list, not the editor's, so changes made in an open editor do not show
    // here until they are saved.
    const StyleList &styles() const { return document->subtitles()->arraStyle(); }
    // The styles as a file read gives them: nothing unsaved.
    void changeStyles(const std::function<void(StyleList &)> &change)
    {
        // Setting the styles this way leaves the document unedited, so a later isEdited() speaks
        // only for the editor.
        changeContentsAsRead(*document->subtitles(),
                             [&change](SubtitleData &data) { change(data.arraStyle); });
    }

    // Deletes the folder and its files when destroyed. Members go in reverse order of declaration,
    // so the document is closed down before its file disappears.
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<Document> document;
    // A child of the document, not owned here; null before the first opening and after
    // leaveWith().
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
    // Reading the values back from the controls must give the stored text exactly, or saving an
    // untouched style would count as a change.
    EXPECT_EQ(editor->valuesOnScreen().toValueText(), secondValue);
    // The back colour &H80000000 has the alpha byte 80 in hexadecimal, which is 128 on the slider.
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
    // Second showed 128 here, so this also proves that the pick moved the slider.
    EXPECT_EQ(control<QSlider>("levelShadowAlpha")->value(), 148);
}

TEST_F(StyleEditor, NewStyleTakesTheValuesOnScreenWhenSaved)
{
    openEditor();
    // Edited before the new style is made. The edit goes to Title, and Second keeps its 100, as
    // the checks after the save show.
    field("valueFontScaleX")->setText(u"150"_qs);
    createStyle(u"Title"_qs);
    EXPECT_EQ(popStyle()->currentText(), u"Title");
    EXPECT_FALSE(field("textStyle")->isVisible());
    EXPECT_EQ(field("valueFontName")->text(), u"Arial"); // the values it was created with
    leaveWith("buttonSave");

    QString expected = secondValue;
    // The pair of 100s for the two scales occurs once in the value, so the replacement touches
    // nothing else.
    expected.replace(u",100,100,"_qs, u",150,100,"_qs);
    ASSERT_EQ(styles().size(), 3);
    EXPECT_EQ(styles()[1], (StyleEntry{u"Second"_qs, secondValue}));
    EXPECT_EQ(styles()[2], (StyleEntry{u"Title"_qs, expected}));
    EXPECT_EQ(document->ui()->popSytleAtt->count(), 3);
    EXPECT_TRUE(document->isEdited());
    // No line changed, so a new style marks the document as edited without giving the user
    // anything to undo.
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
}

TEST_F(StyleEditor, CancelLeavesNoTraceOfANewStyle)
{
    openScript();
    openEditor();
    createStyle(u"新样式"_qs);
    EXPECT_EQ(popStyle()->count(), 4);
    // The answer runs opposite to the name: it is true while the editor is open and after saving,
    // and turns false once the cancel button is used.
    EXPECT_TRUE(editor->wasCancelled());
    // The test looks at the editor after it has closed. A QPointer becomes null by itself if the
    // object is deleted, and no events are processed before the check.
    QPointer<EffectEditController> closing = editor;
    click("buttonCancel");
    EXPECT_FALSE(closing->wasCancelled());
    QCoreApplication::processEvents();

    EXPECT_EQ(styleNames(), (QStringList{u"Default"_qs, u"Second"_qs, u"Third"_qs}));
    EXPECT_EQ(document->ui()->popSytleAtt->count(), 3);
    EXPECT_FALSE(document->isEdited());
    // Searches the whole written file, so a trace in a Style row or in a Dialogue row would both
    // be found.
    for (const QString &row : savedRows())
        EXPECT_FALSE(row.contains(u"新样式")) << qPrintable(row);
}

TEST_F(StyleEditor, CancelUndoesRenamesDeletionsAndValueEdits)
{
    openScript();
    // A copy taken before the editor opens, compared with the document's list after the cancel.
    const StyleList before = styles();
    openEditor();
    // Second is used by two lines, so this covers a rename that would have changed lines had it
    // been saved.
    enterName("buttonRename", u"Sub"_qs);
    click("buttonCreate");
    field("valueFontName")->setText(u"Other"_qs);
    pick(2);
    click("buttonDel"); // Third: no line uses it
    EXPECT_EQ(popStyle()->count(), 2);
    leaveWith("buttonCancel");

    EXPECT_EQ(styles(), before);
    EXPECT_EQ(lineStyles(), (QStringList{u"Second"_qs, u"Default"_qs, u"Second"_qs}));
    EXPECT_FALSE(document->isEdited());
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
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
    // Clicked directly instead of through leaveWith(), because the editor is still examined after
    // closing.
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
    // No line of this new document uses Second, so it is deleted without a replacement question.
    click("buttonDel");
    EXPECT_EQ(popStyle()->count(), 1);
    EXPECT_EQ(popStyle()->currentText(), u"Default");
    EXPECT_FALSE(document->isEdited()); // not before the save

    // Default is the only style left, and the click has no effect: the count stays at 1.
    click("buttonDel");
    EXPECT_EQ(popStyle()->count(), 1);
    leaveWith("buttonSave");
    EXPECT_EQ(styles(), (StyleList{{u"Default"_qs, builtInDefaultStyleValue()}}));
    EXPECT_TRUE(document->isEdited());
}

TEST_F(StyleEditor, AfterADeleteTheNextStyleIsShownAndSavedAsItWas)
{
    changeStyles([](StyleList &styles) { styles.append({u"Third"_qs, thirdValue}); });
    openEditor();
    // Third moves from index 2 into the freed index 1 and is the one shown next.
    click("buttonDel"); // Second
    EXPECT_EQ(popStyle()->currentText(), u"Third");
    EXPECT_EQ(field("valueFontName")->text(), u"Georgia");
    EXPECT_EQ(editor->valuesOnScreen().toValueText(), thirdValue);
    leaveWith("buttonSave");
    EXPECT_EQ(styles(),
              (StyleList{{u"Default"_qs, builtInDefaultStyleValue()}, {u"Third"_qs, thirdValue}}));
}

TEST_F(StyleEditor, DeletingTheLastInTheListShowsTheOneBefore)
{
    changeStyles([](StyleList &styles) { styles.append({u"Third"_qs, thirdValue}); });
    openEditor();
    pick(2);
    // Nothing follows index 2, so the selection falls back to index 1.
    click("buttonDel");
    EXPECT_EQ(popStyle()->currentText(), u"Second");
    EXPECT_EQ(editor->valuesOnScreen().toValueText(), secondValue);
    leaveWith("buttonSave");
    // The values of the deleted style were on screen a moment before; they must not be written
    // into the style shown after it.
    EXPECT_EQ(styles()[1], (StyleEntry{u"Second"_qs, secondValue}));
}

TEST_F(StyleEditor, RenamesTheSelectedStyleAndKeepsItsValue)
{
    openEditor();
    // The rename keeps the style's place in the pop-up, which the index check below relies on.
    enterName("buttonRename", u"Sub"_qs);
    EXPECT_EQ(control<QLabel>("textStyleName")->text(), u"修改样式名");
    click("buttonCreate");
    EXPECT_EQ(popStyle()->itemText(1), u"Sub");
    EXPECT_EQ(popStyle()->currentIndex(), 1);
    leaveWith("buttonSave");
    EXPECT_EQ(styles()[1], (StyleEntry{u"Sub"_qs, secondValue}));
    EXPECT_TRUE(document->isEdited());
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0); // no line used it
}

TEST_F(StyleEditor, DeleteButtonCancelsNameEntryWithoutDeleting)
{
    openEditor();
    // While a name is being entered, buttonDel reads 取消 and only leaves the entry; the style
    // stays.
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
    // The cases run in this order on one editor. "Title" is created and stays selected, so the
    // last rename applies to it. Empty names, names with a comma and names already in the list are
    // refused; surrounding spaces are allowed and kept.
    const Case cases[] = {
        {"buttonCreate", u""_qs, false},       {"buttonCreate", u"a,b"_qs, false},
        {"buttonCreate", u","_qs, false},      {"buttonCreate", u"Title"_qs, true},
        {"buttonRename", u""_qs, false},       {"buttonRename", u"Sub,2"_qs, false},
        {"buttonCreate", u"Second"_qs, false}, {"buttonRename", u"Default"_qs, false},
        {"buttonRename", u" Sub "_qs, true},
    };
    openEditor();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " '" + c.name.toStdString() + "'");
        // Types one character too many and takes it back, so that even the empty name is reached
        // through an edit and the button's state is judged on the final text.
        enterName(c.operation, c.name + u'x');
        QTest::keyClick(field("textStyle"), Qt::Key_Backspace);
        EXPECT_EQ(button("buttonCreate")->isEnabled(), c.enabled);
        click("buttonCreate"); // ignored while disabled
        // An accepted name closes the entry, while a refused one leaves it open and has to be
        // cancelled so that the next case can start.
        EXPECT_EQ(field("textStyle")->isVisible(), !c.enabled);
        if (!c.enabled)
            click("buttonDel");
    }
    leaveWith("buttonSave");
    // Default, Second and the one accepted new style; the refused names added nothing.
    ASSERT_EQ(styles().size(), 3);
    EXPECT_EQ(styles()[2].key, u" Sub "); // the new style was selected when renamed
    for (const StyleEntry &style : styles())
        EXPECT_FALSE(style.key.contains(u','));
}

TEST_F(StyleEditor, SavingAStyleTitledWithEfaultStoresTheDefaultSetting)
{
    // The name is searched for "efault" with case respected: "MyDefault" and "default" contain it,
    // "DEFAULT" does not.
    const struct
    {
        QString name;
        bool stored;
    } cases[] = {{u"MyDefault"_qs, true}, {u"default"_qs, true}, {u"DEFAULT"_qs, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Clears the settings for each case; otherwise the value stored by the first would make
        // the last one look stored too.
        startDocument();
        openEditor();
        createStyle(c.name);
        leaveWith("buttonSave");
        const QString stored = UserSettings().value(UserSettings::defaultStyleKey).toString();
        EXPECT_EQ(stored == secondValue, c.stored);

        // A second document made now shows the effect: its Default style takes its value from the
        // stored setting.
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
    // 300 is above the largest alpha, so the slider stops at 255 and the saved colour gets FF,
    // although the field still shows 300.
    QTest::keyClicks(alpha, u"300"_qs);
    EXPECT_EQ(control<QSlider>("levelBorderAlpha")->value(), 255);
    EXPECT_EQ(alpha->text(), u"300"); // the field keeps what was typed
    leaveWith("buttonSave");
    // The slider's 200 is C8 in hexadecimal and replaces the alpha byte in front of the unchanged
    // colour.
    EXPECT_EQ(styles()[1].value.section(u',', 3, 3), u"&HC8FFFF00");
    EXPECT_EQ(styles()[1].value.section(u',', 5, 5), u"&HFF00FF00");
}

TEST_F(StyleEditor, ChosenFontFillsTheNameFieldAndBecomesTheUserFont)
{
    openEditor();
    const QFont chosen = QFontDatabase::font(u"DejaVu Sans"_qs, u"Bold"_qs, 14);
    // Hands the font straight to the editor, without going through the font dialog.
    editor->changeFont(chosen);
    EXPECT_EQ(field("valueFontName")->text(), FontNameTransformer::displayName(chosen));
    EXPECT_EQ(UserFont::load().family(), chosen.family());
    EXPECT_EQ(control<fontRenderView>("fontRender")->fontName(),
              FontNameTransformer::displayName(chosen));
}

// 字体… opens on the font the style on screen names, not on the last one chosen.
TEST_F(StyleEditor, FontDialogOpensOnTheStylesOwnFont)
{
    // Stores a font that differs in family and size from both cases, so a dialog that opened on
    // the stored font would fail the checks.
    UserFont::store(QFontDatabase::font(u"DejaVu Serif"_qs, u"Book"_qs, 9));
    openEditor();
    for (const auto &[name, family, face] :
         {std::tuple{u"DejaVu Sans"_qs, u"DejaVu Sans"_qs, u"Book"_qs},
          std::tuple{u"DejaVu Sans Bold"_qs, u"DejaVu Sans"_qs, u"Bold"_qs}}) {
        field("valueFontName")->setText(name);
        control<QComboBox>("valueFontSize")->setCurrentText(u"33"_qs);
        // Bold and italic are switched off so that the bold face in the second case can come only
        // from the name "DejaVu Sans Bold".
        control<QCheckBox>("valueFontBold")->setChecked(false);
        control<QCheckBox>("valueFontItalic")->setChecked(false);
        QTest::mouseClick(button("buttonFont"), Qt::LeftButton);
        // The click returns while the dialog is still open, so it can be found and examined here.
        auto *dialog = editor->findChild<QFontDialog *>();
        ASSERT_NE(dialog, nullptr);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(dialog->currentFont().family(), family);
        // QFontInfo describes the font that was really matched, so this checks the installed face
        // and not just the request.
        EXPECT_EQ(QFontInfo(dialog->currentFont()).styleName(), face);
        EXPECT_EQ(dialog->currentFont().pointSize(), 33);
        dialog->reject();
        // Processes the pending deletion at once, so that the next round does not find the
        // rejected dialog in place of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StyleEditor, PreviewFollowsTheNameFieldAndTheColourWells)
{
    openEditor();
    auto *preview = control<fontRenderView>("fontRender");
    EXPECT_EQ(preview->text(), u"测试样本");
    EXPECT_EQ(preview->fontName(), u"Arial");
    // Style colours are written blue, green, red: &H00FFFF00 has blue and green at 255 and red at
    // 0.
    EXPECT_EQ(preview->fillColor(), QColor(0, 255, 255));
    EXPECT_EQ(preview->strokeColor(), QColor(0, 255, 0));

    field("valueFontName")->setText(u"WenQuanYi Micro Hei"_qs);
    auto *border = control<ColourWell>("valueFontColorBorder");
    border->setColour(Qt::red);
    // Setting the colour alone is not a choice by the user, so the signal that announces one is
    // sent by hand.
    emit border->colourChanged(Qt::red);
    EXPECT_EQ(preview->fontName(), u"WenQuanYi Micro Hei");
    EXPECT_EQ(preview->strokeColor(), QColor(Qt::red));

    pick(0); // Default: white on black
    EXPECT_EQ(preview->fillColor(), QColor(Qt::white));
    EXPECT_EQ(preview->strokeColor(), QColor(Qt::black));
}

TEST_F(StyleEditor, PreviewDrawsEveryValueAPlayerShows)
{
    openEditor();
    auto *preview = control<fontRenderView>("fontRender");
    // Grabs the preview as it is drawn now. before is taken anew ahead of each change, so every
    // comparison shows the effect of that one value.
    const auto picture = [preview] { return preview->grab().toImage(); };
    const auto retype = [](QLineEdit *field, const QString &text) {
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    QImage before = picture();
    QTest::mouseClick(control<QCheckBox>("valueFontBold"), Qt::LeftButton);
    EXPECT_NE(picture(), before) << "bold";
    before = picture();
    retype(field("valueFontBorderWidth"), u"6"_qs);
    EXPECT_NE(picture(), before) << "outline width";
    before = picture();
    retype(field("valueFontScaleX"), u"160"_qs);
    EXPECT_NE(picture(), before) << "scale";
    before = picture();
    retype(field("valueFontRotation"), u"20"_qs);
    EXPECT_NE(picture(), before) << "angle";

    before = picture();
    retype(field("previewSample"), u"Hello"_qs);
    EXPECT_EQ(preview->text(), u"Hello");
    EXPECT_NE(picture(), before) << "the sample text";
    leaveWith("buttonCancel");
}

TEST_F(StyleEditor, WithoutStylesShowsTheBuiltInDefaultAndANewStyleTakesIt)
{
    changeStyles([](StyleList &styles) { styles.clear(); });
    openEditor();
    EXPECT_EQ(popStyle()->count(), 0);
    EXPECT_EQ(editor->valuesOnScreen().toValueText(), builtInDefaultStyleValue());
    // With no style to act on, deleting and renaming do nothing and the name field stays hidden.
    click("buttonDel");
    click("buttonRename");
    EXPECT_FALSE(field("textStyle")->isVisible());

    enterName("buttonCreate", u"x"_qs);
    click("buttonDel"); // cancels the entry even with no style to fall back on
    EXPECT_TRUE(popStyle()->isVisible());
    createStyle(u"Main"_qs);
    leaveWith("buttonSave");
    ASSERT_EQ(styles().size(), 1);
    // There was no style to copy from, so the new one takes the built-in values that were on
    // screen.
    EXPECT_EQ(styles()[0], (StyleEntry{u"Main"_qs, builtInDefaultStyleValue()}));
}

TEST_F(StyleEditor, SavingKeepsWhatNoControlOffers)
{
    openScript();
    openEditor(); // Second: an opaque box, Encoding 134, secondary alpha F0, Bold 1
    // Only the size goes from 24 to 30. The row expected below keeps the other fields as they were
    // in the file, including those the controls cannot express.
    QLineEdit *size = control<QComboBox>("valueFontSize")->lineEdit();
    size->selectAll();
    QTest::keyClicks(size, u"30"_qs);
    leaveWith("buttonSave");
    EXPECT_TRUE(savedRows().contains(u"Style: Second,SimHei,30,&H00FFFF00,&HF0000000,&H0000FF00,"
                                     u"&H80000000,1,0,0,0,100,100,0,0,3,2,1,8,10,10,10,134"_qs));
}

TEST_F(StyleEditor, OpaqueBoxIsWrittenAsBorderStyleThree)
{
    openScript();
    openEditor();
    EXPECT_EQ(control<QComboBox>("valueFontStyle")->currentText(), u"不透明底框"); // Second
    // Third has border style 1, and one step down in the list selects the opaque box, which is
    // written as 3.
    pick(2);
    QTest::keyClick(control<QComboBox>("valueFontStyle"), Qt::Key_Down);
    leaveWith("buttonSave");
    EXPECT_EQ(styles()[2].value.section(u',', 15, 15), u"3");
}

TEST_F(StyleEditor, ValuesEditedForOneStyleSurvivePickingAnother)
{
    openEditor();
    QLineEdit *name = field("valueFontName");
    name->selectAll();
    QTest::keyClicks(name, u"Georgia"_qs);
    pick(0);
    pick(1);
    EXPECT_EQ(name->text(), u"Georgia");
    // Leaves Second off screen before saving, so its edit can reach the document only from what
    // the editor remembered.
    pick(0);
    leaveWith("buttonSave");
    EXPECT_EQ(styles()[1].value.section(u',', 1, 1), u"Georgia");
}

TEST_F(StyleEditor, RenameRenamesTheLinesThatUseTheStyleAsOneUndoStep)
{
    openScript();
    openEditor();
    enterName("buttonRename", u"对白"_qs);
    click("buttonCreate");
    leaveWith("buttonSave");

    EXPECT_EQ(styleNames(), (QStringList{u"Default"_qs, u"对白"_qs, u"Third"_qs}));
    EXPECT_EQ(lineStyles(), (QStringList{u"对白"_qs, u"Default"_qs, u"对白"_qs}));
    QUndoStack *undo = document->subtitles()->undoStack();
    // The new name in the style list and in both lines is one command, so a single undo below
    // restores them together.
    ASSERT_EQ(undo->count(), 1);
    EXPECT_EQ(undo->text(0), u"重命名样式");
    const QStringList rows = savedRows();
    EXPECT_EQ(dialogueStyles(rows), (QStringList{u"对白"_qs, u"Default"_qs, u"对白"_qs}));
    EXPECT_TRUE(rows.contains(u"Style: 对白,SimHei,24,&H00FFFF00,&HF0000000,&H0000FF00,"
                              u"&H80000000,1,0,0,0,100,100,0,0,3,2,1,8,10,10,10,134"_qs));

    document->subtitles()->undo();
    EXPECT_EQ(styleNames(), (QStringList{u"Default"_qs, u"Second"_qs, u"Third"_qs}));
    EXPECT_EQ(lineStyles(), (QStringList{u"Second"_qs, u"Default"_qs, u"Second"_qs}));
    // The document's own pop-up has to follow the undo too, or it would offer a style name that no
    // longer exists.
    EXPECT_EQ(document->ui()->popSytleAtt->itemText(1), u"Second");
    document->subtitles()->redo();
    EXPECT_EQ(lineStyles(), (QStringList{u"对白"_qs, u"Default"_qs, u"对白"_qs}));
}

TEST_F(StyleEditor, RenameAndDeleteCarryTheResetsInTheLinesAlong)
{
    // A bilingual script: the English rows take Second through a reset.
    QString bilingual = script;
    // Puts a reset between two other tags, one alone in its braces, and one to Second2. The last
    // only begins with the renamed name, so it must stay: names are compared whole.
    bilingual.replace(u",,三"_qs, u",,三\\N{\\rSecond}three{\\rSecond2}"_qs)
        .replace(u",,二"_qs, u",,{\\fs20\\rSecond\\i1}二"_qs);
    openScript(bilingual);
    openEditor();
    enterName("buttonRename", u"英文字幕"_qs);
    click("buttonCreate");
    leaveWith("buttonSave");
    const QStringList rows = savedRows();
    EXPECT_EQ(dialogueStyles(rows), (QStringList{u"英文字幕"_qs, u"Default"_qs, u"英文字幕"_qs}));
    EXPECT_EQ(dialogueTexts(rows), (QStringList{u"一"_qs, u"{\\fs20\\r英文字幕\\i1}二"_qs,
                                                u"三\\N{\\r英文字幕}three{\\rSecond2}"_qs}));
    QUndoStack *undo = document->subtitles()->undoStack();
    ASSERT_EQ(undo->count(), 1);
    document->subtitles()->undo();
    EXPECT_EQ(document->subtitles()->line(1).SubtitleString(), u"{\\fs20\\rSecond\\i1}二");
    // Brings the rename back, so that the editor opened next finds 英文字幕 to delete.
    document->subtitles()->redo();

    openEditor(); // 英文字幕, deleted: its lines and resets take Default
    click("buttonDel");
    ASSERT_NE(replacementQuestion(), nullptr);
    QTest::mouseClick(replacementQuestion()->findChild<QPushButton *>(u"buttonReplace"_qs),
                      Qt::LeftButton);
    leaveWith("buttonSave");
    EXPECT_EQ(dialogueTexts(savedRows()), (QStringList{u"一"_qs, u"{\\fs20\\rDefault\\i1}二"_qs,
                                                       u"三\\N{\\rDefault}three{\\rSecond2}"_qs}));
}

TEST_F(StyleEditor, DeleteMovesTheLinesToDefaultUnlessAnotherIsChosen)
{
    openScript();
    openEditor(); // Second, which two lines use
    click("buttonDel");
    StyleReplacementDialog *question = replacementQuestion();
    ASSERT_NE(question, nullptr);
    auto *choice = question->findChild<QComboBox *>(u"replacementStyle"_qs);
    ASSERT_NE(choice, nullptr);
    // Three styles less the one being deleted leave two to choose from, with Default offered
    // first.
    EXPECT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->currentText(), u"Default");
    QTest::mouseClick(question->findChild<QPushButton *>(u"buttonReplace"_qs), Qt::LeftButton);
    EXPECT_EQ(popStyle()->count(), 2);
    leaveWith("buttonSave");

    EXPECT_EQ(styleNames(), (QStringList{u"Default"_qs, u"Third"_qs}));
    EXPECT_EQ(lineStyles(), (QStringList{u"Default"_qs, u"Default"_qs, u"Default"_qs}));
    QUndoStack *undo = document->subtitles()->undoStack();
    // Taking out the style and moving its two lines count as one step for the user.
    ASSERT_EQ(undo->count(), 1);
    EXPECT_EQ(undo->text(0), u"删除样式");
    EXPECT_EQ(dialogueStyles(savedRows()),
              (QStringList{u"Default"_qs, u"Default"_qs, u"Default"_qs}));

    openEditor(); // Default now
    // Second is gone, so Third now stands at index 1.
    pick(1);      // Third, which no line uses: deleted without a question
    click("buttonDel");
    EXPECT_EQ(replacementQuestion(), nullptr);
    EXPECT_EQ(popStyle()->count(), 1);
}

TEST_F(StyleEditor, DeleteTakesTheChosenStyleOrNothingWhenRefused)
{
    openScript();
    openEditor();
    click("buttonDel");
    ASSERT_NE(replacementQuestion(), nullptr);
    QTest::mouseClick(replacementQuestion()->findChild<QPushButton *>(u"buttonCancelReplace"_qs),
                      Qt::LeftButton);
    // Refusing closes the question and keeps the style selected, so the same deletion can be tried
    // again below.
    EXPECT_EQ(replacementQuestion(), nullptr);
    EXPECT_EQ(popStyle()->count(), 3);
    EXPECT_EQ(popStyle()->currentText(), u"Second");

    click("buttonDel");
    ASSERT_NE(replacementQuestion(), nullptr);
    // The choice starts at Default; one key down moves it to Third, the only other style on offer.
    QTest::keyClick(replacementQuestion()->findChild<QComboBox *>(u"replacementStyle"_qs),
                    Qt::Key_Down);
    QTest::mouseClick(replacementQuestion()->findChild<QPushButton *>(u"buttonReplace"_qs),
                      Qt::LeftButton);
    leaveWith("buttonSave");
    EXPECT_EQ(lineStyles(), (QStringList{u"Third"_qs, u"Default"_qs, u"Third"_qs}));
}

TEST(UserFontSetting, KeepsTheChosenFontAndOtherwiseGivesTheDefault)
{
    UserSettings().clear();
    EXPECT_EQ(UserFont::load(), QFont());

    const QFont chosen = QFontDatabase::font(u"DejaVu Serif"_qs, u"Italic"_qs, 17);
    UserFont::store(chosen);
    EXPECT_EQ(UserFont::load(), chosen);

    // A stored text that cannot be read as a font gives the default font, the same as when nothing
    // is stored.
    UserSettings().setValue(UserSettings::userFontKey, u"Sans,12,x"_qs); // too few fields
    EXPECT_EQ(UserFont::load(), QFont());
    // This test has no fixture to reset the settings, so it clears them itself before the next
    // test runs.
    UserSettings().clear();
}

// A view that has been given no font or colours must stay blank: every pixel is compared with the
// corner one, and the first that differs ends the test.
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
    // Gives the view its fill colour, outline colour and font name, in that order; the sample is
    // drawn from then on.
    view.setFontFillColor(Qt::white, Qt::black, u"WenQuanYi Micro Hei"_qs);
    const QImage image = view.grab().toImage();
    const QColor background = image.pixelColor(0, 0);
    // Start values for an empty picture. If nothing were drawn, top would stay at the height and
    // bottom at -1, and both checks below would fail.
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
    // With 100 rows numbered from 0 to 99, this allows at most 8 blank rows above the sample and,
    // with the check below, 7 beneath it.
    EXPECT_LE(top, 8);
    EXPECT_GE(bottom, 92);
}

// A name may carry its face, as in "DejaVu Sans Bold", which gives the family DejaVu Sans and the
// style Bold. A name that matches no installed font, or an empty one, gives the application's
// default family.
TEST(StylePreview, FontNamesResolveToInstalledFacesOrTheDefault)
{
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
        // Without merging, Qt does not borrow missing characters from other fonts, so the preview
        // shows what the named font itself can draw.
        EXPECT_TRUE(font.styleStrategy() & QFont::NoFontMerging);
    }
    EXPECT_EQ(fontRenderView::fontNamed(u"DejaVu Sans Bold"_qs).styleName(), u"Bold");
}

// Writes style-editor.png into the folder named by CUELINE_SCREENSHOT_DIR
// (scripts/screenshot-panels); skipped otherwise.
TEST_F(StyleEditor, Screenshot)
{
    // This local name hides the fixture's temporary folder, so the picture goes to the folder
    // given by the environment.
    const QString folder = qEnvironmentVariable("CUELINE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "CUELINE_SCREENSHOT_DIR is not set";
    changeStyles([](StyleList &styles) {
        // Replaces name and value of Second in place, so the pop-up's second entry is the one the
        // editor opens on.
        styles[1] = {u"标题"_qs, u",WenQuanYi Micro Hei,36,&H0000D7FF,&H00000000,&H00603000,"
                                 u"&H80000000,-1,0,0,0,100,100,0,0,1,2,1,2,20,20,20,0"_qs};
    });
    document->show();
    openEditor();
    // Gives the window 200 ms of running events to lay itself out and paint before it is grabbed.
    QTest::qWait(200);
    EXPECT_TRUE(editor->grab().save(QDir(folder).filePath(u"style-editor.png"_qs)));
}
