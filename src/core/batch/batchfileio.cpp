/*
 * Reads and writes whole subtitle files for batch steps and turns each failure into a short
 * reason. readText() goes from existence through reading to decoding, with a different text for
 * each stage. writeUtf8() leaves its reason in a variable of the current thread, so writeFailure()
 * has to be called on the thread that wrote, before its next write.
 */
#include "batchfileio.h"

#include "files/regularfile.h"
#include "files/safefilewrite.h"
#include "formats/openedsubtitle.h"

#include <QFile>
#include <QFileInfo>

namespace BatchFileIO {
namespace {

// The reason the last write on this thread failed; the batch steps run on several.
thread_local QString lastWriteFailure;

} // namespace

std::optional<QString> readText(const QString &path, QString *reason, const QString &charset)
{
    // Tested apart from reading so that a missing file gets its own reason; a link to a missing
    // target counts as missing too.
    if (!QFileInfo::exists(path)) {
        *reason = QStringLiteral("文件不存在");
        return std::nullopt;
    }
    QString problem;
    const std::optional<QByteArray> bytes = RegularFile::read(path, &problem);
    if (!bytes) {
        *reason = QStringLiteral("无法读取：%1").arg(problem);
        return std::nullopt;
    }
    DecodedText decoded = decodeForOpening(*bytes, charset, NamedCharset::Strict);
    if (!decoded.ok) {
        *reason = charset.isEmpty() ? QStringLiteral("无法解码")
                                    : QStringLiteral("无法以 %1 解码").arg(charset);
        return std::nullopt;
    }
    // A member is not moved out by a plain return, so the move saves copying the whole text.
    return std::move(decoded.text);
}

bool writeUtf8(const QString &path, const QString &text, QString *reason)
{
    QString failure;
    if (SafeFileWrite::writeFile(path, text.toUtf8(), &failure)) {
        // Without this, writeFailure() would still give the reason of an older write after a
        // successful one.
        lastWriteFailure.clear();
        return true;
    }
    lastWriteFailure = failure;
    if (reason)
        *reason = failure;
    return false;
}

QString writeFailure()
{
    if (lastWriteFailure.isEmpty())
        return QStringLiteral("无法写入");
    return QStringLiteral("无法写入：%1").arg(lastWriteFailure);
}

} // namespace BatchFileIO
