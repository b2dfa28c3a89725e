#pragma once

#include "formats/openedsubtitle.h"

#include <optional>

class QWidget;

// Reads a subtitle file for a window. When it cannot be read, says why; when
// another character set might read it, offers 以其他编码重新打开 and reads it
// again in the set the user picks. Nothing when the user gives up.
std::optional<OpenedSubtitle> openSubtitleAsking(QWidget *parent, const QString &path);
