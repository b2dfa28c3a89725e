#pragma once

#include <QString>

namespace FileMove {

// Renames |from| to |to| (a file or a folder) within one volume, never replacing
// an existing |to| and never copying. False when the move did not happen, with
// the system's error number (EEXIST for an existing |to|) in |error| when given.
bool moveWithoutReplacing(const QString &from, const QString &to, int *error = nullptr);

// Why a move failed with |error|, in words: "文件夹不可写入", "目标已存在"...
QString reasonOf(int error);

} // namespace FileMove
