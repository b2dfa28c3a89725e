#pragma once

#include <QString>

// One entry of the batch tool's file list: a file (or folder) as it was added,
// with the output folder its results go to. Plain path texts, not URLs.
struct KeyValueTools
{
    QString names;  // last path component, extension included
    QString intURL; // the full path as added (a trailing "/" dropped)
    QString outURl; // the output folder (a folder, the same for every entry)
    QString dic;    // the folder holding the file: intURL without its last component
    QString suffix; // the extension of names without the dot; empty when none

    // The entry for |path|. Nothing about the path is checked.
    static KeyValueTools fromPath(const QString &path, const QString &outputFolder);

    friend bool operator==(const KeyValueTools &, const KeyValueTools &) = default;
};

namespace BatchPath {

// The text after the last "." of |name|; empty when there is none.
QString extensionOf(const QString &name);

// |path| with the extension of its last component and that dot removed.
QString withoutExtension(const QString &path);

} // namespace BatchPath
