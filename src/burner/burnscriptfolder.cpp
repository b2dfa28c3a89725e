/*
 * Creates the temporary folder and writes the script into it; QFile buffers, so flush() is tested
 * too, to catch a write that fails late.
 */
#include "burnscriptfolder.h"

#include <QDir>
#include <QFile>

bool BurnScriptFolder::make(const QByteArray &script, QString *error)
{
    m_folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/cueline-burn-XXXXXX"));
    QFile file(scriptPath());
    if (!m_folder->isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(script) != script.size() || !file.flush()) {
        *error = QStringLiteral("无法在临时文件夹 %1 里写字幕").arg(QDir::tempPath());
        return false;
    }
    return true;
}
