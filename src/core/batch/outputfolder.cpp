/*
 * Builds the default output path below the desktop and creates folders with mkpath, which also
 * accepts a folder that already exists.
 */
#include "outputfolder.h"

#include <QDir>
#include <QStandardPaths>

namespace OutputFolder {

QString path()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) +
           QStringLiteral("/简繁转换");
}

void create(const QString &folder)
{
    QDir().mkpath(folder);
}

} // namespace OutputFolder
