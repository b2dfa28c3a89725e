#include "mediapartloader.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace {

const QString libraryName = QStringLiteral("libcueline_mediaplugin.so");

CreateMediaPart builtIn = nullptr;
QString chosenPath;

// The folder of the file this code was loaded from: the editor library, or a
// program the window code is linked into.
QString folderOfThisCode()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&MediaPartLoader::libraryPath), &info) == 0 ||
        !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

void MediaPartLoader::setBuiltIn(CreateMediaPart create)
{
    builtIn = create;
}

void MediaPartLoader::setLibraryPath(const QString &path)
{
    chosenPath = path;
}

QString MediaPartLoader::libraryPath()
{
    if (!chosenPath.isEmpty())
        return chosenPath;
    const QString folder = folderOfThisCode();
    const QString beside = folder + u'/' + libraryName;
    const QString besideBin = folder + QStringLiteral("/../lib/") + libraryName;
    return QFileInfo::exists(beside) || !QFileInfo::exists(besideBin) ? beside : besideBin;
}

CreateMediaPart MediaPartLoader::entryPoint(QString *error)
{
    if (builtIn)
        return builtIn;
    // Never unloaded: the windows' panels run its code until the program ends.
    QLibrary library(libraryPath());
    const auto create = reinterpret_cast<CreateMediaPart>(library.resolve(CUELINE_MEDIA_ENTRY));
    if (!create && error)
        *error = library.errorString();
    return create;
}
