// cconv -o OUT -f utf8 -t utf8-cn|utf8-tw|utf8-hk IN
//
// Converts the Chinese script of the text file IN and writes it, as UTF-8, to OUT.
// IN may be in any character set the editor detects. OUT is replaced only when
// the whole text was written; when OUT is a symbolic link the file it points to is
// replaced (a link that the kernel would not follow is refused), and a device or
// FIFO is refused. "--" ends the options. Exit status 0 on success; otherwise one line
// on standard error and 1 (input or output failed) or 2 (bad arguments).

#include "cconvoptions.h"
#include "scriptconverter.h"

#include "batch/batchfileio.h"
#include "files/safefilewrite.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

namespace {

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "cconv: %s\n", message.toLocal8Bit().constData());
    return status;
}

int run(const CconvOptions &options)
{
    QString reason;
    const std::optional<QString> text = BatchFileIO::readText(options.input, &reason);
    if (!text)
        return fail(1, QStringLiteral("%1: %2").arg(options.input, reason));
    // Written as `cueline convert` writes: through a link, when it may be followed.
    SafeFileWrite::Writer output(options.output);
    if (!output.open())
        return fail(1, QStringLiteral("%1: 无法写入：%2").arg(options.output, output.error()));
    try {
        ScriptConverter(options.target).convertFile(*text, output.device());
    } catch (const std::exception &error) {
        return fail(1, QStringLiteral("OpenCC: %1").arg(QString::fromLocal8Bit(error.what())));
    }
    // A failed write is named by the commit, which then leaves OUT as it was.
    if (!output.commit())
        return fail(1, QStringLiteral("%1: 无法写入：%2").arg(options.output, output.error()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().mid(1) == QStringList{QStringLiteral("--version")}) {
        std::printf("cconv %s\n", CUELINE_VERSION);
        return 0;
    }
    QString error;
    const std::optional<CconvOptions> options = CconvOptions::parse(app.arguments().mid(1), &error);
    if (!options)
        return fail(2, error);
    return run(*options);
}
