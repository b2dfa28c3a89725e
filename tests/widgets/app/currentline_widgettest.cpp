// The line the text box shows is the highlighted line, however the user moves
// through the table, and 删除字幕 removes what is highlighted.
#include "documentwindowdriver.h"
#include "filewindowtest.h"

#include "ui_Document.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The texts differ from one another, because the tests turn a text back into its row with indexOf
// and take lines out with removeOne.
const QStringList sixTexts = {u"one"_qs, u"two"_qs, u"three"_qs, u"four"_qs, u"five"_qs, u"six"_qs};

// Row i starts at second i + 1 and lasts half a second, so "three" (i = 2) is cue 3 at
// 00:00:03,000 --> 00:00:03,500. A test can therefore work out a line's times from its row.
QByteArray sixLinesSrt()
{
    QByteArray srt;
    for (int i = 0; i < sixTexts.size(); ++i)
        srt += QStringLiteral("%1\r\n00:00:0%1,000 --> 00:00:0%1,500\r\n%2\r\n\r\n")
                   .arg(i + 1)
                   .arg(sixTexts.at(i))
                   .toUtf8();
    return srt;
}

// Takes the third row of a cue, after the number and the times. The empty piece behind the last
// blank line has fewer than three rows and is passed over.
QStringList textsIn(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList texts;
    for (const QString &cue : QString::fromUtf8(file.readAll()).split(u"\r\n\r\n"_qs)) {
        const QStringList rows = cue.split(u"\r\n"_qs);
        if (rows.size() >= 3)
            texts.append(rows.at(2));
    }
    return texts;
}

struct Move
{
    const char *name;
    // What the user does after clicking the fourth line.
    std::function<void(Document &)> use;
    QString shown;      // the line the box then shows
    QStringList remain; // the texts saved after 删除字幕
};

// GoogleTest finds this by overload and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const Move &move, std::ostream *os)
{
    *os << move.name;
}

void press(Document &document, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(document.tableView(), key, modifiers);
}

QStringList without(std::initializer_list<QString> removed)
{
    QStringList texts = sixTexts;
    for (const QString &text : removed)
        texts.removeOne(text);
    return texts;
}

// The moves start from row 3, "four". Down thus lands on "five", and Shift+Ctrl+End stretches the
// selection over "four" to "six": the box shows the current line "six", yet removal takes all
// three.
const Move moves[] = {
    {"CtrlHome", [](Document &d) { press(d, Qt::Key_Home, Qt::ControlModifier); }, u"one"_qs,
     without({u"one"_qs})},
    {"CtrlEnd", [](Document &d) { press(d, Qt::Key_End, Qt::ControlModifier); }, u"six"_qs,
     without({u"six"_qs})},
    {"Down", [](Document &d) { press(d, Qt::Key_Down); }, u"five"_qs, without({u"five"_qs})},
    {"CtrlUp", [](Document &d) { press(d, Qt::Key_Up, Qt::ControlModifier); }, u"three"_qs,
     without({u"three"_qs})},
    {"PageDown", [](Document &d) { press(d, Qt::Key_PageDown); }, u"six"_qs, without({u"six"_qs})},
    {"CtrlPageUp", [](Document &d) { press(d, Qt::Key_PageUp, Qt::ControlModifier); }, u"one"_qs,
     without({u"one"_qs})},
    {"ShiftCtrlEnd",
     [](Document &d) { press(d, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); }, u"six"_qs,
     without({u"four"_qs, u"five"_qs, u"six"_qs})},
    {"ClickAnother", [](Document &d) { clickRow(d, 1); }, u"two"_qs, without({u"two"_qs})},
    {"CtrlClickOnAndOff",
     [](Document &d) {
         // The second click takes "five" out of the selection again. The box has to return to
         // "four", which is still highlighted, rather than stay on the line clicked last.
         clickRow(d, 4, Qt::ControlModifier);
         clickRow(d, 4, Qt::ControlModifier);
     },
     u"four"_qs, without({u"four"_qs})},
};

class CurrentLine : public FileWindowTest, public testing::WithParamInterface<Move>
{
};

class CurrentLineBox : public FileWindowTest
{
};

} // namespace

TEST_P(CurrentLine, TheBoxShowsTheHighlightedLineAndRemovingTakesIt)
{
    Document &document = openShown(u"six.srt"_qs, sixLinesSrt());
    clickRow(document, 3);
    GetParam().use(document);

    Ui::Document &ui = *document.ui();
    EXPECT_EQ(ui.subTextView->toPlainText(), GetParam().shown);
    // The expected times follow from the text: "five" is row 4, so the fields must read
    // 00:00:05,000 and 00:00:05,500.
    const int shownRow = int(sixTexts.indexOf(GetParam().shown));
    EXPECT_EQ(ui.startTimeField->text(), QStringLiteral("00:00:0%1,000").arg(shownRow + 1));
    EXPECT_EQ(ui.endTimeField->text(), QStringLiteral("00:00:0%1,500").arg(shownRow + 1));
    EXPECT_TRUE(document.tableView()->selectionModel()->isRowSelected(shownRow));

    QTest::mouseClick(ui.removeButton, Qt::LeftButton);
    // textsIn reads the file on disk, so the removal has to be saved first.
    save(document);
    EXPECT_EQ(textsIn(document.filePath()), GetParam().remain);
}

INSTANTIATE_TEST_SUITE_P(Moves, CurrentLine, testing::ValuesIn(moves),
                         [](const testing::TestParamInfo<Move> &info) { return info.param.name; });

TEST_F(CurrentLineBox, DeselectingTheOnlyLineEmptiesTheBox)
{
    Document &document = openShown(u"six.srt"_qs, sixLinesSrt());
    clickRow(document, 3);
    // Ctrl+click on the one selected row leaves nothing selected, so there is no line for the box
    // or the remove button to act on.
    clickRow(document, 3, Qt::ControlModifier);
    EXPECT_FALSE(document.tableView()->selectionModel()->hasSelection());
    EXPECT_TRUE(document.ui()->subTextView->toPlainText().isEmpty());
    EXPECT_FALSE(document.ui()->subTextView->isEnabled());
    EXPECT_FALSE(document.ui()->removeButton->isEnabled());
}
