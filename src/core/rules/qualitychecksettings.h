#pragma once

// The thresholds of the quality check, with the defaults of the common Simplified
// Chinese delivery rules. Kept in the user settings under "qualityCheck/".
struct QualityCheckSettings
{
    // Which lines are compared for overlaps and gaps: the next line of the same
    // style (two styles on at once, such as a bilingual pair, are meant so), or
    // simply the next line.
    enum class OverlapScope { SameStyle, AllLines };

    OverlapScope overlapScope = OverlapScope::SameStyle;
    double frameRate = 23.976;
    double minGapFrames = 2;
    double minDurationSeconds = 5.0 / 6.0;
    double maxDurationSeconds = 7;
    int maxRows = 2;
    // The Chinese track's limits (rows with Han or kana), in ReadingWidth's units.
    double maxRowWidth = 16;
    double maxCharactersPerSecond = 9;
    // The other track's (rows of Latin or other letters only), in characters.
    int otherMaxRowCharacters = 42;
    double otherMaxCharactersPerSecond = 17;
    // What a Latin letter or digit counts (a Han character counts 1).
    double latinWidth = 0.5;

    // The shortest gap between two lines, in (fractional) milliseconds.
    double minGapMs() const { return frameRate > 0 ? minGapFrames * 1000.0 / frameRate : 0; }

    static QualityCheckSettings load();
    void store() const;

    friend bool operator==(const QualityCheckSettings &, const QualityCheckSettings &) = default;
};
