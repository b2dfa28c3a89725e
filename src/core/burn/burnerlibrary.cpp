/*
 * Finds the burner library, resolves its entry function and calls it in the caller's thread. The
 * function and any load error are kept in loadEntry() behind a mutex, so several threads may ask
 * for them.
 */
#include "burnerlibrary.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

namespace {

// In the build folder the library sits in lib/ beside bin/; installed, in the
// program's own folder under the library folder, beside the editor.
QString burnerLibraryPath()
{
    // This link leads to the running program's file, so the search does not depend on the working
    // directory.
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QString folder = QFileInfo(program.symLinkTarget()).absolutePath();
    const QString name = QStringLiteral("/libcueline_burner.so");
    const QString inBuildFolder = folder + QStringLiteral("/../lib") + name;
    if (QFileInfo::exists(inBuildFolder))
        return inBuildFolder;
    return folder + u'/' + QStringLiteral(CUELINE_INSTALLED_PLUGIN_DIR) + name;
}

BurnerLibrary::Entry loadEntry(QString *error)
{
    static QMutex mutex;
    static BurnerLibrary::Entry entry = nullptr;
    static QString loadError;
    const QMutexLocker locker(&mutex);
    // A failure is kept as well: once |loadError| has text, later calls return it without trying
    // again.
    if (!entry && loadError.isEmpty()) {
        // resolve() loads the library when needed, and QLibrary's destructor does not unload it,
        // so |entry| outlives this object.
        QLibrary library(burnerLibraryPath());
        entry = reinterpret_cast<BurnerLibrary::Entry>(library.resolve(BurnerLibrary::entryName));
        if (!entry)
            loadError = library.errorString();
    }
    *error = loadError;
    return entry;
}

} // namespace

BurnOutcome BurnerLibrary::burn(const BurnRequest &request, BurnObserver &observer)
{
    QString error;
    const Entry entry = loadEntry(&error);
    // An outcome starts as Failed, so only the error text is set when loading fails.
    BurnOutcome outcome;
    if (!entry) {
        outcome.error = QStringLiteral("无法载入视频压制组件：%1").arg(error);
        return outcome;
    }
    entry(&request, &observer, &outcome);
    return outcome;
}
