#include "editormain.h"

#include "app/documentcontroller.h"
#include "batchtool/filerenamecontroller.h"

#include <QApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

// Qt's own dialogs (file chooser, colour and font panels, message boxes) in Chinese.
void installChineseTranslations(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_zh_CN", "qt_zh_CN"}) {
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
    QTimer::singleShot(0, [] {
        std::printf("ready %lld\n", QDateTime::currentMSecsSinceEpoch());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace

extern "C" Q_DECL_EXPORT int cuelineEditorMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cueline"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cueline"));
    installChineseTranslations(app);
    QApplication::setQuitOnLastWindowClosed(true);
    const QStringList arguments = QApplication::arguments().mid(1);

    if (arguments == QStringList{QStringLiteral("--batch-window")}) {
        fileRenameController::showShared();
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
    reportReadyIfAsked();
    return app.exec();
}
