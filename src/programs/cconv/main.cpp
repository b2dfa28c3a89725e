// cconv -o OUT -f utf8 -t utf8-cn|utf8-tw|utf8-hk [--input-encoding CHARSET] IN
//
// Converts the Chinese script of the text file IN and writes it, as UTF-8, to OUT.
// IN may be in any character set the editor detects, or the one named; "-" is
// standard input or output. OUT is replaced only when
// the whole text was written; when OUT is a symbolic link the file it points to is
// replaced (a link that the kernel would not follow is refused), and a device or
// FIFO is refused. "--" ends the options. Exit status 0 on success; otherwise one line
// on standard error and 1 (input or output failed) or 2 (bad arguments).

#include "cconvoptions.h"
#include "scriptconverter.h"

#include "batch/batchfileio.h"
#include "files/regularfile.h"
#include "files/safefilewrite.h"
#include "formats/textdecoding.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "cconv: %s\n", message.toLocal8Bit().constData());
    return status;
}

const QString standardStream = QStringLiteral("-");

// IN as text: a file, or standard input for "-"; in the set the user named, or the
// one detected.
std::optional<QString> readInput(const CconvOptions &options, QString *reason)
{
    if (options.input != standardStream && options.inputEncoding.isEmpty())
        return BatchFileIO::readText(options.input, reason);
    QByteArray bytes;
    if (options.input == standardStream) {
        QFile input;
        input.open(stdin, QIODevice::ReadOnly);
        bytes = input.readAll();
    } else {
        QString problem;
        const std::optional<QByteArray> read = RegularFile::read(options.input, &problem);
        if (!read) {
            *reason = QStringLiteral("无法读取：%1").arg(problem);
            return std::nullopt;
        }
        bytes = *read;
    }
    const DecodedText decoded = options.inputEncoding.isEmpty()
                                    ? decodeSubtitleBytes(bytes)
                                    : decodeStrictlyAs(bytes, options.inputEncoding.toLatin1());
    if (!decoded.ok) {
        *reason = options.inputEncoding.isEmpty()
                      ? QStringLiteral("无法解码")
                      : QStringLiteral("无法以 %1 解码").arg(options.inputEncoding);
        return std::nullopt;
    }
    return decoded.text;
}

int convert(const CconvOptions &options, const QString &text, QIODevice &output)
{
    try {
        ScriptConverter(options.target).convertFile(text, output);
    } catch (const std::exception &error) {
        return fail(1, QStringLiteral("OpenCC: %1").arg(QString::fromLocal8Bit(error.what())));
    }
    return 0;
}

int run(const CconvOptions &options)
{
    if (!options.inputEncoding.isEmpty() && !decodeBytesAs({}, options.inputEncoding))
        return fail(2, QStringLiteral("未知的字符集 %1").arg(options.inputEncoding));
    QString reason;
    const std::optional<QString> text = readInput(options, &reason);
    if (!text)
        return fail(1, QStringLiteral("%1: %2").arg(options.input, reason));
    if (options.output == standardStream) {
        const std::unique_ptr<QIODevice> output = SafeFileWrite::standardOutput();
        return convert(options, *text, *output);
    }
    // Written as `cueline convert` writes: through a link, when it may be followed.
    SafeFileWrite::Writer output(options.output);
    if (!output.open())
        return fail(1, QStringLiteral("%1: 无法写入：%2").arg(options.output, output.error()));
    if (const int failed = convert(options, *text, output.device()))
        return failed;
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
    if (options->help) {
        std::fputs(CconvOptions::usage, stdout);
        return 0;
    }
    return run(*options);
}
