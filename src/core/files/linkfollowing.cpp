#include "linkfollowing.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace LinkFollowing {
namespace {

constexpr int maxLinks = 40;

bool isSharedStickyFolder(const struct stat &folder)
{
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// The kernel's test for one link: the follower's or the folder owner's link, or a
// link in a folder that is not both shared and sticky.
bool mayFollow(const QFileInfo &link, const struct stat &linkStatus)
{
    if (linkStatus.st_uid == ::geteuid())
        return true;
    struct stat folder;
    if (::stat(QFile::encodeName(link.absolutePath()).constData(), &folder) != 0)
        return false;
    return !isSharedStickyFolder(folder) || folder.st_uid == linkStatus.st_uid;
}

QString refusalFor(const QFileInfo &link)
{
    return QStringLiteral("“%1”是其他用户放在共享文件夹“%2”中的符号链接，为了安全不跟随它写入")
        .arg(link.absoluteFilePath(), link.absolutePath());
}

} // namespace

Resolved resolve(const QString &path)
{
    Resolved resolved{path, QString()};
    for (int depth = 0; depth <= maxLinks; ++depth) {
        struct stat status;
        if (::lstat(QFile::encodeName(resolved.path).constData(), &status) != 0 ||
            !S_ISLNK(status.st_mode))
            return resolved;
        const QFileInfo link(resolved.path);
        if (!mayFollow(link, status)) {
            resolved.refusal = refusalFor(link);
            return resolved;
        }
        resolved.path = link.symLinkTarget();
    }
    resolved.refusal = QStringLiteral("符号链接层数太多");
    return resolved;
}

} // namespace LinkFollowing
