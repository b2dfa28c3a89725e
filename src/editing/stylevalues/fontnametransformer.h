#pragma once

#include <QFont>
#include <QString>
#include <QVariant>

// Shows a font as its display name, as the style editor's font name field and the
// line effect panel's font label do. The style editor saves that text as the
// style's Fontname, so the name is one a subtitle renderer can find the face by:
// the family followed by the style name ("微软雅黑 Bold"), and the family alone
// for the regular face. One way only: a name is never turned back into a font.
namespace FontNameTransformer {

// The display name of |value| when it holds a font; the empty text for anything
// else, a null value included.
QString transformedValue(const QVariant &value);

// The display name of |font|. A font without a style name (one not picked from the
// font database) is named from its weight and slant.
QString displayName(const QFont &font);

// The display name of a face given by family and style name.
QString displayName(const QString &family, const QString &styleName);

} // namespace FontNameTransformer
