/*
 * Reads the cconv arguments in two passes: parseInto() files each argument in a slot of Parsed,
 * then parse() checks the filled slots together and builds the result. A helper that fails writes
 * its reason to *error and returns false, which ends the scan, so the message names the first
 * problem met from left to right. What is missing can only be told after the whole scan.
 */
#include "cconvoptions.h"

namespace {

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

// Optional slots tell "not given" from "given as an empty string", so takeValue() also catches a
// repeat of an option whose first value was empty.
struct Parsed
{
    std::optional<QString> output;
    std::optional<QString> from;
    std::optional<QString> to;
    std::optional<QString> input;
};

// Stores the value of option |name| into |slot|; false with a reason when it fails.
bool takeValue(const QStringList &arguments, qsizetype &i, std::optional<QString> &slot,
               QString *error)
{
    const QString &name = arguments.at(i);
    if (slot) {
        *error = QStringLiteral("选项 %1 重复").arg(name);
        return false;
    }
    if (i + 1 >= arguments.size()) {
        *error = QStringLiteral("选项 %1 缺少值").arg(name);
        return false;
    }
    // Moves the caller's index onto the value, so that the loop's own ++i steps past it: with "-o
    // out.txt in.txt", i goes from 0 to 1 here and the loop goes on with in.txt. The value is
    // taken whatever it looks like, a leading "-" included.
    slot = arguments.at(++i);
    return true;
}

bool takeInput(const QString &argument, Parsed &parsed, QString *error)
{
    if (parsed.input) {
        *error = QStringLiteral("只能有一个输入文件");
        return false;
    }
    parsed.input = argument;
    return true;
}

bool takePositional(const QString &argument, Parsed &parsed, QString *error)
{
    // A lone "-" is taken as an input name; "-x" is refused.
    if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
        *error = QStringLiteral("未知选项 %1").arg(argument);
        return false;
    }
    return takeInput(argument, parsed, error);
}

bool parseInto(const QStringList &arguments, Parsed &parsed, QString *error)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true; // what follows is the input, even if it starts with "-"
            continue;
        }
        bool taken;
        if (optionsEnded)
            taken = takeInput(argument, parsed, error);
        else if (argument == QLatin1String("-o"))
            taken = takeValue(arguments, i, parsed.output, error);
        else if (argument == QLatin1String("-f"))
            taken = takeValue(arguments, i, parsed.from, error);
        else if (argument == QLatin1String("-t"))
            taken = takeValue(arguments, i, parsed.to, error);
        else
            taken = takePositional(argument, parsed, error);
        if (!taken)
            return false;
    }
    return true;
}

} // namespace

std::optional<CconvOptions> CconvOptions::parse(const QStringList &arguments, QString *error)
{
    Parsed parsed;
    if (!parseInto(arguments, parsed, error))
        return std::nullopt;
    // An empty OUT or IN counts as missing. An empty target passes here and is refused by
    // targetNamed() below; -f may be left out.
    if (!parsed.output || parsed.output->isEmpty() || !parsed.input || parsed.input->isEmpty() ||
        !parsed.to) {
        *error = QStringLiteral("用法: cconv -o OUT -f utf8 -t utf8-cn|utf8-tw|utf8-hk IN");
        return std::nullopt;
    }
    // Input that is not UTF-8 is detected and decoded anyway, so "utf8" is the
    // only source worth naming.
    if (parsed.from && *parsed.from != QLatin1String("utf8")) {
        *error = QStringLiteral("不支持的源编码 %1（只支持 utf8）").arg(*parsed.from);
        return std::nullopt;
    }
    const std::optional<Target> target = targetNamed(*parsed.to);
    if (!target) {
        *error = QStringLiteral("未知目标 %1（utf8-cn、utf8-tw 或 utf8-hk）").arg(*parsed.to);
        return std::nullopt;
    }
    return CconvOptions{*parsed.output, *parsed.input, *target};
}
