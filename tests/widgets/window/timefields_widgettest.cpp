/*
 * Checks how two line edits hold the 00:00:00,000 form under typing, deletion, paste and
 * program-set text, and when they report an edit. The fixture shows both fields and an ordinary
 * neighbour in one active window. The tests put text and cursor in place, send key events, then
 * compare the text, the cursor, a signal count or the values a delegate received. A table of
 * typing cases runs against both fields; paste and the timeEntered signal are tested on one field,
 * the delegate on the other.
 */
#include "window/testextfield.h"
#include "window/textfiledtotime.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One key stroke: typed text, or a key with modifiers.
struct Stroke
{
    QString text;
    // Key_unknown marks the stroke as text to type; with any other key, send() ignores the text.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Stroke typed(const QString &text)
{
    return {text};
}

Stroke key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {QString(), key, modifiers};
}

void send(QWidget *field, const std::vector<Stroke> &strokes)
{
    for (const Stroke &stroke : strokes) {
        // keyClicks sends one key event per character, so typing "12" passes through the field's
        // handling twice.
        if (stroke.key == Qt::Key_unknown)
            QTest::keyClicks(field, stroke.text);
        else
            QTest::keyClick(field, stroke.key, stroke.modifiers);
    }
}

// Stands in for the receiver of the start field's text: it logs each value in order, and a test
// switches the flag by setting capturing.
struct Delegate : TesTextField::Delegate
{
    void setSelectTableViewValue(const QString &value) override { received.append(value); }
    bool timeCaptureFlag() const override { return capturing; }
    QStringList received;
    bool capturing = false;
};

// A window holding the two kinds of field and a neighbour to move the focus to.
class TimeFields : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        // Adding the widgets to the window's layout makes the window their parent, so it deletes
        // them and the raw pointers below own nothing.
        layout->addWidget(plain = new textFiledToTime);
        layout->addWidget(start = new TesTextField);
        layout->addWidget(neighbour = new QLineEdit);
        start->setDelegate(&delegate);
        window.show();
        window.activateWindow();
        // Focus changes take effect only in an active window, and the tests depend on them; a
        // failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void startAt(QLineEdit *field, const QString &text, int cursor)
    {
        field->setFocus();
        field->setText(text);
        // The cursor has to be set last, because setText moves it to the end of the text.
        field->setCursorPosition(cursor);
    }

    QWidget window;
    textFiledToTime *plain = nullptr;
    TesTextField *start = nullptr;
    QLineEdit *neighbour = nullptr;
    Delegate delegate;
};

// One row of the table: text and cursor go to startAt(), strokes to send(), and the last two
// members are compared with the result.
struct EntryCase
{
    const char *name;
    QString text;
    int cursor;
    std::vector<Stroke> strokes;
    QString expectedText;
    int expectedCursor;
};

// Both times have twelve characters: colons at positions 2 and 5, the comma at 8, and cursor 12 is
// behind the last digit.
const QString zero = QStringLiteral("00:00:00,000");
const QString sample = QStringLiteral("12:34:56,789");

// Digits overwrite and deletions leave 0, so the length stays at twelve. Typing 1234567890 fills
// the nine digit places and the tenth digit is dropped at the end. With the cursor at 5, two
// Shift+Left strokes select 34; typing 09 then gives 12:09:56,789, and the cursor steps over the
// colon to 6.
const EntryCase entryCases[] = {
    {"digit overwrites the first hour digit", zero, 0, {typed(u"1"_qs)}, u"10:00:00,000"_qs, 1},
    {"completed hours step over the colon", zero, 0, {typed(u"12"_qs)}, u"12:00:00,000"_qs, 3},
    {"digit before the first colon is dropped", zero, 2, {typed(u"7"_qs)}, zero, 3},
    {"digit before the comma is dropped", zero, 8, {typed(u"7"_qs)}, zero, 9},
    {"digit after the last digit is dropped", zero, 12, {typed(u"7"_qs)}, zero, 12},
    {"a whole time typed from the start", zero, 0, {typed(u"1234567890"_qs)}, sample, 12},
    {"backspace over a colon restores it", sample, 3, {key(Qt::Key_Backspace)}, sample, 2},
    {"backspace over a digit makes it 0",
     sample,
     2,
     {key(Qt::Key_Backspace)},
     u"10:34:56,789"_qs,
     1},
    {"backspace over the comma restores it", sample, 9, {key(Qt::Key_Backspace)}, sample, 8},
    {"backspace over the last digit", sample, 12, {key(Qt::Key_Backspace)}, u"12:34:56,780"_qs, 11},
    {"delete over a colon restores it", sample, 5, {key(Qt::Key_Delete)}, sample, 5},
    {"delete over the first digit makes it 0",
     sample,
     0,
     {key(Qt::Key_Delete)},
     u"02:34:56,789"_qs,
     0},
    {"a letter after a digit is refused", sample, 1, {typed(u"a"_qs)}, sample, 1},
    {"a letter at the start is refused", sample, 0, {typed(u"a"_qs)}, sample, 0},
    {"a digit into an empty field is kept", QString(), 0, {typed(u"5"_qs)}, u"50:00:00,000"_qs, 1},
    {"typing over a selected digit replaces it",
     sample,
     0,
     {key(Qt::Key_Right, Qt::ShiftModifier), typed(u"5"_qs)},
     u"52:34:56,789"_qs,
     1},
    {"typing over two selected digits from their end",
     sample,
     5,
     {key(Qt::Key_Left, Qt::ShiftModifier), key(Qt::Key_Left, Qt::ShiftModifier), typed(u"09"_qs)},
     u"12:09:56,789"_qs,
     6},
    {"deleting selected digits makes them 0",
     sample,
     9,
     {key(Qt::Key_End, Qt::ShiftModifier), key(Qt::Key_Delete)},
     u"12:34:56,000"_qs,
     9},
    {"typing over everything keeps the digit",
     sample,
     4,
     {key(Qt::Key_A, Qt::ControlModifier), typed(u"5"_qs)},
     u"50:00:00,000"_qs,
     1},
};

} // namespace

TEST_F(TimeFields, KeepTheTimeFormWhileTheUserTypes)
{
    // The casts give both pointers one type, which the braced list needs. The checks do not stop
    // the loop, so one failing case leaves the others running, and startAt() gives each a fresh
    // text and cursor.
    for (QLineEdit *field : {static_cast<QLineEdit *>(plain), static_cast<QLineEdit *>(start)}) {
        for (const EntryCase &entry : entryCases) {
            SCOPED_TRACE(std::string(entry.name) + " in " + field->metaObject()->className());
            startAt(field, entry.text, entry.cursor);
            send(field, entry.strokes);
            EXPECT_EQ(field->text(), entry.expectedText);
            EXPECT_EQ(field->cursorPosition(), entry.expectedCursor);
        }
    }
}

TEST_F(TimeFields, PastedDigitsTakeOneCharacterAndTheNextDeletionResets)
{
    startAt(plain, zero, 0);
    QApplication::clipboard()->setText(u"12"_qs);
    QTest::keyClick(plain, Qt::Key_V, Qt::ControlModifier);
    // The pasted 12 displaces only the first 0, so 12 followed by 0:00:00,000 makes thirteen
    // characters. The Backspace below then brings back the whole zero time instead of changing one
    // digit.
    EXPECT_EQ(plain->text(), u"120:00:00,000");
    EXPECT_EQ(plain->cursorPosition(), 3);
    QTest::keyClick(plain, Qt::Key_Backspace);
    EXPECT_EQ(plain->text(), zero);

    startAt(plain, sample, 3);
    // A paste containing a letter is refused as a whole: the 4 is not taken either, and the cursor
    // stays put.
    QApplication::clipboard()->setText(u"4x"_qs);
    QTest::keyClick(plain, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plain->text(), sample);
    EXPECT_EQ(plain->cursorPosition(), 3);
}

TEST_F(TimeFields, ProgramSetTextIsShownAsItIs)
{
    // Text set by code is not padded to the full form, unlike a digit typed into an empty field.
    plain->setText(u"12:34"_qs);
    EXPECT_EQ(plain->text(), u"12:34");
}

TEST_F(TimeFields, ActionFollowsAnEditEndedByReturnOrLeavingTheField)
{
    QSignalSpy entered(plain, &textFiledToTime::timeEntered);
    startAt(plain, zero, 0);
    // Return and the loss of focus both report an edit, but only if something was changed since
    // the last report.
    QTest::keyClick(plain, Qt::Key_Return);
    neighbour->setFocus();
    EXPECT_EQ(entered.count(), 0) << "focus and Return without an edit";

    plain->setFocus();
    QTest::keyClicks(plain, u"1"_qs);
    QTest::keyClick(plain, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
    neighbour->setFocus();
    EXPECT_EQ(entered.count(), 1) << "the edit already ended with Return";

    plain->setFocus();
    // A deletion counts as an edit too; leaving the field ends this one, taking the running count
    // from 1 to 2.
    QTest::keyClick(plain, Qt::Key_Backspace);
    neighbour->setFocus();
    EXPECT_EQ(entered.count(), 2);
}

TEST_F(TimeFields, TextReplacedByTheProgramEndsTheEditWithoutAction)
{
    QSignalSpy entered(plain, &textFiledToTime::timeEntered);
    startAt(plain, zero, 0);
    QTest::keyClicks(plain, u"1"_qs);
    // Replacing the text discards the pending edit, so the focus change below has nothing to
    // report.
    plain->setText(sample); // the window showing new times of the line
    neighbour->setFocus();
    EXPECT_EQ(entered.count(), 0);
    EXPECT_EQ(plain->text(), sample);
}

TEST_F(TimeFields, StartFieldHandsThePreEditTextOncePerEditWhileTheFlagIsSet)
{
    startAt(start, sample, 0);
    QTest::keyClicks(start, u"3"_qs);
    EXPECT_TRUE(delegate.received.isEmpty()) << "flag clear";
    // Ends the edit begun while the flag was clear, so the next typing counts as a new one.
    QTest::keyClick(start, Qt::Key_Return);

    delegate.capturing = true;
    startAt(start, sample, 0);
    QTest::keyClicks(start, u"34"_qs);
    // Two digits form one edit, so the delegate gets one value: the text before the 3, not the
    // state between the digits.
    EXPECT_EQ(delegate.received, QStringList{sample});
    QTest::keyClick(start, Qt::Key_Return);
    QTest::keyClicks(start, u"5"_qs);
    // Return closed the previous edit, so typing 5 hands over the text that edit left behind,
    // 34:34:56,789.
    EXPECT_EQ(delegate.received, (QStringList{sample, u"34:34:56,789"_qs}));

    plain->setFocus();
    QTest::keyClicks(plain, u"5"_qs);
    EXPECT_EQ(delegate.received.size(), 2) << "only the start field reports";
}

TEST_F(TimeFields, StartFieldWithoutDelegateStillFormats)
{
    // The flag is set but the field has no delegate to ask, and the digit must still overwrite the
    // first 0.
    delegate.capturing = true;
    start->setDelegate(nullptr);
    startAt(start, zero, 0);
    QTest::keyClicks(start, u"1"_qs);
    EXPECT_EQ(start->text(), u"10:00:00,000");
}
