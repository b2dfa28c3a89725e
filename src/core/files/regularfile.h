#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reading a file that must be a regular file: never a device, a FIFO or a folder,
// which could be endless, never end or be no file at all.
namespace RegularFile {

// Why a file cannot be read as a subtitle file: it does not exist, is a folder, a
// device or a FIFO ("不是普通文件"). Nothing when it is a regular file (also
// through a symbolic link).
std::optional<QString> inputProblem(const QString &path);

// Reads the whole regular file at |path|; nothing (with |error| set to the reason)
// when it is not a regular file or cannot be read.
std::optional<QByteArray> read(const QString &path, QString *error);

// Why a file of |mode| (st_mode) is not a regular file, in words.
QString notRegularReason(unsigned mode);

} // namespace RegularFile
