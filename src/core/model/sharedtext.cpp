#include "sharedtext.h"

#include <array>

const QString &SharedText::nullText()
{
    static const QString null;
    return null;
}

SharedText::SharedText(const QString &text)
{
    if (text.isNull())
        return;
    // The texts made last on this thread: a reader, or an edit of many lines, gives
    // the same few over and over.
    thread_local std::array<QExplicitlySharedDataPointer<Text>, 4> recent;
    thread_local size_t next = 0;
    for (const QExplicitlySharedDataPointer<Text> &made : recent) {
        if (made && made->text == text) {
            m_text = made;
            return;
        }
    }
    m_text = new Text;
    m_text->text = text;
    recent[next] = m_text;
    next = (next + 1) % recent.size();
}
