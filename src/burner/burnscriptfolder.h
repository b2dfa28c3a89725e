#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private folder holding the script the burn draws, under a name chosen here:
// the filter reads it by that name, whatever the user's file is called. The fonts
// attached in its [Fonts] section are taken out by libass itself. Removed when the
// object goes.
class BurnScriptFolder
{
public:
    bool make(const QByteArray &script, QString *error);

    QString scriptPath() const { return m_folder->filePath(QStringLiteral("subtitles.ass")); }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};
