/*
 * Reads and writes the quality check's limits as one group of user settings. load() begins with a
 * default-built object and replaces a field when the stored value is usable, so a damaged entry
 * costs just that one limit. store() writes the fields under the same keys, which makes what it
 * saves readable by the next load().
 */
#include "qualitychecksettings.h"

#include "model/usersettings.h"

namespace {

// Shared by load() and store(); with a key renamed, values saved under the old name are no longer
// found.
const QString overlapScopeKey = QStringLiteral("overlapScope");
const QString frameRateKey = QStringLiteral("frameRate");
const QString minGapFramesKey = QStringLiteral("minGapFrames");
const QString minDurationKey = QStringLiteral("minDurationSeconds");
const QString maxDurationKey = QStringLiteral("maxDurationSeconds");
const QString maxRowsKey = QStringLiteral("maxRows");
const QString maxRowWidthKey = QStringLiteral("maxRowWidth");
const QString maxSpeedKey = QStringLiteral("maxCharactersPerSecond");
const QString latinWidthKey = QStringLiteral("latinWidth");
const QString otherMaxRowKey = QStringLiteral("otherMaxRowCharacters");
const QString otherMaxSpeedKey = QStringLiteral("otherMaxCharactersPerSecond");

// A stored number that is missing, unreadable or out of its range keeps the default.
double storedNumber(const UserSettings &settings, const QString &key, double fallback, double least)
{
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    // There is a lower bound but no upper one. The value is tested before use, so a minimum of 0
    // accepts 0 itself, and a NaN fails the comparison and gives the default.
    return ok && value >= least ? value : fallback;
}

} // namespace

QualityCheckSettings QualityCheckSettings::load()
{
    UserSettings settings;
    settings.beginGroup(UserSettings::qualityCheckGroup);
    QualityCheckSettings loaded;
    // Anything but "all", a missing value included, keeps the default scope.
    if (settings.value(overlapScopeKey).toString() == QStringLiteral("all"))
        loaded.overlapScope = OverlapScope::AllLines;
    // The least value of 1 keeps a loaded rate from being 0, by which minGapMs() could not divide.
    loaded.frameRate = storedNumber(settings, frameRateKey, loaded.frameRate, 1);
    loaded.minGapFrames = storedNumber(settings, minGapFramesKey, loaded.minGapFrames, 0);
    loaded.minDurationSeconds =
        storedNumber(settings, minDurationKey, loaded.minDurationSeconds, 0);
    loaded.maxDurationSeconds =
        storedNumber(settings, maxDurationKey, loaded.maxDurationSeconds, 0);
    // The bound is checked before the cast, which cuts off decimals: 2.7 becomes 2, and 0.5 is
    // refused rather than turned into 0.
    loaded.maxRows = int(storedNumber(settings, maxRowsKey, loaded.maxRows, 1));
    loaded.maxRowWidth = storedNumber(settings, maxRowWidthKey, loaded.maxRowWidth, 0);
    loaded.maxCharactersPerSecond =
        storedNumber(settings, maxSpeedKey, loaded.maxCharactersPerSecond, 0);
    loaded.latinWidth = storedNumber(settings, latinWidthKey, loaded.latinWidth, 0);
    loaded.otherMaxRowCharacters =
        int(storedNumber(settings, otherMaxRowKey, loaded.otherMaxRowCharacters, 1));
    loaded.otherMaxCharactersPerSecond =
        storedNumber(settings, otherMaxSpeedKey, loaded.otherMaxCharactersPerSecond, 0);
    return loaded;
}

// Writes defaults too, so after a store() the saved figures hold even if the defaults in the
// struct change.
void QualityCheckSettings::store() const
{
    UserSettings settings;
    settings.beginGroup(UserSettings::qualityCheckGroup);
    settings.setValue(overlapScopeKey, overlapScope == OverlapScope::AllLines
                                           ? QStringLiteral("all")
                                           : QStringLiteral("style"));
    settings.setValue(frameRateKey, frameRate);
    settings.setValue(minGapFramesKey, minGapFrames);
    settings.setValue(minDurationKey, minDurationSeconds);
    settings.setValue(maxDurationKey, maxDurationSeconds);
    settings.setValue(maxRowsKey, maxRows);
    settings.setValue(maxRowWidthKey, maxRowWidth);
    settings.setValue(maxSpeedKey, maxCharactersPerSecond);
    settings.setValue(latinWidthKey, latinWidth);
    settings.setValue(otherMaxRowKey, otherMaxRowCharacters);
    settings.setValue(otherMaxSpeedKey, otherMaxCharactersPerSecond);
    settings.endGroup();
    // Called after the last setValue(), so that it covers all the values.
    settings.sync();
}
