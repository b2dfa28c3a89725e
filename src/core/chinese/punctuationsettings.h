#pragma once

// Which of the Chinese punctuation rules a 标点修正 pass applies, each on its own.
// Kept in the user settings (UserSettings::punctuationGroup).
struct PunctuationSettings
{
    enum class LatinSpacing { Leave, Add, Remove };
    enum class QuoteStyle { Leave, Curly, Corner };

    // ，。、；： at a row's end go (？！…）」』》” stay).
    bool dropRowFinal = true;
    // , . ? ! : ; ( ) touching Han become ，。？！：；（）.
    bool fullWidthBesideHan = true;
    // "..." "。。。" "…" in Chinese text become "……".
    bool ellipsis = true;
    // Runs of ·, — and ～ in Chinese text: one ·, two —, one ～.
    bool markRuns = true;
    // No blank between Han and full-width punctuation, nor between two such marks.
    bool noBlankBesideFullWidth = true;
    // 中西文空格: a space between Han and Latin letters or digits.
    LatinSpacing latinSpacing = LatinSpacing::Leave;
    QuoteStyle quoteStyle = QuoteStyle::Leave;

    static PunctuationSettings load();
    void store() const;

    friend bool operator==(const PunctuationSettings &, const PunctuationSettings &) = default;
};
