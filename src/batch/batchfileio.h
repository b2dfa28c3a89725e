#pragma once

#include "batchsummary.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reading and writing whole files for the batch operations, with the reason a
// file is skipped.
namespace BatchFileIO {

// The text of the file at |path|, detected and decoded as the editor does.
// On failure sets |reason| ("文件不存在", "无法读取", "无法解码") and returns nothing.
std::optional<QString> readText(const QString &path, QString *reason);

// Writes |text| to |path| as UTF-8 without byte-order mark, atomically: the
// target is replaced only when everything was written.
bool writeUtf8(const QString &path, const QString &text);

inline QString writeFailure()
{
    return QStringLiteral("无法写入");
}

} // namespace BatchFileIO
