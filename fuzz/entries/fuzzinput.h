#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

// A fuzzer's bytes as the arguments of a text rule: fields separated by NUL bytes,
// each read as UTF-8 (a bad sequence becomes U+FFFD, as when a user pastes it).
// A seed that is plain text is then one field, and the rule's other arguments take
// their defaults.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size);

    qsizetype count() const { return m_fields.size(); }
    bool has(qsizetype n) const { return n < m_fields.size(); }
    QByteArray bytes(qsizetype n) const { return m_fields.value(n); }
    QString text(qsizetype n, const QString &missing = QString()) const;
    // The field's leading decimal number (blanks, an optional sign, digits), saturated
    // to the range of qint64; |missing| when the field is absent or holds no digits.
    qint64 number(qsizetype n, qint64 missing = 0) const;
    static qint64 leadingNumber(const QByteArray &bytes, qint64 missing = 0);

private:
    QList<QByteArray> m_fields;
};
