#include "picturesizelimit.h"

#include <QImageReader>

namespace PictureSizeLimit {

QString refusalFor(QSize size)
{
    if (size.width() <= longestSide && size.height() <= longestSide)
        return {};
    return QStringLiteral("画面太大（%1×%2 像素，最大 %3×%3）")
        .arg(size.width())
        .arg(size.height())
        .arg(longestSide);
}

QSize declaredImageSize(const QString &path)
{
    // Only the header is read; the name says nothing of what the file holds.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() ? reader.size() : QSize();
}

} // namespace PictureSizeLimit
