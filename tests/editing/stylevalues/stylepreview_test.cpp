/*
 * Checks style drawing by comparing whole pictures instead of stored images. A plain style is the
 * baseline: changing one of its fields must change the picture, and a sample with nothing to show
 * must leave the background. Size and background are fixed in one helper, so two pictures can
 * differ only through style or sample.
 */
#include "stylevalues/stylepreview.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The leading comma makes split give an empty piece 0, so fields count from 1: piece 3 is
// &H00FFFFFF.
const QString plainStyle =
    u",DejaVu Sans,40,&H00FFFFFF,&H00000000,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1"_qs;

// |plainStyle| with the field at |piece| (1 is Fontname, 7 Bold) set to |value|.
QString withField(int piece, const QString &value)
{
    QStringList fields = plainStyle.split(u',');
    fields[piece] = value;
    return fields.join(u',');
}

QImage drawn(const QString &style, const QString &sample = u"Style 样式"_qs)
{
    static const StylePreview preview;
    return preview.render(style, sample, QSize(320, 80), QColor(0x80, 0x80, 0x80), 4);
}

} // namespace

TEST(StylePreviewDrawing, EveryValueAPlayerShowsChangesThePicture)
{
    const QImage plain = drawn(plainStyle);
    // If the sample were not drawn at all, this would stop the test before the cases.
    ASSERT_NE(plain, drawn(plainStyle, u" "_qs)) << "the sample is drawn";
    const struct
    {
        const char *name;
        int piece;
        QString value;
    } cases[] = {
        {"bold", 7, u"-1"_qs},
        {"italic", 8, u"-1"_qs},
        {"underline", 9, u"-1"_qs},
        {"strike-out", 10, u"-1"_qs},
        {"scale x", 11, u"150"_qs},
        {"scale y", 12, u"60"_qs},
        {"spacing", 13, u"6"_qs},
        {"angle", 14, u"15"_qs},
        {"opaque box", 15, u"3"_qs},
        {"outline", 16, u"5"_qs},
        {"shadow", 17, u"4"_qs},
        {"fill", 3, u"&H0000FFFF"_qs},
        {"outline colour", 5, u"&H00FF0000"_qs},
        {"fill alpha", 3, u"&H80FFFFFF"_qs},
        {"font", 1, u"DejaVu Serif"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(drawn(withField(c.piece, c.value)), plain);
    }
}

TEST(StylePreviewDrawing, NothingToDrawLeavesTheGround)
{
    const QColor ground(0x80, 0x80, 0x80);
    // A null string and one of blanks only must both count as nothing to draw.
    for (const QString &sample : {QString(), u"  "_qs}) {
        const QImage picture = drawn(plainStyle, sample);
        EXPECT_EQ(picture.size(), QSize(320, 80));
        EXPECT_EQ(picture.pixelColor(160, 40), ground);
    }
}
