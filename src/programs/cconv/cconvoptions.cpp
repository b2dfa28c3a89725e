/*
 * Turns the command line into a CconvOptions, or into nothing with a message in the caller's error
 * string. CommandParser splits the arguments first; a help request then returns at once, and
 * otherwise the required parts, the source encoding and the target are checked in that order. The
 * first check that fails decides the message, and the remaining fields are filled in only after
 * the last one.
 */
#include "cconvoptions.h"

#include "cli/commandparser.h"

namespace {

// Matches the whole name, case included, so "UTF8-CN" gives nothing and parse() reports an unknown
// target.
std::optional<CconvOptions::Target> targetNamed(const QString &code)
{
    if (code == QLatin1String("utf8-cn"))
        return CconvOptions::Target::Mainland;
    if (code == QLatin1String("utf8-tw"))
        return CconvOptions::Target::Taiwan;
    if (code == QLatin1String("utf8-hk"))
        return CconvOptions::Target::HongKong;
    return std::nullopt;
}

} // namespace

const char CconvOptions::usage[] =
    "用法: cconv -o OUT [-f utf8] -t utf8-cn|utf8-tw|utf8-hk [--input-encoding 字符集] IN\n"
    "  把文本文件 IN 的中文转换为大陆简体（utf8-cn）、台湾繁体（utf8-tw）或香港繁体\n"
    "  （utf8-hk），以 UTF-8 写到 OUT。IN 的字符集自动识别，或由 --input-encoding 给出。\n"
    "  IN 或 OUT 为 - 时读标准输入或写到标准输出。-o OUT、-oOUT、--output OUT、\n"
    "  --output=OUT 都可以。ASS 与 SRT 的 {…} 特效标签和 ASS 样式的字体名保持原样。\n"
    "  退出码：0 成功；1 读取、解码或写入失败；2 命令行有误。\n";

std::optional<CconvOptions> CconvOptions::parse(const QStringList &arguments, QString *error)
{
    CommandParser parser({{{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("OUT")},
                          {{QStringLiteral("f"), QStringLiteral("from")}, QStringLiteral("utf8")},
                          {{QStringLiteral("t"), QStringLiteral("to")}, QStringLiteral("TARGET")},
                          {{QStringLiteral("input-encoding")}, QStringLiteral("CHARSET")}});
    // The hint is appended, not assigned, so that the parser's own reason stays in front of it.
    if (!parser.parse(arguments, error)) {
        *error += QStringLiteral("（用法见 cconv --help）");
        return std::nullopt;
    }
    CconvOptions options;
    // Must come before the checks below, or "cconv --help" alone would be refused for lacking OUT,
    // a target and IN.
    if (parser.helpAsked()) {
        options.help = true;
        return options;
    }
    const QStringList inputs = parser.positional();
    const QString output = parser.value(QStringLiteral("output"));
    // An empty OUT or IN counts as missing. Surplus inputs take precedence in the message: two
    // inputs without -o are reported as too many inputs, not as a missing option.
    if (output.isEmpty() || inputs.size() != 1 || inputs.first().isEmpty() ||
        !parser.isSet(QStringLiteral("to"))) {
        *error = inputs.size() > 1 ? QStringLiteral("只能有一个输入文件")
                                   : QStringLiteral("缺少 -o OUT、-t 或 IN（见 cconv --help）");
        return std::nullopt;
    }
    // Input that is not UTF-8 is detected and decoded anyway, so "utf8" is the
    // only source worth naming.
    const QString from = parser.value(QStringLiteral("from"));
    // Leaving -f out is accepted; once given, its value has to be exactly "utf8".
    if (parser.isSet(QStringLiteral("from")) && from != QLatin1String("utf8")) {
        *error = QStringLiteral("不支持的源编码 %1（只支持 utf8）").arg(from);
        return std::nullopt;
    }
    const QString to = parser.value(QStringLiteral("to"));
    const std::optional<Target> target = targetNamed(to);
    if (!target) {
        *error = QStringLiteral("未知目标 %1（utf8-cn、utf8-tw 或 utf8-hk）").arg(to);
        return std::nullopt;
    }
    options.output = standardStreamOrPath(output);
    options.input = standardStreamOrPath(inputs.first());
    options.target = *target;
    options.inputEncoding = parser.value(QStringLiteral("input-encoding"));
    return options;
}
