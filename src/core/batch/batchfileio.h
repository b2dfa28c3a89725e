#pragma once

#include "batchsummary.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reading and writing whole files for the batch operations, with the reason a
// file is skipped.
namespace BatchFileIO {

// The text of the file at |path|, detected and decoded as the editor does, or
// decoded in |charset| (an ICU name the user gave) when one is given. On failure
// sets |reason| ("文件不存在", "无法读取：不是普通文件", "无法解码") and returns nothing.
std::optional<QString> readText(const QString &path, QString *reason,
                                const QString &charset = QString());

// Writes |text| to |path| as UTF-8 without byte-order mark, atomically: the
// target is replaced only when everything was written, keeping its owner and mode.
// An output name that is a symbolic link is written through, as every write of
// the program does (SafeFileWrite); a device, FIFO or folder is refused. On
// failure sets |reason| when given ("磁盘空间不足", "没有写入权限"...).
bool writeUtf8(const QString &path, const QString &text, QString *reason = nullptr);

// The reason given for the last failed writeUtf8() on this thread:
// "无法写入：磁盘空间不足".
QString writeFailure();

} // namespace BatchFileIO
