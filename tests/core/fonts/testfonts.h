#pragma once

#include "formats/subtitlefile.h"
#include "model/subtitledata.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// The Debian font files the font tests use (scripts/bootstrap installs them): a
// collection with CFF outlines, one with TrueType outlines named in Chinese, and a
// plain TrueType font.
namespace TestFonts {

inline const QString notoRegular = u"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"_qs;
inline const QString notoBold = u"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"_qs;
constexpr int notoSansSc = 2; // the face of Noto Sans CJK SC in both collections
inline const QString wqy = u"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"_qs;
inline const QString dejavu = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_qs;
inline const QString dejavuBold = u"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"_qs;

inline bool installed()
{
    for (const QString &file : {notoRegular, notoBold, wqy, dejavu, dejavuBold})
        if (!QFile::exists(file))
            return false;
    return true;
}

// A script that asks for each font by a Chinese name, an English name, a
// PostScript name and with '@', in bold, and for one font nobody has. Event 4
// draws 中 in DejaVu Sans, which has no Chinese.
inline const char script[] =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 360\nWrapStyle: 0\n\n"
    "[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
    "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
    "Style: Default,文泉驿微米黑,36,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
    "100,100,0,0,1,2,0,2,10,10,10,1\n"
    "Style: Noto,Noto Sans CJK SC,36,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
    "100,100,0,0,1,2,0,2,10,10,10,1\n"
    "Style: Tall,@Noto Sans CJK SC,36,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
    "100,100,0,0,1,2,0,7,10,10,10,1\n\n"
    "[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,文泉驿的中文字幕\n"
    "Dialogue: 0,0:00:02.00,0:00:03.00,Default,,0,0,0,,{\\fnWenQuanYi Micro "
    "Hei}英文名{\\fn文泉驿微米黑\\b1}粗体的字幕\n"
    "Dialogue: 0,0:00:03.00,0:00:04.00,Noto,,0,0,0,,思源的简体中文，还有{\\b1}粗体\n"
    "Dialogue: 0,0:00:04.00,0:00:05.00,Default,,0,0,0,,{\\fnDejaVu Sans}AVAWA To 中\n"
    "Dialogue: 0,0:00:05.00,0:00:06.00,Tall,,0,0,0,,（竖排）「文字」——一二三\n"
    "Dialogue: 0,0:00:06.00,0:00:07.00,Default,,0,0,0,,{\\fnNotoSansCJKsc-Regular}名称 "
    "{\\fnDejaVu Sans Bold}Kerning AV\n"
    "Dialogue: 0,0:00:07.00,0:00:08.00,Default,,0,0,0,,{\\fnNo Such Font 123}abc\n"
    "Comment: 0,0:00:08.00,0:00:09.00,Default,,0,0,0,,{\\fnCommented Font}not drawn\n";

inline SubtitleData scriptData()
{
    SubtitleData data;
    SubtitleFile::parse(QString::fromUtf8(script), SubtitleFormat::Ass, data);
    return data;
}

} // namespace TestFonts

#define SKIP_WITHOUT_TEST_FONTS()                                                                  \
    if (!TestFonts::installed())                                                                   \
    GTEST_SKIP() << "fonts-noto-cjk, fonts-wqy-microhei or fonts-dejavu-core is not installed"
