/*
 * Builds one string for the converter with a marker in place of each piece that must stay as it
 * is, and puts those pieces back afterwards. The two append methods keep one marker in
 * m_convertible per entry of m_kept, in the same order, and both ways of joining rely on that
 * pairing.
 */
#include "convertiblechunk.h"

#include <string_view>

namespace {

constexpr std::string_view markerText(ConvertibleChunk::marker);

bool isTakenOut(QChar c)
{
    return c == QChar(0) || c == QChar(0xFDD0);
}

void appendUtf8(std::string &out, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), size_t(bytes.size()));
}

// Gives one part more than there are markers, empty ones included: "a", marker, marker, "b"
// becomes "a", "", "b". The parts are views into the text, which must outlive them.
QList<std::string_view> split(std::string_view text)
{
    QList<std::string_view> parts;
    for (;;) {
        const size_t at = text.find(markerText);
        if (at == std::string_view::npos) {
            parts.append(text);
            return parts;
        }
        parts.append(text.substr(0, at));
        text.remove_prefix(at + markerText.size());
    }
}

} // namespace

// Each character to be taken out goes through appendKept() by itself: "ab", NUL, "c" adds "ab", a
// marker and "c", and keeps the NUL.
void ConvertibleChunk::appendConverted(QStringView text)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isTakenOut(text.at(i)))
            continue;
        appendUtf8(m_convertible, text.mid(from, i - from));
        appendKept(text.mid(i, 1));
        from = i + 1;
    }
    appendUtf8(m_convertible, text.mid(from));
}

void ConvertibleChunk::appendKept(QStringView text)
{
    m_convertible.append(markerText);
    m_kept.append(text.toUtf8());
}

std::optional<QByteArray> ConvertibleChunk::joined(const std::string &converted) const
{
    const QList<std::string_view> parts = split(converted);
    // With a marker lost or added, kept pieces would land in the wrong places, so the caller gets
    // nothing and can convert part by part.
    if (parts.size() != m_kept.size() + 1)
        return std::nullopt;
    QByteArray out;
    out.reserve(qsizetype(converted.size()));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        out.append(parts.at(i).data(), qsizetype(parts.at(i).size()));
        if (i < m_kept.size())
            out.append(m_kept.at(i));
    }
    return out;
}

QList<std::string> ConvertibleChunk::convertibleParts() const
{
    QList<std::string> parts;
    for (const std::string_view part : split(m_convertible))
        parts.append(std::string(part));
    return parts;
}

// Counts are not checked here: the list needs one entry per element of convertibleParts(), in that
// order, since a kept piece is written only after the part with its index.
QByteArray ConvertibleChunk::joinedParts(const QList<std::string> &converted) const
{
    QByteArray out;
    for (qsizetype i = 0; i < converted.size(); ++i) {
        out.append(converted.at(i).data(), qsizetype(converted.at(i).size()));
        if (i < m_kept.size())
            out.append(m_kept.at(i));
    }
    return out;
}
