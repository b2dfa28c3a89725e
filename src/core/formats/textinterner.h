#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

// Hands out one shared QString per distinct text, so that a million rows with the
// style "Default" and an empty Effect hold two strings, not two million. A small
// open-addressing table looked up by view; once it is half full (a file with
// hundreds of distinct effects) further texts are simply copied.
class TextInterner
{
public:
    QString intern(QStringView text)
    {
        if (text.isEmpty())
            return m_empty;
        const size_t hash = qHash(text);
        size_t slot = hash & (slotCount - 1);
        for (;;) {
            Slot &entry = m_slots[slot];
            if (entry.text.isNull()) {
                QString copy = text.toString();
                if (m_used * 2 < slotCount) {
                    entry = {hash, copy};
                    ++m_used;
                }
                return copy;
            }
            if (entry.hash == hash && entry.text == text)
                return entry.text;
            slot = (slot + 1) & (slotCount - 1);
        }
    }

private:
    static constexpr size_t slotCount = 512;
    struct Slot
    {
        size_t hash = 0;
        QString text;
    };
    std::vector<Slot> m_slots = std::vector<Slot>(slotCount);
    size_t m_used = 0;
    const QString m_empty = QStringLiteral("");
};
