#pragma once

#include "formats/openedsubtitle.h"

#include <QString>

#include <optional>

class QWidget;

// Reads a subtitle file for a window. When it cannot be read, says why; when
// another character set might read it, offers 以其他编码重新打开 and reads it
// again in the set the user picks. Nothing when the user gives up.
std::optional<OpenedSubtitle> openSubtitleAsking(QWidget *parent, const QString &path);

// Asks which character set to read |path| in, from reopenCharsets(), |current|
// chosen first when it is one of them. Nothing when the user cancels.
std::optional<QString> chooseCharset(QWidget *parent, const QString &path,
                                     const QString &current = QString());
