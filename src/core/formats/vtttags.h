#pragma once

#include <QString>
#include <QStringView>

// WebVTT marks a cue's look with <i>, <b>, <u>, classes (<c.yellow>), voices
// (<v Speaker>), <lang>, <ruby> and <rt>, and inner time stamps, and spells "&", "<"
// and ">" as entities. A line read from WebVTT keeps its text as written, so that
// every tag comes back when it is saved as WebVTT again.
namespace VttTags {

// |cueText| as ASS markup: <i> <b> <u> and their closing tags become {\i1} {\i0}
// {\b1} {\b0} {\u1} {\u0}; a voice, class, language and ruby tag has no override
// tag and goes (a ruby text stays, in brackets after its base: 漢字（かんじ）), so do
// inner time stamps; the entities become the characters they name.
QString toOverrideBlocks(QStringView cueText);

// |cueText| as SRT writes it: the same, but <i> <b> <u> kept as tags.
QString toSrtTags(QStringView cueText);

// Plain text as WebVTT spells it: "&", "<" and ">" as entities.
QString escaped(QStringView plain);

// The text between the tags as a reader shows it: entities decoded.
QString unescaped(QStringView text);

} // namespace VttTags
