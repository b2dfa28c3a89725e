#pragma once

#include <QColor>
#include <QString>

// Colours as ASS writes them: "&H" and upper-case hexadecimal pairs, alpha, blue,
// green, red in style fields (&HAABBGGRR) and blue, green, red in override tags
// (&HBBGGRR). The codec has no state. Alpha bytes travel as plain numbers 0 to 255
// beside the colour and are never folded into a colour's own opacity.
namespace AssColour {

// Which editor's variant: the style editor reads fields in style form and writes
// BBGGRR without a prefix; the line effect editor reads and writes the tag form.
enum class Form { Style, Tag };

// Two upper-case hexadecimal digits of |n|. Numbers outside 0 to 255 are clamped
// first, since alpha numbers come from fields the user types into freely.
QString ToHex(int n);

// The colour's red, green and blue as sRGB bytes, each component times 255 and
// truncated (never rounded), joined in the order blue, green, red: "BBGGRR" for
// the style form, "&HBBGGRR" for the tag form. The colour's opacity is ignored.
QString changeUIColorToRGB(const QColor &colour, Form form);

// The opaque colour of a colour text. Blanks around it are ignored and digits may
// be in either case; a text starting with "&" loses its prefix ("&H" and, in the
// style form, the alpha pair). The next three pairs are blue, green and red, each
// read from its leading hexadecimal digits; a pair that is missing or does not
// start with a digit reads 0, and anything after the sixth character is ignored.
QColor colorWithHexString(const QString &text, Form form);

// The decimal text of a hexadecimal number read as strtoul reads it in base 16:
// leading blanks skipped, an optional "0x", digits up to the first other character,
// no digits giving "0". A sign is not read: "-1" has no digits and gives "0". Empty or null text
// gives a null QString. Values too large for 64 bits saturate.
QString getIntValueByHex(const QString &text);

} // namespace AssColour
