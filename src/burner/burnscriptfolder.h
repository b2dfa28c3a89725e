#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private folder the burn draws from: the script under a name chosen here, and
// a fonts folder with the fonts attached in the script's [Fonts] section (which
// FFmpeg's ass filter does not take out itself) and links to the font files of
// the script's own fonts folder. Removed when the object goes.
class BurnScriptFolder
{
public:
    bool make(const QByteArray &script, const QString &scriptFontsFolder, QString *error);

    QString scriptPath() const { return m_folder->filePath(QStringLiteral("subtitles.ass")); }
    QString fontsPath() const { return m_folder->filePath(QStringLiteral("fonts")); }

private:
    bool writeAttachedFonts(const QByteArray &script);
    void linkFontsOf(const QString &folder);

    std::unique_ptr<QTemporaryDir> m_folder;
};
