/*
 * Keeps named sets of timing rules in the settings store, each packed into one text value. Saving
 * encodes a set and loading decodes it over the built-in values, so a partial or damaged text
 * still gives a full set. The name chosen last is stored beside the group of presets rather than
 * in it, so it is not listed as a preset. The functions open their groups from wherever the
 * caller's settings stand, so callers need to be at the same level each time.
 */
#include "postprocesspresets.h"

namespace PostProcessPresets {
namespace {

const QString presetsKey = QStringLiteral("presets");
const QString lastUsedKey = QStringLiteral("lastUsed");

// The settings as text "key=value;…": one value per preset in the settings file.
QString encoded(const PostProcessSettings &s)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // These keys must match the names in decoded(); a key that differs there is ignored on
    // loading. The keyframe switch is written as "snap", unlike its field.
    return QStringList{u"leadIn="_qs + flag(s.leadIn),
                       u"leadInMs="_qs + QString::number(s.leadInMs),
                       u"leadOut="_qs + flag(s.leadOut),
                       u"leadOutMs="_qs + QString::number(s.leadOutMs),
                       u"link="_qs + flag(s.link),
                       u"linkThresholdMs="_qs + QString::number(s.linkThresholdMs),
                       u"linkGapFrames="_qs + QString::number(s.linkGapFrames),
                       u"snap="_qs + flag(s.snapToKeyframes),
                       u"startBeforeMs="_qs + QString::number(s.startBeforeMs),
                       u"startAfterMs="_qs + QString::number(s.startAfterMs),
                       u"endBeforeMs="_qs + QString::number(s.endBeforeMs),
                       u"endAfterMs="_qs + QString::number(s.endAfterMs),
                       u"minDuration="_qs + flag(s.minDuration),
                       u"minDurationMs="_qs + QString::number(s.minDurationMs)}
        .join(u';');
}

// A value missing or unreadable keeps the built-in one.
PostProcessSettings decoded(const QString &text)
{
    PostProcessSettings s;
    for (const QString &pair : text.split(u';', Qt::SkipEmptyParts)) {
        const QString key = pair.section(u'=', 0, 0);
        bool ok = false;
        // Takes everything after the first "=": "leadInMs=120" gives the key "leadInMs" and the
        // value 120. Text that is no whole number, or a negative one, leaves the field at its
        // default.
        const qint64 value = pair.section(u'=', 1).toLongLong(&ok);
        if (!ok || value < 0)
            continue;
        // The tables point into s, so a match writes straight to the field. A new setting needs an
        // entry here as well as in encoded().
        const std::pair<const char16_t *, qint64 *> numbers[] = {
            {u"leadInMs", &s.leadInMs},
            {u"leadOutMs", &s.leadOutMs},
            {u"linkThresholdMs", &s.linkThresholdMs},
            {u"startBeforeMs", &s.startBeforeMs},
            {u"startAfterMs", &s.startAfterMs},
            {u"endBeforeMs", &s.endBeforeMs},
            {u"endAfterMs", &s.endAfterMs},
            {u"minDurationMs", &s.minDurationMs}};
        const std::pair<const char16_t *, bool *> flags[] = {{u"leadIn", &s.leadIn},
                                                             {u"leadOut", &s.leadOut},
                                                             {u"link", &s.link},
                                                             {u"snap", &s.snapToKeyframes},
                                                             {u"minDuration", &s.minDuration}};
        for (const auto &[name, field] : numbers)
            if (key == QStringView(name))
                *field = value;
        for (const auto &[name, field] : flags)
            if (key == QStringView(name))
                *field = value != 0;
        // This field is an int, so the value is capped at 1000 before it is narrowed from 64 bits.
        if (key == u"linkGapFrames")
            s.linkGapFrames = int(std::min<qint64>(value, 1000));
    }
    return s;
}

} // namespace

QStringList names(QSettings &settings)
{
    // Both groups must be closed again before returning, since the settings object belongs to the
    // caller and an open group would prefix its later keys.
    settings.beginGroup(settingsGroup);
    settings.beginGroup(presetsKey);
    QStringList saved = settings.childKeys();
    settings.endGroup();
    settings.endGroup();
    // Taken out before sorting and put back in front, so the default name appears once whether or
    // not the user saved over it.
    saved.removeAll(defaultName);
    saved.sort();
    saved.prepend(defaultName);
    return saved;
}

std::optional<PostProcessSettings> load(QSettings &settings, const QString &name)
{
    settings.beginGroup(settingsGroup);
    settings.beginGroup(presetsKey);
    const QVariant value = settings.value(name);
    settings.endGroup();
    settings.endGroup();
    // An invalid value means nothing is stored under the name. Only the default name then still
    // yields a set.
    if (!value.isValid())
        return name == defaultName ? std::optional(PostProcessSettings()) : std::nullopt;
    return decoded(value.toString());
}

void save(QSettings &settings, const QString &name, const PostProcessSettings &values)
{
    settings.beginGroup(settingsGroup);
    settings.beginGroup(presetsKey);
    settings.setValue(name, encoded(values));
    settings.endGroup();
    settings.endGroup();
}

void remove(QSettings &settings, const QString &name)
{
    settings.beginGroup(settingsGroup);
    settings.beginGroup(presetsKey);
    settings.remove(name);
    settings.endGroup();
    settings.endGroup();
}

QString lastUsed(QSettings &settings)
{
    const QString name = settings.value(settingsGroup + u'/' + lastUsedKey).toString();
    // A remembered preset may have been removed since, and an unset key reads as an empty string;
    // a name not in the list falls back to the default.
    return names(settings).contains(name) ? name : defaultName;
}

void setLastUsed(QSettings &settings, const QString &name)
{
    settings.setValue(settingsGroup + u'/' + lastUsedKey, name);
}

} // namespace PostProcessPresets
