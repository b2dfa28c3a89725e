/*
 * Checks the text form that fonts take inside a script, in both directions: bytes to rows and rows
 * back to bytes. Fixed vectors pin the exact characters, generated data pins row length and tails,
 * and malformed rows must give no value. With libass available, the project's own decoder is left
 * out: libass decodes the rows itself, and its frame must equal one drawn with the same font
 * loaded from a file.
 */
#include "fonts/assfontattachment.h"

#ifdef CUELINE_HAS_LIBASS
#include "assframes.h"
#include "files/regularfile.h"
#include "files/safefilewrite.h"
#include "fonts/fontsubset.h"
#include "testfonts.h"
#endif

#include <gtest/gtest.h>

namespace {

struct KnownEncoding
{
    QByteArray bytes;
    const char *text;
};

class AssFontAttachmentKnown : public testing::TestWithParam<KnownEncoding>
{
};

// Three bytes become four 6-bit values, each plus 33. "ABC" splits into 16, 20, 9, 3 and so gives
// "15*$"; the lone "A" gives 16 and then its last two bits padded with zeros, 16 again, hence
// "11".
TEST_P(AssFontAttachmentKnown, encodesSixBitsPerCharacterFrom33)
{
    EXPECT_EQ(AssFontAttachment::encodeData(GetParam().bytes).join(QString()),
              QString::fromLatin1(GetParam().text));
    EXPECT_EQ(AssFontAttachment::decode({QString::fromLatin1(GetParam().text)}), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Vectors, AssFontAttachmentKnown,
                         testing::Values(KnownEncoding{QByteArray(), ""},
                                         KnownEncoding{QByteArray(3, '\0'), "!!!!"},
                                         KnownEncoding{QByteArray(3, '\xff'), "````"},
                                         KnownEncoding{"ABC", "15*$"}, KnownEncoding{"A", "11"},
                                         KnownEncoding{"AB", "15)"},
                                         KnownEncoding{"ABCA", "15*$11"}));

TEST(AssFontAttachment, rowsOfEightyAndBackForEveryTailLength)
{
    // The sizes cover each remainder modulo 3 and both sides of a full row: 60 bytes fill 80
    // characters exactly, 59 give 79, and 61 spill two characters into a second row.
    for (int size : {0, 1, 2, 3, 59, 60, 61, 62, 1000}) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 37 + 11);
        const QStringList rows = AssFontAttachment::encode(u"font_0.ttf"_qs, bytes);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), u"fontname: font_0.ttf"_qs);
        const QStringList data = rows.mid(1);
        // The last row may be short, so it is left out; the signed index also copes with there
        // being no data rows.
        for (qsizetype i = 0; i + 1 < data.size(); ++i)
            EXPECT_EQ(data.at(i).size(), 80) << size;
        EXPECT_EQ(AssFontAttachment::decode(data), bytes) << size;
    }
}

TEST(AssFontAttachment, refusesWhatIsNoEncoding)
{
    // A single character left after groups of four carries 6 bits, too few for a byte.
    EXPECT_FALSE(AssFontAttachment::decode({u"15*$1"_qs})); // one character left over
    EXPECT_FALSE(AssFontAttachment::decode({u"15 *$"_qs})); // a blank inside
    EXPECT_FALSE(AssFontAttachment::decode({u"15*a"_qs}));  // past '`'
    // Blanks around a row are dropped, and the rows are joined before decoding.
    EXPECT_EQ(AssFontAttachment::decode({u"  15*$ "_qs, u"11"_qs}), QByteArray("ABCA"));
}

#ifdef CUELINE_HAS_LIBASS
TEST(AssFontAttachment, libassDrawsWithTheFontItDecodes)
{
    SKIP_WITHOUT_TEST_FONTS();
    QString error;
    const QByteArray font = *RegularFile::read(TestFonts::wqy, &error);
    const QByteArray subset = *FontSubset::subset(font, 0, {U'字', U'幕'}, &error);
    const QString fontFile = QDir::temp().filePath(u"cueline-attachment-test.ttf"_qs);
    ASSERT_TRUE(SafeFileWrite::writeFile(fontFile, subset, &error));
    const QByteArray script =
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 360\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
        "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
        "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,文泉驿微米黑,48,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
        "100,100,0,0,1,2,0,2,10,10,10,1\n\n[Fonts]\n" +
        AssFontAttachment::encode(u"wqy_0.ttf"_qs, subset).join(u'\n').toUtf8() +
        "\n\n[Events]\n"
        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,字幕\n";
    // Neither renderer may use the installed fonts, so a match can come only from the rows in the
    // script or from the added file.
    AssFrames attached({}, true);
    AssFrames added({fontFile});
    const QByteArray expected = added.frame(script, 1000);
    // The file can go now: the constructor of AssFrames has already read its bytes.
    QFile::remove(fontFile);
    // Two renderers that found no font would both give black frames and compare equal, so a blank
    // frame has to fail first.
    ASSERT_NE(expected, QByteArray(expected.size(), '\0'));
    EXPECT_TRUE(attached.frame(script, 1000) == expected);
}
#endif

} // namespace
