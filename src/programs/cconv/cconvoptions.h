#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line: cconv -o OUT -f utf8 -t utf8-cn|utf8-tw|utf8-hk [--] IN, spelt as
// the cueline commands spell options; "-" is standard input or output.
struct CconvOptions
{
    enum class Target { Mainland, Taiwan, HongKong };

    QString output;
    QString input;
    Target target = Target::Mainland;
    QString inputEncoding; // an ICU name that replaces detection; empty to detect
    bool help = false;     // -h or --help: nothing else is read

    static const char usage[];

    // The options of |arguments| (the program name not included); nothing, with
    // the reason in |error|, when an option is unknown, repeated, lacks its value
    // or has a value other than those above, or when OUT, the target or IN is missing.
    static std::optional<CconvOptions> parse(const QStringList &arguments, QString *error);
};
