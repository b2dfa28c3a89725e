/*
 * Checks how the place of a line is carried between WebVTT cue settings and the \an and \pos
 * override tags. The two directions are first tested alone, by fromCueSettings and cueSettingsFor,
 * against a 1920 by 1080 play area. Then whole files are parsed and written through SubtitleFile,
 * where the play area comes from the script's header or a default. Settings with no tag
 * counterpart, such as size or region, are passed along beside the tags.
 */
#include "formats/assformat.h"
#include "formats/subtitlefile.h"
#include "formats/vttplacement.h"

#include <gtest/gtest.h>

namespace {

const PlayArea fullHd{1920, 1080};

struct SettingsCase
{
    const char16_t *settings;
    const char16_t *overrideBlock;
    // What the tags cannot express, expected in its original order and wording.
    const char16_t *otherSettings;
};

TEST(VttPlacement, cueSettingsSayTheAlignmentAndPlaceOfTheLine)
{
    // \an counts like a number pad: 1 to 3 bottom, 4 to 6 middle, 7 to 9 top. A whole line number
    // from 0 up means top and a negative one bottom, without a \pos. Percentages need a \pos:
    // position:20% is 0.2 × 1920 = 384 and line:10% is 0.1 × 1080 = 108. Where only one of the two
    // is given the other takes its default, so position:25% alone sits at the bottom edge, 1080,
    // and line:12.5% with align:start at x = 0.
    const SettingsCase cases[] = {
        {u"", u"", u""},
        {u"align:center line:-1", u"", u""},
        {u"align:start", u"{\\an1}", u""},
        {u"align:left", u"{\\an1}", u""},
        {u"align:end", u"{\\an3}", u""},
        {u"line:0", u"{\\an8}", u""},
        {u"line:0 align:start", u"{\\an7}", u""},
        {u"line:3 align:right", u"{\\an9}", u""},
        {u"line:-2 align:end", u"{\\an3}", u""},
        // A percentage places the top of the cue, centred on its position.
        {u"line:10% position:20%", u"{\\an8\\pos(384,108)}", u""},
        {u"position:10%,line-left line:90%,end align:start", u"{\\an1\\pos(192,972)}", u""},
        {u"line:50%,center", u"{\\an5\\pos(960,540)}", u""},
        {u"line:12.5% align:start", u"{\\an7\\pos(0,135)}", u""},
        {u"position:25%", u"{\\an2\\pos(480,1080)}", u""},
        {u"position:25% line:0", u"{\\an8\\pos(480,0)}", u""},
        {u"size:50% vertical:rl align:start", u"{\\an1}", u"size:50% vertical:rl"},
        {u"region:r1", u"", u"region:r1"},
        // What is no setting this knows stays as it was.
        {u"line:abc position:120%", u"", u"line:abc position:120%"},
    };
    for (const SettingsCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.settings).toStdString());
        const VttPlacement::Placed placed =
            VttPlacement::fromCueSettings(QString::fromUtf16(c.settings), fullHd);
        EXPECT_EQ(placed.overrideBlock, QString::fromUtf16(c.overrideBlock));
        EXPECT_EQ(placed.otherSettings, QString::fromUtf16(c.otherSettings));
    }
}

struct TagsCase
{
    const char16_t *text;
    const char16_t *otherSettings;
    const char16_t *settings;
};

TEST(VttPlacement, alignmentAndPositionTagsBecomeCueSettings)
{
    // Bottom centre is the default on both sides and gives no settings. Without an \an, \pos
    // anchors the bottom centre: (192,108) is 192/1920 = 10%,center and 108/1080 = 10%,end. Points
    // outside the area are held to 0% and 100%, as for (3840,-10). In the last case align:start
    // goes too, although \an8 writes no align of its own, since keeping it would move the line off
    // centre.
    const TagsCase cases[] = {
        {u"x", u"", u""},
        {u"{\\i1}x", u"size:50%", u"size:50%"},
        {u"{\\an2}x", u"", u""},
        {u"{\\an8}x", u"", u"line:0"},
        {u"{\\an7}x", u"", u"line:0 align:start"},
        {u"{\\an3}x", u"", u"align:end"},
        {u"{\\an5}x", u"", u"line:50%,center"},
        {u"{\\b1}x{\\an9}", u"", u"line:0 align:end"},
        {u"{\\pos(192,108)}x", u"", u"position:10%,center line:10%,end"},
        {u"{\\an7\\pos(480, 270)}x", u"", u"position:25%,line-left line:25%,start align:start"},
        {u"{\\an3\\pos(1920,1080)}x", u"", u"position:100%,line-right line:100%,end align:end"},
        {u"{\\pos(3840,-10)}x", u"", u"position:100%,center line:0%,end"},
        // The tags say where the line is; the effect's own settings of the same give way.
        {u"{\\an8}x", u"align:start line:-1 size:50%", u"line:0 size:50%"},
    };
    for (const TagsCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(VttPlacement::cueSettingsFor(QString::fromUtf16(c.text),
                                               QString::fromUtf16(c.otherSettings), fullHd),
                  QString::fromUtf16(c.settings));
    }
}

SubtitleData parsed(const QString &text, SubtitleFormat format)
{
    SubtitleData data;
    ReadOutcome outcome;
    SubtitleFile::parse(text, format, data, nullptr, &outcome);
    return data;
}

QString written(const SubtitleData &data, SubtitleFormat format)
{
    const EncodedText encoded = SubtitleFile::write(data, format, OutputEncoding::Utf8);
    // Not an ASSERT, because GoogleTest's fatal assertions can only be used in functions returning
    // void.
    EXPECT_TRUE(encoded.ok) << encoded.error.toStdString();
    return QString::fromUtf8(encoded.bytes);
}

// One cue for each way of placing: by line number, which needs only \an; by percentages, which
// need \pos; and by default, which must gain no tag.
const char16_t placedCues[] =
    u"WEBVTT\n\n"
    u"00:00:01.000 --> 00:00:02.000 line:0 align:start\n左上\n\n"
    u"00:00:03.000 --> 00:00:04.000 position:25% line:50%,center size:40%\n定点\n\n"
    u"00:00:05.000 --> 00:00:06.000\n底部\n\n";

TEST(VttPlacement, aWebVttFileSavedAsAssPlacesItsCues)
{
    const QString ass = written(parsed(QString::fromUtf16(placedCues), SubtitleFormat::WebVtt),
                                SubtitleFormat::Ass);
    // No play size in the header: libass's 384 by 288, as the \pos is given in.
    EXPECT_TRUE(ass.contains(u"PlayResX: \r\nPlayResY: \r\n"_qs)) << ass.toStdString();
    // The text follows an empty Effect field, so nothing of line:0 or align:start is left over
    // once \an7 says it.
    EXPECT_TRUE(ass.contains(u",{\\an7}左上\r\n"_qs)) << ass.toStdString();
    // 25% of 384 is 96 and 50% of 288 is 144. The size has no tag, so it is kept in the Effect
    // field, from where it can return to a cue.
    EXPECT_TRUE(ass.contains(u",size:40%,{\\an5\\pos(96,144)}定点\r\n"_qs)) << ass.toStdString();
    EXPECT_TRUE(ass.contains(u",,底部\r\n"_qs)) << ass.toStdString();
}

TEST(VttPlacement, throughAssAndBackTheCuesSitWhereTheyDid)
{
    const SubtitleData script =
        parsed(written(parsed(QString::fromUtf16(placedCues), SubtitleFormat::WebVtt),
                       SubtitleFormat::Ass),
               SubtitleFormat::Ass);
    // The second cue returns as position:25%,center where the source had position:25%. The anchor
    // is now spelled out but the place is the same; the other two cues return unchanged.
    EXPECT_EQ(
        written(script, SubtitleFormat::WebVtt),
        u"WEBVTT\n\n"
        u"00:00:01.000 --> 00:00:02.000 line:0 align:start\n左上\n\n"
        u"00:00:03.000 --> 00:00:04.000 position:25%,center line:50%,center size:40%\n定点\n\n"
        u"00:00:05.000 --> 00:00:06.000\n底部\n\n"_qs);
}

TEST(VttPlacement, aScriptSavedAsWebVttSaysWhereItsLinesAre)
{
    // The header's own play size has to be used here: 128/1280 is 10% and 648/720 is 90%. Measured
    // against the default 384 by 288, the same point would lie outside the area.
    const SubtitleData script = parsed(
        u"[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 1280\r\nPlayResY: 720\r\n\r\n"
        u"[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
        u"Effect, Text\r\n"
        u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\an8}顶上\r\n"
        u"Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\an1\\pos(128,648)}定点\r\n"_qs,
        SubtitleFormat::Ass);
    EXPECT_EQ(written(script, SubtitleFormat::WebVtt),
              u"WEBVTT\n\n00:00:01.000 --> 00:00:02.000 line:0\n顶上\n\n"
              u"00:00:03.000 --> 00:00:04.000 position:10%,line-left line:90%,end align:start\n"
              u"定点\n\n"_qs);
}

} // namespace
