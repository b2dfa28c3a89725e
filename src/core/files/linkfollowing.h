#pragma once

#include <QString>

// Where a write to a path that names a symbolic link lands. A writer that puts a
// new file in place of the old one with rename() must find the file behind the
// link itself, and so must also apply the rule by which the kernel refuses to
// follow links (fs.protected_symlinks): a link in a folder that everybody may
// write and that has the sticky bit set (such as /tmp) is followed only when it
// belongs to this process's user or to the folder's owner. Anyone may plant a
// link there, and following theirs would let them choose which file is replaced.
namespace LinkFollowing {

struct Resolved
{
    QString path;    // absolute, without links; its last names may not exist yet
    QString refusal; // why a link on the way is not followed; empty when none is
};

// Follows every link on the way to |path|, a folder's as well as the file's (no
// more than the kernel's 40).
Resolved resolve(const QString &path);

} // namespace LinkFollowing
