#include "commandline.h"

#include "batchcommand.h"
#include "burncommand.h"
#include "commandhelp.h"
#include "commandoptions.h"
#include "convertcommand.h"
#include "fontscommand.h"
#include "infocommand.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

using namespace CommandLine;

namespace {

const QStringList &commandWords()
{
    static const QStringList words = {QStringLiteral("convert"), QStringLiteral("info"),
                                      QStringLiteral("batch"),   QStringLiteral("fonts"),
                                      QStringLiteral("burn"),    QStringLiteral("help")};
    return words;
}

// A file the editor is asked to open: not an option and, first on the line, not a
// command; a path (an existing file, or a name with a folder or an extension). A
// lone word first on the line that is none of these is a misspelt command.
bool namesAFile(const QString &argument, bool first)
{
    if (argument.startsWith(u'-'))
        return false;
    if (!first)
        return true;
    if (commandWords().contains(argument))
        return false;
    return argument.contains(u'.') || argument.contains(u'/') || QFileInfo::exists(argument);
}

} // namespace

bool isCommandLineMode(const QStringList &arguments)
{
    if (arguments.isEmpty() || arguments == QStringList{QStringLiteral("--batch-window")})
        return false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!namesAFile(arguments.at(i), i == 0))
            return true;
    }
    return false;
}

int runCommandLine(const QStringList &arguments)
{
    std::unique_ptr<QCoreApplication> ownApplication;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "cueline";
        static char *argv[] = {name, nullptr};
        ownApplication = std::make_unique<QCoreApplication>(argc, argv);
    }

    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (command == u"convert")
        return runConvert(rest);
    if (command == u"info")
        return runInfo(rest);
    if (command == u"batch")
        return runBatchCommand(rest);
    if (command == u"fonts")
        return runFontsCommand(rest);
    if (command == u"burn")
        return runBurnCommand(rest);
    if (command == u"help" || command == u"--help" || command == u"-h") {
        printOut(helpText());
        return Success;
    }
    if (command == u"--version" || command == u"-V") {
        printOut(QStringLiteral("cueline %1\n").arg(QLatin1String(CUELINE_VERSION)));
        return Success;
    }
    // Files to open with an option among them, or a word that is no command.
    for (const QString &argument : arguments) {
        if (argument.startsWith(u'-'))
            return failWithUsage(QStringLiteral("未知的选项 %1").arg(argument));
    }
    return failWithUsage(QStringLiteral("未知的命令 %1").arg(command));
}
