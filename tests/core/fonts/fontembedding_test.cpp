/*
 * Checks how fonts are put into and read out of the [Fonts] section that a script keeps as raw
 * rows. The first tests work on section lists alone: adding, replacing by name, reading back and
 * naming what does not decode. Another parses and writes a whole script to see that the section
 * survives unchanged. The last ones embed the fonts a check found, and expect the original
 * sections back when a licence forbids it or the caller cancels.
 */
#include "fonts/assfontattachment.h"
#include "fonts/fontcheck.h"
#include "fonts/fontembedding.h"
#include "formats/subtitlefile.h"
#include "support/testenvironment.h"
#include "testfonts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Sections that embedding must pass through untouched. The "!!!!" row would be valid font data,
// but under [Graphics] it must not be read as a font.
const QList<KeptSection> otherSections = {
    KeptSection{{u"[Graphics]"_qs, u"filename: logo.png"_qs, u"!!!!"_qs}},
    KeptSection{{u"[Aegisub Project Garbage]"_qs, u"Video File: a.mkv"_qs}}};

// Puts [Fonts] third, after the two other sections, so the tests find it at index 2.
QList<KeptSection> withFontsSection(const QStringList &rows)
{
    return otherSections + QList<KeptSection>{KeptSection{QStringList{u"[Fonts]"_qs} + rows}};
}

TEST(FontEmbedding, attachedFontsReadBackAndOtherSectionsStay)
{
    // The second array needs its explicit length: it starts with a zero byte, where a plain C
    // string would end.
    const QByteArray first("first font bytes, any length: 31"), second("\0\1\2\3\xff", 5);
    const QList<KeptSection> sections = FontEmbedding::withAttached(
        otherSections, {{u"a_0.ttf"_qs, first}, {u"b_0.otf"_qs, second}});
    // There was no [Fonts] section to extend, so one is added after the two given.
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections.mid(0, 2), otherSections);
    EXPECT_EQ(sections.at(2).rows.first(), u"[Fonts]"_qs);
    EXPECT_EQ(sections.at(2).rows.at(1), u"fontname: a_0.ttf"_qs);
    const QList<AttachedFont> read = FontEmbedding::attached(sections);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.at(0).name, u"a_0.ttf"_qs);
    EXPECT_EQ(read.at(0).bytes, first);
    EXPECT_EQ(read.at(1).name, u"b_0.otf"_qs);
    EXPECT_EQ(read.at(1).bytes, second);
}

// Rows already in [Fonts] stay as they were; an attachment of the same name is
// replaced where it stands, a new one goes after the last, before trailing blanks.
TEST(FontEmbedding, keepsTheRowsThereAndReplacesByName)
{
    const QStringList kept = AssFontAttachment::encode(u"kept_0.ttf"_qs, "kept");
    const QStringList old = AssFontAttachment::encode(u"same_0.ttf"_qs, "old bytes");
    const QList<KeptSection> before = withFontsSection(kept + old + QStringList{u""_qs});
    const QList<KeptSection> after = FontEmbedding::withAttached(
        before, {{u"same_0.ttf"_qs, "new"}, {u"new_0.ttf"_qs, "added"}});
    EXPECT_EQ(after.mid(0, 2), otherSections);
    const QStringList &rows = after.at(2).rows;
    // Row 0 is the section header, so the attachment that was there first begins at row 1.
    EXPECT_EQ(rows.mid(1, kept.size()), kept);
    EXPECT_EQ(rows.last(), u""_qs);
    QStringList names;
    QList<QByteArray> bytes;
    for (const AttachedFont &font : FontEmbedding::attached(after)) {
        names.append(font.name);
        bytes.append(font.bytes);
    }
    // Decoded order follows row order: the replaced font keeps its place between the kept one and
    // the new one.
    EXPECT_EQ(names, (QStringList{u"kept_0.ttf"_qs, u"same_0.ttf"_qs, u"new_0.ttf"_qs}));
    EXPECT_EQ(bytes, (QList<QByteArray>{"kept", "new", "added"}));
}

TEST(FontEmbedding, anAttachmentThatDoesNotDecodeIsNamed)
{
    QStringList problems;
    // Two ways to fail: each character of "abc{~" lies past '`', the highest one the encoding
    // uses, and empty_0.ttf has no data rows before the next name. Neither stops the reading, so
    // good_0.ttf is still returned.
    const QList<AttachedFont> read = FontEmbedding::attached(
        withFontsSection(QStringList{u"fontname: bad_0.ttf"_qs, u"abc{~"_qs,
                                     u"fontname: empty_0.ttf"_qs, u"fontname: good_0.ttf"_qs} +
                         AssFontAttachment::encodeData("good")),
        &problems);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().name, u"good_0.ttf"_qs);
    EXPECT_EQ(problems, (QStringList{u"[Fonts] 中的字体 bad_0.ttf 无法解码"_qs,
                                     u"[Fonts] 中的字体 empty_0.ttf 无法解码"_qs}));
}

TEST(FontEmbedding, attachmentNamesAsScriptsWriteThem)
{
    EXPECT_EQ(FontEmbedding::attachmentName(u"NotoSansCJKsc-Regular.otf"_qs),
              u"NotoSansCJKsc-Regular_0.otf"_qs);
    EXPECT_EQ(FontEmbedding::attachmentName(u"wqy-microhei.ttc"_qs), u"wqy-microhei_0.ttc"_qs);
    // Each blank or Chinese character becomes one underscore: five of them, then "_0" before the
    // suffix, which makes six underscores in a row.
    EXPECT_EQ(FontEmbedding::attachmentName(u"方正 字体.ttf"_qs), u"______0.ttf"_qs);
}

// [Fonts] as read is written back byte for byte: its rows, their order, the blank
// rows inside it.
TEST(FontEmbedding, savingKeepsTheFontsSectionAsItWas)
{
    // 200 bytes encode to 267 characters, that is three rows of 80 and one of 27, so full and
    // short rows both have to survive. The blank row between the two fonts is part of the
    // comparison.
    const QByteArray fonts =
        "[Fonts]\r\nfontname: x_0.ttf\r\n" +
        AssFontAttachment::encodeData(QByteArray(200, 'x')).join(u"\r\n").toLatin1() +
        "\r\n\r\nfontname: y_0.ttf\r\n!!!!\r\n";
    // The sample script gets the same CRLF line ends as the section, because the written bytes are
    // compared exactly.
    const QByteArray script = QByteArray(TestFonts::script).replace('\n', "\r\n") + "\r\n" + fonts;
    SubtitleData data;
    SubtitleFile::parse(QString::fromUtf8(script), SubtitleFormat::Ass, data);
    const QByteArray written =
        SubtitleFile::write(data, SubtitleFormat::Ass, OutputEncoding::Utf8).bytes;
    ASSERT_TRUE(written.contains(fonts)) << written.toStdString();
    EXPECT_TRUE(written.endsWith(fonts));
}

// A font whose licence forbids embedding leaves the script's sections as they were.
TEST(FontEmbedding, aForbiddingLicenceAttachesNothing)
{
    SKIP_WITHOUT_TEST_FONTS();
    QTemporaryDir folder;
    QByteArray font = readFileBytes(TestFonts::dejavu);
    // An OpenType file starts with a 12-byte header, holding the table count at offset 4, followed
    // by records of 16 bytes. A record has its tag first and the table's offset at byte 8; fsType
    // is at byte 8 of the OS/2 table. Numbers are big-endian.
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        const char *record = font.constData() + 12 + 16 * i;
        if (QByteArray(record, 4) == "OS/2")
            qToBigEndian(quint16(0x0002), font.data() + qFromBigEndian<quint32>(record + 8) + 8);
    }
    QFile file(folder.filePath(u"restricted.ttf"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(font);
    file.close();
    // The catalogue lists just this folder, so "DejaVu Sans" resolves to the patched copy and not
    // to the installed font.
    const FontCatalog catalog(folder.path());
    SubtitleData data = TestFonts::scriptData();
    data.keptSections = otherSections;
    // With the first style renamed and a single event kept, the restricted font is what the script
    // needs.
    data.arraStyle.first().value.replace(u"文泉驿微米黑"_qs, u"DejaVu Sans"_qs);
    data.array = data.array.mid(0, 1);
    const FontCheck check = FontChecks::check(data, catalog);
    // The same data and check serve both rounds, because the new sections are returned in the
    // result and not written into data. The licence decides the first round and is overridden in
    // the second.
    for (const bool ignoreLicense : {false, true}) {
        const FontEmbed embed =
            FontEmbedding::embedUsedFonts(data, check, catalog, false, ignoreLicense);
        EXPECT_EQ(embed.report.ok(), ignoreLicense) << embed.report.error.toStdString();
        if (!ignoreLicense) {
            EXPECT_TRUE(embed.report.error.contains(u"fsType"_qs));
            EXPECT_EQ(embed.sections, otherSections);
        } else {
            EXPECT_EQ(FontEmbedding::attached(embed.sections).size(), 1);
        }
    }
}

TEST(FontEmbedding, cancellingAttachesNothing)
{
    SKIP_WITHOUT_TEST_FONTS();
    const FontCatalog catalog;
    const SubtitleData data = TestFonts::scriptData();
    const FontCheck check = FontChecks::check(data, catalog);
    // The callback returns true on its first call and false on its second, which cancels after the
    // work has begun. Fonts already prepared by then must not show up in the result.
    qsizetype calls = 0;
    const FontEmbed embed = FontEmbedding::embedUsedFonts(data, check, catalog, false, false,
                                                          [&](qsizetype done, qsizetype total) {
                                                              // Progress is reported before the work is complete,
                                                              // so a cancel from here can still take effect.
                                                              EXPECT_LT(done, total);
                                                              return ++calls < 2;
                                                          });
    EXPECT_EQ(embed.report.error, u"已取消"_qs);
    EXPECT_EQ(embed.sections, data.keptSections);
    EXPECT_TRUE(embed.attachedNames.isEmpty());
}

} // namespace
