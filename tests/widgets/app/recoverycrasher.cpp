// Opens a subtitle file, changes a line, a header value and the styles, types
// into the second line's text box without leaving it, waits until the recovery
// copy is on disk, says "ready" and then waits to be killed.
#include "app/document.h"
#include "files/recoverystore.h"

#include "window/linetextbox.h"

#include <QApplication>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    setenv("CUELINE_RECOVERY_DELAY_MS", "0", 1);
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    auto *document = new Document;
    if (!document->openFile(QString::fromLocal8Bit(argv[1])))
        return 3;
    document->subtitles()->setLineValue(0, SubtitleModel::Property::SubtitleString,
                                        QStringLiteral("崩溃前的修改"));
    ScriptInfo info = document->subtitles()->scriptInfo();
    info.scriptInfoTitle = QStringLiteral("未保存的标题");
    info.scriptInfoSynch = std::nullopt;
    document->subtitles()->setScriptInfo(info);
    StyleList styles = document->subtitles()->arraStyle();
    styles.append({QStringLiteral("Extra"), QStringLiteral(",Arial,20")});
    document->subtitles()->setStyles(styles);
    document->show();
    document->selectRow(1);
    auto *box = document->findChild<LineTextBox *>(QStringLiteral("subTextView"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral(" being typed"));
    while (RecoveryStore::storedIds().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
