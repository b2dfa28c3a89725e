/*
 * Starts the program in one of three ways, chosen from the arguments: a command-line run without
 * windows, the batch window alone, or the document windows. The arguments are read before an
 * application object exists, because they decide which kind is created. In the document case
 * recovery is offered first, then files are opened, and an untitled document fills in when nothing
 * is open.
 */
#include "app/commandline.h"
#include "app/documentcontroller.h"
#include "batch/filerenamecontroller.h"

#include <QApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QTimer>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

// Qt's own dialogs (file chooser, colour and font panels, message boxes) in Chinese.
void installChineseTranslations(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        // Installing a translator does not hand over ownership, so the application is its parent
        // and one that fails to load is deleted here.
        auto *translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(name), folder))
            app.installTranslator(translator);
        else
            delete translator;
    }
}

// With CUELINE_REPORT_READY set, prints the wall-clock time at which the windows
// first accept input and quits: scripts/bench-startup measures start-up with it.
void reportReadyIfAsked()
{
    if (!qEnvironmentVariableIsSet("CUELINE_REPORT_READY"))
        return;
    // The zero timer fires only once the event loop runs. Called directly, the exit would come
    // before exec() and have no effect.
    QTimer::singleShot(0, [] {
        std::printf("ready %lld\n", QDateTime::currentMSecsSinceEpoch());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

// Leaves out argv[0], so an empty list means that the program was started without arguments.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList arguments = argumentsOf(argc, argv);
    if (isCommandLineMode(arguments)) {
        QCoreApplication app(argc, argv);
        return runCommandLine(arguments);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cueline"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cueline"));
    installChineseTranslations(app);
    QApplication::setQuitOnLastWindowClosed(true);

    // The whole list is compared, so the option counts only when it is the sole argument.
    if (arguments == QStringList{QStringLiteral("--batch-window")}) {
        fileRenameController::showShared();
        reportReadyIfAsked();
        return app.exec();
    }

    DocumentController controller;
    QObject::connect(&controller, &DocumentController::batchToolRequested,
                     &fileRenameController::showShared);
    controller.offerRecovery();
    // The second branch also runs without arguments when recovery has opened a document; the list
    // passed on is then empty.
    if (arguments.isEmpty() && controller.documents().isEmpty())
        controller.newDocument();
    else
        controller.openFiles(arguments);
    // Covers arguments that led to no open document, which would otherwise leave the program
    // running without a document window.
    if (controller.documents().isEmpty())
        controller.newDocument();
    reportReadyIfAsked();
    return app.exec();
}
