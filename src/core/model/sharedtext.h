#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>

// A short text that lines repeat (a style name, an effect) in one pointer. Equal
// texts given in a row share one allocation, so a million lines of the style
// "Default" hold it once. The null text ("no value") allocates nothing.
class SharedText
{
public:
    SharedText() = default;
    SharedText(const QString &text);

    const QString &toString() const { return m_text ? m_text->text : nullText(); }
    qsizetype size() const { return m_text ? m_text->text.size() : 0; }

    friend bool operator==(const SharedText &a, const SharedText &b)
    {
        return a.m_text == b.m_text || (a.m_text && b.m_text && a.m_text->text == b.m_text->text);
    }

private:
    static const QString &nullText();

    struct Text : QSharedData
    {
        // Apart from the count: a reader counts copies while a writer on another
        // thread reads the text.
        alignas(64) QString text;
    };
    QExplicitlySharedDataPointer<Text> m_text;
};
