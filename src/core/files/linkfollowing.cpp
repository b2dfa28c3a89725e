#include "linkfollowing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace LinkFollowing {
namespace {

constexpr int maxLinks = 40; // as the kernel's limit

bool isSharedStickyFolder(const struct stat &folder)
{
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// The kernel's test for one link in |folder|: the follower's or the folder owner's
// link, or a link in a folder that is not both shared and sticky.
bool mayFollow(const QString &folder, const struct stat &link)
{
    if (link.st_uid == ::geteuid())
        return true;
    struct stat status;
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return false;
    return !isSharedStickyFolder(status) || status.st_uid == link.st_uid;
}

QString refusalFor(const QString &link, const QString &folder)
{
    return QStringLiteral("“%1”是其他用户放在共享文件夹“%2”中的符号链接，为了安全不跟随它写入")
        .arg(link, folder);
}

// What the link at |path| holds, as written: absolute, or relative to its folder.
QString linkText(const QString &path)
{
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t length =
        ::readlink(QFile::encodeName(path).constData(), text.data(), size_t(text.size()));
    return length < 0 ? QString() : QFile::decodeName(text.left(length));
}

QStringList partsOf(const QString &path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

// Walks the path one name at a time as the kernel does, so that a link anywhere
// on the way, a folder's or the file's, is judged; what is reached is a path
// without links, whose last names may not exist yet.
Resolved resolve(const QString &path)
{
    // Not QFileInfo::absoluteFilePath(): it takes "link/.." away by the letters,
    // where the kernel goes to the folder above the one the link points to.
    QStringList pending = partsOf(path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path);
    QString reached = QStringLiteral("/");
    int links = 0;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        if (name == u".")
            continue;
        if (name == u"..") {
            reached = QFileInfo(reached).path();
            continue;
        }
        const QString next = joined(reached, name);
        struct stat status;
        if (::lstat(QFile::encodeName(next).constData(), &status) != 0 ||
            !S_ISLNK(status.st_mode)) {
            reached = next;
            continue;
        }
        if (!mayFollow(reached, status))
            return {next, refusalFor(next, reached)};
        if (++links > maxLinks)
            return {next, QStringLiteral("符号链接层数太多")};
        const QString target = linkText(next);
        if (target.isEmpty())
            return {next, QStringLiteral("无法读取符号链接“%1”").arg(next)};
        pending = partsOf(target) + pending;
        if (target.startsWith(u'/'))
            reached = QStringLiteral("/");
        // else: a relative target goes on from the folder that holds the link.
    }
    return {reached, QString()};
}

} // namespace LinkFollowing
