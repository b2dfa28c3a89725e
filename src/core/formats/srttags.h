#pragma once

#include <QString>
#include <QStringView>

// SRT marks a line's look with HTML-like tags, ASS with override blocks; a text read
// from SRT and written as ASS has its tags turned into blocks, or every player
// shows them as text.
namespace SrtTags {

// |text| with each formatting tag as an override block of its own:
// - <i> </i> <b> </b> <u> </u> <s> </s>, in any letter case, become {\i1} {\i0}
//   {\b1} {\b0} {\u1} {\u0} {\s1} {\s0};
// - <font face="F" size="N" color="#RRGGBB"> becomes {\fnF\fsN\c&HBBGGRR&}, for the
//   attributes it has that can be read, in that order whatever their order in the
//   tag (quotes are optional; colours may also be CSS colour keywords);
// - </font> restores what its opening tag set, in the same order: the values of the
//   <font> tags around it, or the style's (\fn, \fs, \c) outside them all.
// A closing tag without its opening tag, and any other text, stays as it is.
QString toOverrideBlocks(QStringView text);

} // namespace SrtTags
