// The 时间轴 menu used as a user would: the menu, its dialogs, the typed values;
// what lands in the lines, and one undo step per action.
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/menuclicks.h"
#include "widgets/app/modaldialog.h"

#include "model/usersettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// One key per character, CJK too.
void typeKeys(QWidget *widget, const QString &text)
{
    // QTest::keyClicks narrows each character to Latin-1 and would lose a name such as 综艺. Sending
    // the text with the event keeps it, one event per UTF-16 unit.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Lines one and two are 200 ms apart, less than a 300 ms lead, so post-processing has a neighbour
// to stop at. Line four sits at ten minutes, where a tiny difference in a rate grows to a whole
// millisecond.
const QList<LineTimes> fourLines = {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"one"_qs},
                                    {u"00:00:02,200"_qs, u"00:00:03,000"_qs, u"two"_qs},
                                    {u"00:00:05,000"_qs, u"00:00:05,400"_qs, u"three"_qs},
                                    {u"00:10:00,000"_qs, u"00:10:02,000"_qs, u"four"_qs}};

void typeInto(QWidget *widget, const QString &text)
{
    ASSERT_NE(widget, nullptr);
    // A line edit may come prefilled; selecting its text first makes the typed value replace it
    // instead of adding to it.
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        field->selectAll();
    QTest::keyClicks(widget, text);
}

void pressOk(QWidget *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // A click on a disabled button does nothing and would leave the dialog open, so a refused
    // input is reported here first.
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Answers a QInputDialog by typing |text| into it and pressing Return.
std::function<void(QWidget *)> typedAnswer(const QString &text)
{
    return [text](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        auto *field = dialog->findChild<QLineEdit *>();
        field->selectAll();
        typeKeys(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

class TimingActionsWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // The typed frame rate and the saved presets outlast a dialog. A rate kept from another
        // test would skip the rate question that the shift test answers.
        UserSettings().clear();
        document = showDocumentWith(linesWith(fourLines));
    }

    // Set the handlers with answerNextModal before calling this: the dialogs open and are answered
    // during the call, and the tests read the lines right after it.
    void choose(const QString &item)
    {
        auto *menu = document->findChild<QMenu *>(u"menuTiming"_qs);
        ASSERT_NE(menu, nullptr);
        chooseFromMenuBar(document->menuBar(), menu, item);
    }

    QUndoStack &undo() const { return *document->subtitles()->undoStack(); }
    QString status() const { return document->statusBar()->currentMessage(); }

    std::unique_ptr<Document> document;
};

} // namespace

TEST_F(TimingActionsWindow, ShiftsTheScopeByFramesOfTheTypedRate)
{
    // With only the second line clicked, the shift covers that line and those after it; line one
    // keeps its times.
    clickRow(*document, 1);
    // No video is open: the rate is asked for first, then the number of frames.
    answerNextModal([](QWidget *modal) {
        // The handler for the frame count is set before the rate is answered, because Return
        // closes this dialog and the next one follows.
        answerNextModal(typedAnswer(u"3"_qs));
        typedAnswer(u"25"_qs)(modal);
    });
    choose(u"推后 N 帧…"_qs);
    // Three frames at 25 fps are 3 × 40 = 120 ms, so 2,200 becomes 2,320. Starts and ends move
    // alike, and durations hold.
    EXPECT_EQ(timesOf(*document),
              (QList<LineTimes>{{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"one"_qs},
                                {u"00:00:02,320"_qs, u"00:00:03,120"_qs, u"two"_qs},
                                {u"00:00:05,120"_qs, u"00:00:05,520"_qs, u"three"_qs},
                                {u"00:10:00,120"_qs, u"00:10:02,120"_qs, u"four"_qs}}));
    ASSERT_EQ(undo().count(), 1);
    EXPECT_EQ(undo().undoText(), u"推后 3 帧"_qs);

    // The typed rate is kept: the second shift asks only for the frames.
    answerNextModal(typedAnswer(u"3"_qs));
    choose(u"提前 N 帧…"_qs);
    EXPECT_EQ(timesOf(*document), fourLines);
    EXPECT_EQ(undo().undoText(), u"提前 3 帧"_qs);
    undo().undo();
    undo().undo();
    EXPECT_EQ(timesOf(*document), fourLines);
}

TEST_F(TimingActionsWindow, AlignsToFramesOfTheTypedRate)
{
    // A frame lasts 40 ms at 25 fps: 1,019 is 25.475 frames and goes to 25 (1,000), 2,021 is
    // 50.525 and goes to 51 (2,040). Line b already lies on whole frames, 75 and 100, so one
    // changed line is reported.
    document->subtitles()->setArray(linesWith({{u"00:00:01,019"_qs, u"00:00:02,021"_qs, u"a"_qs},
                                               {u"00:00:03,000"_qs, u"00:00:04,000"_qs, u"b"_qs}}));
    clickRow(*document, 0);
    answerNextModal(typedAnswer(u"25"_qs));
    choose(u"对齐到帧"_qs);
    EXPECT_EQ(timesOf(*document).first(),
              (LineTimes{u"00:00:01,000"_qs, u"00:00:02,040"_qs, u"a"_qs}));
    EXPECT_EQ(undo().undoText(), u"对齐到帧"_qs);
    EXPECT_TRUE(status().contains(u"改动了 1 条字幕"_qs)) << status().toStdString();
}

TEST_F(TimingActionsWindow, ConvertsTheFrameRateOfEveryLine)
{
    answerNextModal([](QWidget *dialog) {
        typeInto(dialog->findChild<QComboBox *>(u"rateFromBox"_qs)->lineEdit(), u"25"_qs);
        typeInto(dialog->findChild<QComboBox *>(u"rateToBox"_qs)->lineEdit(), u"23.976"_qs);
        pressOk(dialog);
    });
    choose(u"帧率转换…"_qs);
    // The result needs 23.976 to be taken as 24000/1001: 600,000 × 25 × 1001 / 24000 = 625,625 ms
    // exactly, while dividing by plain 23.976 would round to 625,626. Line one is too early to
    // tell them apart: 1,042.7 rounds to 1,043 either way.
    EXPECT_EQ(timesOf(*document).last(),
              (LineTimes{u"00:10:25,625"_qs, u"00:10:27,710"_qs, u"four"_qs}));
    EXPECT_EQ(timesOf(*document).first(),
              (LineTimes{u"00:00:01,043"_qs, u"00:00:02,085"_qs, u"one"_qs}));
    ASSERT_EQ(undo().count(), 1);
    EXPECT_EQ(undo().undoText(), u"帧率转换"_qs);
    undo().undo();
    EXPECT_EQ(timesOf(*document), fourLines);
}

TEST_F(TimingActionsWindow, SyncsThroughTheTwoLinesGiven)
{
    // The first and the last lines are offered; the user gives their right starts.
    answerNextModal([](QWidget *dialog) {
        typeInto(dialog->findChild<QLineEdit *>(u"syncTimeA"_qs), u"00:00:02,000"_qs);
        typeInto(dialog->findChild<QLineEdit *>(u"syncTimeB"_qs), u"00:20:00,000"_qs);
        pressOk(dialog);
    });
    choose(u"两点同步…"_qs);
    // From (1 s → 2 s) and (600 s → 1200 s): t' = 2 + (t - 1) × 1198 / 599 = 2t.
    EXPECT_EQ(timesOf(*document),
              (QList<LineTimes>{{u"00:00:02,000"_qs, u"00:00:04,000"_qs, u"one"_qs},
                                {u"00:00:04,400"_qs, u"00:00:06,000"_qs, u"two"_qs},
                                {u"00:00:10,000"_qs, u"00:00:10,800"_qs, u"three"_qs},
                                {u"00:20:00,000"_qs, u"00:20:04,000"_qs, u"four"_qs}}));
    ASSERT_EQ(undo().count(), 1);
    EXPECT_EQ(undo().undoText(), u"两点同步"_qs);
}

TEST_F(TimingActionsWindow, SyncRefusesPointsInReverseOrder)
{
    answerNextModal([](QWidget *dialog) {
        // Line one is sent to 1,800 s and line four to 1,200 s, which would run time backwards.
        // The dialog has to say so and keep OK disabled, which leaves Escape as the way out.
        typeInto(dialog->findChild<QLineEdit *>(u"syncTimeA"_qs), u"00:30:00,000"_qs);
        typeInto(dialog->findChild<QLineEdit *>(u"syncTimeB"_qs), u"00:20:00,000"_qs);
        auto *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(dialog->findChild<QLabel *>(u"syncProblem"_qs)->text().isEmpty());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    choose(u"两点同步…"_qs);
    EXPECT_EQ(timesOf(*document), fourLines);
    EXPECT_EQ(undo().count(), 0);
}

TEST_F(TimingActionsWindow, PostProcessorPreviewsThenAppliesAsOneStep)
{
    QString preview;
    // The preview is read while the dialog is still open and checked after it closes. Capturing
    // the local by reference works because the handler runs within choose().
    answerNextModal([&preview](QWidget *dialog) {
        // Only lead-in and lead-out, from the default set.
        for (const char *name : {"linkCheck", "snapCheck", "minDurationCheck"}) {
            auto *box = dialog->findChild<QCheckBox *>(QString::fromLatin1(name));
            // A click toggles, so a box that is already clear must be left alone. The point near
            // the left edge hits the check mark; the centre of a stretched box can lie outside the
            // area that reacts.
            if (box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        }
        auto *leadIn = dialog->findChild<QSpinBox *>(u"leadInSpin"_qs);
        leadIn->selectAll();
        QTest::keyClicks(leadIn, u"300"_qs);
        preview = dialog->findChild<QLabel *>(u"previewLabel"_qs)->text();
        pressOk(dialog);
    });
    choose(u"时间轴后处理…"_qs);
    // Lead-in 300 stops at the previous line's end; lead-out 300 at the next start.
    EXPECT_EQ(timesOf(*document),
              (QList<LineTimes>{{u"00:00:00,700"_qs, u"00:00:02,000"_qs, u"one"_qs},
                                {u"00:00:02,000"_qs, u"00:00:03,300"_qs, u"two"_qs},
                                {u"00:00:04,700"_qs, u"00:00:05,700"_qs, u"three"_qs},
                                {u"00:09:59,700"_qs, u"00:10:02,300"_qs, u"four"_qs}}));
    EXPECT_TRUE(preview.contains(u"起始提前 4 条"_qs)) << preview.toStdString();
    EXPECT_TRUE(preview.contains(u"结束延后 3 条"_qs)) << preview.toStdString();
    ASSERT_EQ(undo().count(), 1);
    EXPECT_EQ(undo().undoText(), u"时间轴后处理"_qs);
    undo().undo();
    EXPECT_EQ(timesOf(*document), fourLines);
}

TEST_F(TimingActionsWindow, PostProcessorWorksOnTheSelectedLinesOnly)
{
    clickRow(*document, 2);
    clickRow(*document, 3, Qt::ShiftModifier);
    answerNextModal([](QWidget *dialog) {
        EXPECT_TRUE(dialog->findChild<QRadioButton *>(u"scopeSelected"_qs)->isChecked());
        pressOk(dialog);
    });
    choose(u"时间轴后处理…"_qs);
    const QList<LineTimes> times = timesOf(*document);
    EXPECT_EQ(times.mid(0, 2), fourLines.mid(0, 2));
    // With the default set the start moves 100 ms earlier, 5,000 to 4,900, and the end 300 ms
    // later, 5,400 to 5,700.
    EXPECT_EQ(times[2], (LineTimes{u"00:00:04,900"_qs, u"00:00:05,700"_qs, u"three"_qs}));
}

TEST_F(TimingActionsWindow, PresetIsSavedByNameAndOfferedNextTime)
{
    answerNextModal([](QWidget *dialog) {
        auto *leadOut = dialog->findChild<QSpinBox *>(u"leadOutSpin"_qs);
        leadOut->selectAll();
        QTest::keyClicks(leadOut, u"450"_qs);
        // The save button opens the name dialog, so its handler is set before the click. Once the
        // name is entered, Escape cancels the outer dialog; the preset must survive that although
        // the lines stay as they were.
        answerNextModal([dialog](QWidget *nameDialog) {
            typedAnswer(u"综艺"_qs)(nameDialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"savePresetButton"_qs), Qt::LeftButton);
    });
    choose(u"时间轴后处理…"_qs);
    EXPECT_EQ(timesOf(*document), fourLines) << "a cancelled dialog changes nothing";

    answerNextModal([](QWidget *dialog) {
        auto *presets = dialog->findChild<QComboBox *>(u"presetBox"_qs);
        EXPECT_EQ(presets->currentText(), u"综艺"_qs);
        EXPECT_EQ(dialog->findChild<QSpinBox *>(u"leadOutSpin"_qs)->value(), 450);
        presets->setCurrentText(u"默认"_qs);
        // Qt emits activated only for a choice made by the user, not for setCurrentText(), so it
        // is emitted by hand to load the preset; 450 then gives way to the default 300.
        emit presets->activated(presets->currentIndex());
        EXPECT_EQ(dialog->findChild<QSpinBox *>(u"leadOutSpin"_qs)->value(), 300);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    choose(u"时间轴后处理…"_qs);
    EXPECT_EQ(undo().count(), 0);
}

TEST_F(TimingActionsWindow, LinesThatWouldEndBeforeTheyStartAreCounted)
{
    // Going from 25 to 50 halves the times. Line a would become 1,500 to 1,000, still ending
    // before it starts, so it is left alone and counted; line b goes from 5,000 to 2,500.
    document->subtitles()->setArray(linesWith({{u"00:00:03,000"_qs, u"00:00:02,000"_qs, u"a"_qs},
                                               {u"00:00:05,000"_qs, u"00:00:06,000"_qs, u"b"_qs}}));
    answerNextModal([](QWidget *dialog) {
        typeInto(dialog->findChild<QComboBox *>(u"rateFromBox"_qs)->lineEdit(), u"25"_qs);
        typeInto(dialog->findChild<QComboBox *>(u"rateToBox"_qs)->lineEdit(), u"50"_qs);
        pressOk(dialog);
    });
    choose(u"帧率转换…"_qs);
    EXPECT_EQ(timesOf(*document)[0], (LineTimes{u"00:00:03,000"_qs, u"00:00:02,000"_qs, u"a"_qs}));
    EXPECT_EQ(timesOf(*document)[1], (LineTimes{u"00:00:02,500"_qs, u"00:00:03,000"_qs, u"b"_qs}));
    EXPECT_TRUE(status().contains(u"1 条未改动"_qs)) << status().toStdString();
}
