#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <variant>

// Holds a text the way a line's number and times usually look: short and ASCII,
// stored inline without a heap allocation. Any other text, and the null text
// ("no value"), is kept as a QString. A file of a million lines holds three of
// these per line, so the saving decides whether such a file fits in memory.
class CompactText
{
public:
    CompactText() = default;
    CompactText(const QString &text) { assign(text); }
    CompactText &operator=(const QString &text)
    {
        assign(text);
        return *this;
    }

    QString toString() const;

    // The text as UTF-16 without allocating, for writers that format every line:
    // inline text is widened into |scratch|, which must outlive the view.
    using Scratch = std::array<char16_t, 15>;
    QStringView view(Scratch &scratch) const;
    bool isNull() const
    {
        return std::holds_alternative<QString>(m_text) && std::get<QString>(m_text).isNull();
    }

    friend bool operator==(const CompactText &a, const CompactText &b)
    {
        return a.toString() == b.toString();
    }

private:
    struct Inline
    {
        std::array<char, 15> chars;
        quint8 size;
    };

    void assign(const QString &text);

    std::variant<QString, Inline> m_text;
};
