#pragma once

#include "model/subtitledata.h"

#include <QList>
#include <QSet>
#include <QString>

// A script's font names rewritten for fonts renamed with a prefix (FontRename):
// the styles' Fontname and every \fn of the lines, '@' kept in front.
struct RenamedScriptFonts
{
    StyleList styles;
    struct Text
    {
        int row;
        QString text;
    };
    QList<Text> texts; // only the lines that changed
};

namespace ScriptFontNames {

// |families| are the names as the script asks for them (no '@'), matched as libass
// matches names: ASCII letters in any case.
RenamedScriptFonts withPrefix(const SubtitleData &data, const QSet<QString> &families,
                              const QString &prefix);

// |text| with |prefix| before each \fn name among |families| (lowered as above).
QString textWithPrefix(const QString &text, const QSet<QString> &loweredFamilies,
                       const QString &prefix);

} // namespace ScriptFontNames
