/*
 * Works the line effect panel on its own, with no document behind it. Each test gives a block of
 * override tags to a fresh panel, uses the real buttons, sliders, steppers and dialogs, and
 * compares the tag text the panel then shows; several also check what saveSubTextView() hands
 * back. The settings are emptied before each test, so a font picked in one can't change what
 * another starts from. A table covers the simple controls one case at a time, while steppers,
 * typed text, colours and fonts have tests of their own because their steps build on each other.
 */
#include "effectpanels/currenteffectcontroller.h"
#include "ui_CurrentEffectController.h"

#include "controls/colourwell.h"
#include "model/usersettings.h"
#include "stylevalues/fontnametransformer.h"
#include "stylevalues/userfont.h"
#include "support/popoverdriver.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QUndoStack>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Picks |colour| in the dialog that |well| opens when clicked, as the user does.
void pickColour(ColourWell *well, const QColor &colour)
{
    QTest::mouseClick(well, Qt::LeftButton);
    QColorDialog *dialog = well->colourDialog();
    // In a void helper this leaves only the helper, not the calling test, whose later checks still
    // run.
    ASSERT_TRUE(dialog);
    dialog->setCurrentColor(colour);
    dialog->accept();
    // Handles what closing the dialog left in the queue before the caller reads the panel.
    QCoreApplication::processEvents();
}

class LineEffectPanel : public testing::Test
{
protected:
    void SetUp() override { UserSettings().clear(); }

    // Each call replaces the panel before it, so a pointer or ui() reference from an earlier call
    // must not be used afterwards. The block is set before the panel is shown.
    CurrentEffectController *panelOn(const QString &block)
    {
        panel = std::make_unique<CurrentEffectController>();
        panel->initWithSubTextView(block);
        panel->show();
        return panel.get();
    }

    QString field() const { return panel->ui()->textEffectLine->text(); }

    std::unique_ptr<CurrentEffectController> panel;
};

// One row of the control table: the block the panel starts from, what is done to its controls, and
// the text expected afterwards. An empty field means that no tags are left, not even the braces.
struct ControlCase
{
    const char *name;
    QString block;
    // A std::function and not a plain function pointer, since the alignment cases capture the cell
    // helper.
    std::function<void(Ui::CurrentEffectController &)> use;
    QString field;
};

} // namespace

TEST_F(LineEffectPanel, StartsFromTheBlockAndItsColourTags)
{
    // Colour tags are written blue, green, red: 0000FF has only its last pair set and so is red,
    // and FF0000 is blue.
    panelOn(u"{\\1c&H0000FF&\\3c&HFF0000&}"_qs);
    EXPECT_EQ(field(), u"{\\1c&H0000FF&\\3c&HFF0000&}");
    EXPECT_EQ(panel->ui()->colorWell->colour(), QColor(Qt::red));
    EXPECT_EQ(panel->ui()->borderColorWell->colour(), QColor(Qt::blue));
    EXPECT_EQ(panel->ui()->shasowColor->colour(), QColor(Qt::white))
        << "no \\4c: the layout's colour";

    // Of 00FFFFFF the digits 00FFFF are used: blue 00, green FF, red FF, which makes yellow.
    panelOn(u"{\\1c&H00FFFFFF&}"_qs);
    EXPECT_EQ(panel->ui()->colorWell->colour(), QColor(Qt::yellow))
        << "eight digits: the first six count";

    for (const QString &empty : {QString(), u"{}"_qs}) {
        panelOn(empty);
        EXPECT_EQ(field(), QString());
        EXPECT_EQ(panel->saveSubTextView(), QString());
    }
    // These read the panel left by the last round of the loop, on "{}", so they are the values
    // shown when no tag sets them.
    EXPECT_EQ(panel->ui()->textBorderWidth->text(), u"1");
    EXPECT_EQ(panel->ui()->textShadowWidth->text(), u"1");
    EXPECT_EQ(panel->ui()->labeFont->text(), FontNameTransformer::displayName(UserFont::load()));
}

TEST_F(LineEffectPanel, EachControlWritesItsTag)
{
    using Ui = ::Ui::CurrentEffectController;
    // Clicks a cell of the alignment grid by the digit in its object name; the same digit appears
    // in the \an tag.
    const auto cell = [](Ui &ui, int digit) {
        QTest::mouseClick(
            ui.alignmentBox->findChild<QAbstractButton *>(u"alignCell%1"_qs.arg(digit)),
            Qt::LeftButton);
    };
    const ControlCase cases[] = {
        {"italic on", u"{}"_qs, [](Ui &ui) { QTest::mouseClick(ui.buttonItalic, Qt::LeftButton); },
         u"{\\i1}"_qs},
        {"italic on and off", u"{\\b1}"_qs,
         [](Ui &ui) {
             QTest::mouseClick(ui.buttonItalic, Qt::LeftButton);
             // Switching back removes the tag instead of writing \i0, and the \b1 that was there
             // before is left.
             QTest::mouseClick(ui.buttonItalic, Qt::LeftButton);
         },
         u"{\\b1}"_qs},
        {"bold off writes \\b0", u"{}"_qs,
         [](Ui &ui) { QTest::mouseClick(ui.buttonBold, Qt::LeftButton); }, u"{\\b0}"_qs},
        {"bold back on empties the block", u"{}"_qs,
         [](Ui &ui) {
             // Bold counts as on when the block says nothing, so the first click has to write \b0.
             // The second returns to that state, and with its only tag gone the block becomes an
             // empty string.
             QTest::mouseClick(ui.buttonBold, Qt::LeftButton);
             QTest::mouseClick(ui.buttonBold, Qt::LeftButton);
         },
         QString()},
        {"underline, strike-out, soft", u"{}"_qs,
         [](Ui &ui) {
             // The tags come out in the order of the clicks, each added at the end of the block.
             QTest::mouseClick(ui.buttonUnderline, Qt::LeftButton);
             QTest::mouseClick(ui.buttonStrickout, Qt::LeftButton);
             QTest::mouseClick(ui.buttonSoft, Qt::LeftButton);
         },
         u"{\\u1\\s1\\be1}"_qs},
        {"size replaces in place", u"{\\fs20\\an8}"_qs,
         [](Ui &ui) {
             ui.popupFontSize->setCurrentText(u"36"_qs);
             // QComboBox emits activated only when the user chooses an entry, not on
             // setCurrentText(), so the test sends the signal itself.
             emit ui.popupFontSize->activated(ui.popupFontSize->currentIndex());
         },
         u"{\\fs36\\an8}"_qs},
        {"top left", u"{}"_qs, [cell](Ui &ui) { cell(ui, 7); }, u"{\\an7}"_qs},
        {"right replaces the digit", u"{\\an7}"_qs, [cell](Ui &ui) { cell(ui, 6); }, u"{\\an6}"_qs},
        {"bottom centre removes", u"{\\an8}"_qs, [cell](Ui &ui) { cell(ui, 2); }, QString()},
        // Without \pos the other coordinate is the one shown: where a bottom centre
        // line stands in the 384 by 288 play area.
        {"position x", u"{}"_qs, [](Ui &ui) { ui.posX->setValue(100); }, u"{\\pos(100,288)}"_qs},
        {"position y keeps x", u"{\\pos(100,50)}"_qs, [](Ui &ui) { ui.posY->setValue(200); },
         u"{\\pos(100,200)}"_qs},
        {"rotations", u"{}"_qs,
         [](Ui &ui) {
             // Moving a slider from code emits valueChanged just as dragging does, so no mouse is
             // needed here.
             ui.circleX->setValue(10);
             ui.circleY->setValue(20);
             ui.circleZ->setValue(-30);
         },
         u"{\\frx10\\fry20\\frz-30}"_qs},
        {"clear", u"{\\b1\\i1}"_qs,
         [](Ui &ui) { QTest::mouseClick(ui.buttonClear, Qt::LeftButton); }, QString()},
    };
    for (const ControlCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case, so no tag or button state carries over from the case before.
        c.use(*panelOn(c.block)->ui());
        EXPECT_EQ(field(), c.field);
        EXPECT_EQ(panel->saveSubTextView(), c.field);
    }
}

TEST_F(LineEffectPanel, SlidersEchoTheirValues)
{
    Ui::CurrentEffectController &ui = *panelOn(QString())->ui();
    ui.posX->setValue(321);
    ui.circleZ->setValue(-45);
    EXPECT_EQ(ui.textPosX->text(), u"321");
    EXPECT_EQ(ui.textCircleZ->text(), u"-45");
    // This slider was not moved: its label must show the starting value too, not only later
    // changes.
    EXPECT_EQ(ui.textPosY->text(), QString::number(ui.posY->value()));
}

TEST_F(LineEffectPanel, WidthSteppersAddTheirStepAndGoBackToZero)
{
    // The border width starts from the block's, the shadow's from the layout's 1.
    Ui::CurrentEffectController &ui = *panelOn(u"{\\bord4}"_qs)->ui();
    EXPECT_EQ(ui.textBorderWidth->text(), u"4");
    // The stepper holds a change and not the width: its 0.5 is added to the 4 of the block, and it
    // then returns to 0, ready for the next step either way.
    ui.stepperBorderWidth->stepUp();
    EXPECT_EQ(ui.stepperBorderWidth->value(), 0.0);
    EXPECT_EQ(ui.textBorderWidth->text(), u"4.5");
    EXPECT_EQ(field(), u"{\\bord4.5}");
    // Five steps of 0.5 down from 4.5 give 2, written without a decimal part.
    ui.stepperBorderWidth->stepDown();
    ui.stepperBorderWidth->stepDown();
    ui.stepperBorderWidth->stepDown();
    ui.stepperBorderWidth->stepDown();
    ui.stepperBorderWidth->stepDown();
    EXPECT_EQ(field(), u"{\\bord2}");

    // Two steps take the shadow from 1 to 0. The tag is written as \shad0 and not left out,
    // because without it the width would be the layout's 1 again.
    ui.stepperShadowWidth->stepDown();
    ui.stepperShadowWidth->stepDown();
    EXPECT_EQ(ui.textShadowWidth->text(), u"0");
    EXPECT_EQ(field(), u"{\\bord2\\shad0}");
    // The step below 0 must not be remembered: were the width kept as -0.5, the next step up would
    // give 0 and not 0.5.
    ui.stepperShadowWidth->stepDown();
    EXPECT_EQ(ui.textShadowWidth->text(), u"0") << "a width never goes below 0";
    EXPECT_EQ(ui.stepperShadowWidth->value(), 0.0);
    EXPECT_EQ(field(), u"{\\bord2\\shad0}");
    ui.stepperShadowWidth->stepUp();
    EXPECT_EQ(ui.textShadowWidth->text(), u"0.5") << "from 0 the stepper goes up again";
    EXPECT_EQ(field(), u"{\\bord2\\shad0.5}");
}

TEST_F(LineEffectPanel, TypedWidthIsWhereTheStepperGoesOn)
{
    Ui::CurrentEffectController &ui = *panelOn(QString())->ui();
    // With the old number selected, the typed one replaces it; Return then commits it.
    ui.textBorderWidth->selectAll();
    QTest::keyClicks(ui.textBorderWidth, u"3"_qs);
    QTest::keyClick(ui.textBorderWidth, Qt::Key_Return);
    // The typed number must reach the panel's own width and not just the field, since the stepper
    // adds to that: 3 + 0.5 = 3.5.
    EXPECT_EQ(panel->boderWidth(), 3.0);
    ui.stepperBorderWidth->stepUp();
    EXPECT_EQ(field(), u"{\\bord3.5}");

    ui.textShadowWidth->selectAll();
    QTest::keyClicks(ui.textShadowWidth, u"wide"_qs);
    QTest::keyClick(ui.textShadowWidth, Qt::Key_Return);
    EXPECT_EQ(ui.textShadowWidth->text(), u"1") << "what is not a number is taken back";
}

TEST_F(LineEffectPanel, ColourWellsWriteTheColourPicked)
{
    Ui::CurrentEffectController &ui = *panelOn(u"{\\1c&H0000FF&}"_qs)->ui();
    pickColour(ui.colorWell, Qt::white);
    EXPECT_EQ(field(), u"{\\1c&HFFFFFF&}");
    // Red 0, green 128, blue 255 is written backwards as FF, 80, 00.
    pickColour(ui.borderColorWell, QColor(0, 128, 255));
    // With no \4c in the block this well already shows white, so the pick changes no colour, yet
    // it must still be written.
    pickColour(ui.shasowColor, Qt::white);
    EXPECT_EQ(field(), u"{\\1c&HFFFFFF&\\3c&HFF8000&\\4c&HFFFFFF&}")
        << "a pick of the colour the well already shows still writes the tag";
}

TEST_F(LineEffectPanel, FontPickedBecomesTheTagAndTheSharedUserFont)
{
    Ui::CurrentEffectController &ui = *panelOn(u"{\\b1}"_qs)->ui();
    QStringList families = QFontDatabase::families();
    families.removeIf(
        [](const QString &family) { return family.contains(u'['); }); // foundry variants
    ASSERT_FALSE(families.isEmpty());
    // Two picks, so that the second has an \fn tag to replace. With a single family installed both
    // picks are the same font.
    for (const QString &family : {families.first(), families.last()}) {
        QTest::mouseClick(ui.buttonFont, Qt::LeftButton);
        auto *dialog = panel->findChild<QFontDialog *>();
        ASSERT_TRUE(dialog);
        dialog->setCurrentFont(QFont(family, 24));
        dialog->accept();
        // Carries out pending deleteLater() calls, so that the next round's findChild() can't
        // return the dialog just closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString name = ui.labeFont->text();
        // Only the start is compared, since the label may say more than the family.
        EXPECT_TRUE(name.startsWith(family)) << name.toStdString();
        EXPECT_EQ(UserFont::load().family(), family);
        EXPECT_EQ(field(), u"{\\b1\\fn%1}"_qs.arg(name)) << "a second pick replaces the first";
    }
}

TEST_F(LineEffectPanel, ABlockTypedByHandIsHandedBackAndBuiltOn)
{
    Ui::CurrentEffectController &ui = *panelOn(u"{\\b1}"_qs)->ui();
    ui.textEffectLine->selectAll();
    QTest::keyClicks(ui.textEffectLine, u" {\\blur2} "_qs);
    // The spaces typed around the block are trimmed. The typed block replaces \b1 altogether, so
    // the italic click below adds to \blur2 alone.
    EXPECT_EQ(panel->saveSubTextView(), u"{\\blur2}");
    QTest::mouseClick(ui.buttonItalic, Qt::LeftButton);
    EXPECT_EQ(field(), u"{\\blur2\\i1}");

    ui.textEffectLine->selectAll();
    QTest::keyClicks(ui.textEffectLine, u"\\an5"_qs);
    EXPECT_EQ(panel->saveSubTextView(), u"\\an5")
        << "text that is no block is handed back as typed";
    QTest::mouseClick(ui.buttonUnderline, Qt::LeftButton);
    EXPECT_EQ(field(), u"{\\blur2\\i1\\u1}") << "and the controls go on from the last whole block";
}
