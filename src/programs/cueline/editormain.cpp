#include "editormain.h"

#include "displayprobe.h"

#include "app/applicationidentity.h"
#include "app/chineseinterface.h"
#include "app/documentcontroller.h"
#include "app/firstpaint.h"
#include "app/installreport.h"
#include "app/terminationsignals.h"
#include "batchtool/filerenamecontroller.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

#include <cstdio>

namespace {

// With CUELINE_REPORT_READY set, prints the wall-clock time at which the windows
// shown at start have first been painted, and so accept input, and quits:
// scripts/bench-startup measures start-up with it.
void reportReadyIfAsked()
{
    if (!qEnvironmentVariableIsSet("CUELINE_REPORT_READY"))
        return;
    QWidgetList shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown.append(window);
    }
    whenFirstPainted(shown, [] {
        std::printf("ready %lld\n", QDateTime::currentMSecsSinceEpoch());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace

extern "C" Q_DECL_EXPORT int cuelineEditorMain(int argc, char **argv)
{
    DisplayProbe::X11Connection x11Check(nullptr, xcb_disconnect);
    if (const QString missing = DisplayProbe::missingDisplay(x11Check); !missing.isEmpty()) {
        const QByteArray message =
            QStringLiteral("cueline: %1，无法打开编辑器窗口；命令行的用法见 cueline --help\n")
                .arg(missing)
                .toUtf8();
        std::fwrite(message.constData(), 1, size_t(message.size()), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    setApplicationIdentity();
    installChineseTranslations(app);
    QApplication::setQuitOnLastWindowClosed(true);
    const QStringList arguments = QApplication::arguments().mid(1);

    if (arguments == QStringList{QStringLiteral("--batch-window")}) {
        fileRenameController::showShared();
        // Nothing to keep: a signal only has to end the program through a normal quit.
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::received,
                         [](int signalNumber) { QCoreApplication::exit(128 + signalNumber); });
        reportReadyIfAsked();
        return app.exec();
    }

    DocumentController controller;
    QObject::connect(&controller, &DocumentController::batchToolRequested,
                     &fileRenameController::showShared);
    controller.offerRecovery();
    if (arguments.isEmpty() && controller.documents().isEmpty())
        controller.newDocument();
    else
        controller.openFiles(arguments);
    if (controller.documents().isEmpty())
        controller.newDocument();
    // Only now: killed while asking about the copies above, the editor loses nothing.
    controller.keepRecoveryCopiesWhenEnded();
    reportReadyIfAsked();
    reportInstallIfAsked();
    return app.exec();
}
