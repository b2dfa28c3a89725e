#pragma once

#include <QFileInfo>
#include <QString>

// A media file named in a message: its name in Chinese quotation marks, “clip.mp4”.
inline QString quoted(const QString &path)
{
    return QStringLiteral("“%1”").arg(QFileInfo(path).fileName());
}
