#pragma once

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <optional>
#include <string>

// A stretch of rows made ready for OpenCC, which converts a whole stretch in one
// call (a call per row would cost more than the conversion) but must not touch the
// kept parts, and stops reading at a NUL character. Each kept part, and each NUL,
// is therefore taken out of the text and a marker put in its place, a character no
// dictionary holds, so that the words around it convert as they would without it.
class ConvertibleChunk
{
public:
    // U+FDD0, a noncharacter: never part of a word, and never in the text handed
    // to OpenCC, because the text's own U+FDD0 are taken out like NULs.
    static constexpr char marker[] = "\xEF\xB7\x90";

    void appendConverted(QStringView text);
    void appendKept(QStringView text);

    // UTF-8 text for OpenCC, a marker where each kept part was.
    const std::string &convertible() const { return m_convertible; }
    qsizetype size() const { return qsizetype(m_convertible.size()); }
    bool isEmpty() const { return m_convertible.empty() && m_kept.isEmpty(); }

    // The UTF-8 output: the parts of |converted| (convertible() as OpenCC gave it
    // back) with the kept parts put back between them. Nothing when the markers do
    // not come back one for one.
    std::optional<QByteArray> joined(const std::string &converted) const;

    // The convertible parts between the markers, for converting them one by one.
    QList<std::string> convertibleParts() const;
    QByteArray joinedParts(const QList<std::string> &converted) const;

private:
    std::string m_convertible;
    QList<QByteArray> m_kept;
};
