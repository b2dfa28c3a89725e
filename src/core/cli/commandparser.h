#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// The option syntax every command of the program shares, on QCommandLineParser:
// "-o FILE", "-oFILE", "--output FILE" and "--output=FILE" alike, "--" ending the
// options, "-" a positional argument (standard input or output), and -h/--help.
// Errors are in Chinese.
// The name every command gives standard input or output ("-") when |path| names
// one of them through the system's own links (/dev/stdout, /dev/fd/1,
// /proc/self/fd/1 and the like): written through the link, a pipe there is no file
// to replace. Any other path is returned as it is.
QString standardStreamOrPath(const QString &path);

class CommandParser
{
public:
    struct Option
    {
        QStringList names; // short and long, without dashes: {"o", "output"}
        QString valueName; // empty for a flag
    };

    explicit CommandParser(const QList<Option> &options);

    // Parses the arguments that follow the command's own words. False with |error|
    // set when an option is unknown, lacks its value or has one it takes none.
    bool parse(const QStringList &arguments, QString *error);

    bool helpAsked() const { return m_parser.isSet(QStringLiteral("help")); }
    bool isSet(const QString &name) const { return m_parser.isSet(name); }
    QString value(const QString &name) const { return m_parser.value(name); }
    QStringList positional() const { return m_parser.positionalArguments(); }

private:
    QString chineseError(const QStringList &arguments) const;

    QCommandLineParser m_parser;
};
