#pragma once

#include <QString>
#include <QStringView>

// The small rules of the style editor window that need no window: reading the
// alpha fields, the alpha level indicators, the style name check and the default
// style setting.
namespace StyleEditorRules {

// The alpha level indicators run over the alpha byte's range.
inline constexpr int minimumLevel = 0;
inline constexpr int maximumLevel = 255;

// The level an alpha text puts its indicator at: its leading integer held to the
// indicator's range.
int levelFromAlphaText(QStringView text);

// The alpha text a moved level indicator writes into its field (doMainAlpha,
// doBorderAlpha, doShadowAlpha).
QString alphaTextFromLevel(int level);

// Whether the confirm button may take |name| as a style's name. Besides an empty
// name, a name holding a comma or a line break is refused: written into a Style row
// it would shift every field after it, or split the row.
bool isAcceptableStyleName(QStringView name);

// Whether saving the style titled |title| in the style pop-up also updates the
// per-user default style: the title contains "efault", case-sensitively, so
// "Default", "MyDefault" and "default" do and "DEFAULT" does not.
bool isDefaultStyleTitle(QStringView title);

// Stores |valueText| as the per-user default style when |title| is a default
// style's title; returns whether it did.
bool storeIfDefaultStyle(QStringView title, const QString &valueText);

} // namespace StyleEditorRules
