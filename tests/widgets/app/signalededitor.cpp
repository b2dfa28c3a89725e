// The editor as `cueline FILE` starts it, which then types into the text box of
// the first line without leaving it, so that the text is not yet in the document.
// Prints "ready" once it has typed and goes on running until it is ended. No copy
// is written on the usual timer meanwhile: only the way the editor ends can make one.
#include "app/document.h"
#include "ui_Document.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

extern "C" int cuelineEditorMain(int argc, char **argv);

namespace {

bool typeIntoTheFirstWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *document = qobject_cast<Document *>(window);
        if (!document || document->subtitles()->lineCount() == 0)
            continue;
        document->selectRow(0);
        LineTextBox *editor = document->ui()->subTextView;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral(" typed"));
        std::printf("ready\n");
        std::fflush(stdout);
        return true;
    }
    return false;
}

void typeOnceAWindowIsOpen()
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        if (typeIntoTheFirstWindow())
            poll->deleteLater();
    });
    poll->start(10);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(typeOnceAWindowIsOpen)

int main(int argc, char **argv)
{
    setenv("CUELINE_RECOVERY_DELAY_MS", "3600000", 1);
    return cuelineEditorMain(argc, argv);
}
