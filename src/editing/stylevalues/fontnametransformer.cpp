/*
 * Builds the name in steps: a variant is unpacked to a font, the font is reduced to family and
 * style name, and the two are joined. The overloads of displayName() end in the one taking two
 * texts, which decides when the style is left out.
 */
#include "fontnametransformer.h"

#include <QStringList>

namespace FontNameTransformer {
namespace {

// Style names of the regular face, which renderers know by the family alone.
bool isRegularStyle(const QString &styleName)
{
    return styleName.isEmpty() || styleName.compare(u"Regular", Qt::CaseInsensitive) == 0 ||
           styleName.compare(u"Normal", Qt::CaseInsensitive) == 0;
}

QString weightName(int weight)
{
    struct Named
    {
        int weight;
        const char *name;
    };
    static constexpr Named names[] = {
        {QFont::Thin, "Thin"}, {QFont::ExtraLight, "ExtraLight"}, {QFont::Light, "Light"},
        {QFont::Normal, ""},   {QFont::Medium, "Medium"},         {QFont::DemiBold, "DemiBold"},
        {QFont::Bold, "Bold"}, {QFont::ExtraBold, "ExtraBold"},   {QFont::Black, "Black"},
    };
    // Weights between the named ones take the nearest name. The strict comparison below keeps the
    // earlier entry on a tie, so 650 gives DemiBold and not Bold.
    const Named *nearest = &names[0];
    for (const Named &named : names) {
        if (qAbs(named.weight - weight) < qAbs(nearest->weight - weight))
            nearest = &named;
    }
    return QString::fromLatin1(nearest->name);
}

QString styleNameOf(const QFont &font)
{
    // The font's own style name wins over weight and slant.
    if (!font.styleName().isEmpty())
        return font.styleName();
    QStringList words;
    if (const QString weight = weightName(font.weight()); !weight.isEmpty())
        words << weight;
    if (font.style() == QFont::StyleItalic)
        words << QStringLiteral("Italic");
    else if (font.style() == QFont::StyleOblique)
        words << QStringLiteral("Oblique");
    // An upright font of normal weight adds no words, and the empty text then counts as the
    // regular face. Bold with italic gives "Bold Italic".
    return words.join(QLatin1Char(' '));
}

} // namespace

QString transformedValue(const QVariant &value)
{
    // The exact type is asked for, so a variant holding a string is not converted to a font.
    if (value.typeId() != QMetaType::QFont)
        return QStringLiteral("");
    return displayName(value.value<QFont>());
}

QString displayName(const QFont &font)
{
    return displayName(font.family(), styleNameOf(font));
}

QString displayName(const QString &family, const QString &styleName)
{
    if (family.isEmpty())
        return QStringLiteral("");
    if (isRegularStyle(styleName))
        return family;
    return family + QLatin1Char(' ') + styleName;
}

} // namespace FontNameTransformer
