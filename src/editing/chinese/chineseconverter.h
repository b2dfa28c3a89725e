#pragma once

#include "chinese/bilingualtext.h"
#include "chinese/textchange.h"
#include "model/subtitledata.h"

#include <QString>

#include <memory>
#include <vector>

class OpenccConversion;

// 简繁转换 of line texts in the editor's own process, with OpenCC. Only the shown
// text is converted: override blocks (with the \fn and \r names in them),
// drawings and SRT tags stay as they are (see VisibleText), and so does
// everything but the line's text (its style name above all).
class ChineseConverter
{
public:
    // OpenCC's own configurations of the same names.
    enum class Configuration { S2T, T2S, S2TW, S2TWP, TW2SP, S2HK, HK2S };
    static constexpr Configuration configurations[] = {
        Configuration::S2T,   Configuration::T2S,  Configuration::S2TW, Configuration::S2TWP,
        Configuration::TW2SP, Configuration::S2HK, Configuration::HK2S};

    // "s2twp"
    static QString nameOf(Configuration configuration);
    // "简体 → 台湾正体（含台湾用语）"
    static QString labelOf(Configuration configuration);

    // Throws std::exception when OpenCC cannot load the configuration's dictionaries.
    explicit ChineseConverter(Configuration configuration);
    ~ChineseConverter();

    QString converted(const QString &lineText) const;

    // The lines at |rows| (every line when empty) whose texts the conversion
    // changes, converted many lines to one OpenCC call.
    std::vector<TextChange> changes(const LineList &lines, const std::vector<int> &rows) const;

    // The same, restricted to one track of bilingual lines: a line in |secondStyle|
    // is a second text, a line that splits (see BilingualText) has its tracks
    // converted apart, and any other line is a main text.
    std::vector<TextChange> changesInTrack(const LineList &lines, const std::vector<int> &rows,
                                           BilingualText::Track track,
                                           const QString &secondStyle) const;

private:
    QString convertedTrack(const SubtitleModel &line, BilingualText::Track track,
                           const QString &secondStyle) const;

    std::unique_ptr<OpenccConversion> m_converter;
};
