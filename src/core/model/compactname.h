#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>

// A short text that most lines leave empty and the rest repeat (a line's actor),
// in one pointer: nothing is allocated for the empty text, and copies of a line,
// or lines a reader gave the same name, share one allocation.
class CompactName
{
public:
    CompactName() = default;
    explicit CompactName(const QString &text);

    // Never null: "" when empty.
    QString toString() const;
    bool isEmpty() const { return !m_name; }

    friend bool operator==(const CompactName &a, const CompactName &b)
    {
        return a.m_name == b.m_name || (a.m_name && b.m_name && a.m_name->text == b.m_name->text);
    }

private:
    struct Name : QSharedData
    {
        QString text;
    };
    QExplicitlySharedDataPointer<Name> m_name;
};
