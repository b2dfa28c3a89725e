/*
 * Wraps QCommandLineParser so that option syntax is the same everywhere and its errors come out in
 * Chinese. The constructor registers -h/--help and the caller's options; parse() must run before
 * the accessors are read, and on failure chineseError rebuilds the message from the parser's state
 * and the arguments as typed.
 */
#include "commandparser.h"

namespace {

// The option an argument names, as the user typed it ("--output" of "--output=x").
QString typedOption(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments) {
        const QString bare = argument.section(u'=', 0, 0);
        if (bare == QStringLiteral("--") + name || bare == QStringLiteral("-") + name)
            return bare;
    }
    // Reached when the option was not an argument of its own: an unknown "x" inside "-xyz" is
    // reported as "-x".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The name QCommandLineParser quotes in its English message: "… '-o'." or "'json'".
QString quotedName(const QString &message)
{
    const qsizetype open = message.indexOf(u'\'');
    const qsizetype close = message.indexOf(u'\'', open + 1);
    if (open < 0 || close < 0)
        return {};
    QString name = message.mid(open + 1, close - open - 1);
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return name;
}

} // namespace

QString standardStreamOrPath(const QString &path)
{
    // Compared as plain strings, without looking at the file system. Input and output links both
    // become "-"; whether it is read or written depends on where the caller uses it.
    static const QStringList streams = {
        QStringLiteral("/dev/stdin"),      QStringLiteral("/dev/stdout"),
        QStringLiteral("/dev/fd/0"),       QStringLiteral("/dev/fd/1"),
        QStringLiteral("/proc/self/fd/0"), QStringLiteral("/proc/self/fd/1")};
    return streams.contains(path) ? QStringLiteral("-") : path;
}

CommandParser::CommandParser(const QList<Option> &options)
{
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("显示本命令的说明")));
    // An empty valueName makes QCommandLineOption a flag, which takes no value.
    for (const Option &option : options)
        m_parser.addOption(QCommandLineOption(option.names, QString(), option.valueName));
}

bool CommandParser::parse(const QStringList &arguments, QString *error)
{
    // The parser takes the program's name first.
    if (m_parser.parse(QStringList{QStringLiteral("cueline")} + arguments))
        return true;
    *error = chineseError(arguments);
    return false;
}

QString CommandParser::chineseError(const QStringList &arguments) const
{
    if (!m_parser.unknownOptionNames().isEmpty())
        return QStringLiteral("未知的选项 %1")
            .arg(typedOption(arguments, m_parser.unknownOptionNames().first()));
    // The kind of error is told only by Qt's English wording. A message that starts in another way
    // falls through to the last line, which quotes it whole.
    const QString message = m_parser.errorText();
    const QString option = typedOption(arguments, quotedName(message));
    if (message.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("选项 %1 缺少取值").arg(option);
    if (message.startsWith(QLatin1String("Unexpected value")))
        return QStringLiteral("选项 %1 不带取值").arg(option);
    return QStringLiteral("命令行有误：%1").arg(message);
}
