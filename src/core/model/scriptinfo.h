#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A [Script Info] row outside the thirteen values, kept to be written back.
struct ScriptInfoRow
{
    QString key;
    QString value;

    friend bool operator==(const ScriptInfoRow &, const ScriptInfoRow &) = default;
};

// The thirteen [Script Info] values a document holds. Each either holds a text,
// possibly empty, or no value at all (std::nullopt); the writer treats the two
// differently. A fresh ScriptInfo holds empty texts and "Normal" for Collisions.
// The section's other "Key: value" rows are kept in |otherRows|, and its comment
// rows (those beginning with ";") as they stand in |commentRows|, each in their order.
struct ScriptInfo
{
    using Field = std::optional<QString>;

    Field scriptInfoTitle = QString();
    Field scriptInfoScript = QString();
    Field scriptInfoTranslation = QString();
    Field scriptInfoTime = QString();
    Field scriptInfoEdit = QString();
    Field scriptInfoUpdate = QString();
    Field scriptInfoDetail = QString();
    Field scriptInfoCollisions = QStringLiteral("Normal");
    Field scriptInfoWrap = QString();
    Field scriptInfoShaow = QString();
    Field scriptInfoX = QString();
    Field scriptInfoY = QString();
    Field scriptInfoSynch = QString();

    QList<ScriptInfoRow> otherRows;
    QStringList commentRows;

    // A header row key ("Title:", ...) with the field it fills, in the order the
    // reader tries them.
    struct Key
    {
        const char *rowKey;
        Field ScriptInfo::*field;
    };
    static const std::array<Key, 13> &keys();

    friend bool operator==(const ScriptInfo &, const ScriptInfo &) = default;
};
