/*
 * Lays the user's shortcuts from the settings over the ones a window gave its actions. apply() and
 * store() both go through defaultsOf(), which remembers an action's original shortcuts as a
 * property on the action itself. Stored choices are found by keyOf(), so an action's key has to
 * stay the same between runs.
 */
#include "shortcutsettings.h"

#include "document.h"

#include "model/usersettings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

const char defaultsProperty[] = "cuelineDefaultShortcuts";
const char nameProperty[] = "cuelineShortcutName";

QString settingsKey(const QAction *action)
{
    return UserSettings::shortcutsGroup + u'/' + ShortcutSettings::keyOf(action);
}

QStringList portableTexts(const QList<QKeySequence> &shortcuts)
{
    QStringList texts;
    // PortableText does not depend on the platform or the interface language, and apply() must
    // parse with the same format.
    for (const QKeySequence &keys : shortcuts)
        texts.append(keys.toString(QKeySequence::PortableText));
    return texts;
}

} // namespace

namespace ShortcutSettings {

QList<QAction *> actionsOf(QWidget *window)
{
    QList<QAction *> actions;
    // Only direct children are searched, so actions owned by a submenu are left out. Separators,
    // submenu entries and actions without text are skipped too.
    for (QAction *action : window->findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        if (!action->isSeparator() && !action->menu() && !action->text().isEmpty())
            actions.append(action);
    }
    return actions;
}

QString keyOf(const QAction *action)
{
    return action->objectName().isEmpty() ? displayName(action) : action->objectName();
}

QString displayName(const QAction *action)
{
    // A fixed name wins over the text, so an action without an object name keeps its settings key
    // when its text changes.
    const QVariant fixed = action->property(nameProperty);
    if (fixed.isValid())
        return fixed.toString();
    QString name = action->text();
    name.remove(u'&');
    // The ellipsis is one character, so "&Sort…" becomes "Sort".
    if (name.endsWith(u'…'))
        name.chop(1);
    return name;
}

void setDisplayName(QAction *action, const QString &name)
{
    action->setProperty(nameProperty, name);
}

QList<QKeySequence> defaultsOf(QAction *action)
{
    // The first call records the current shortcuts as the defaults, so it must come before any
    // setShortcuts() with a user's choice. Later calls return the record.
    const QVariant kept = action->property(defaultsProperty);
    if (kept.isValid())
        return kept.value<QList<QKeySequence>>();
    action->setProperty(defaultsProperty, QVariant::fromValue(action->shortcuts()));
    return action->shortcuts();
}

void apply(QWidget *window)
{
    const UserSettings settings;
    for (QAction *action : actionsOf(window)) {
        const QList<QKeySequence> defaults = defaultsOf(action);
        const QString key = settingsKey(action);
        // Testing for the key tells no choice from an empty one: a stored empty list leaves the
        // action without shortcuts instead of restoring the defaults.
        if (!settings.contains(key)) {
            action->setShortcuts(defaults);
            continue;
        }
        QList<QKeySequence> chosen;
        for (const QString &text : settings.value(key).toStringList())
            chosen.append(QKeySequence::fromString(text, QKeySequence::PortableText));
        action->setShortcuts(chosen);
    }
}

void applyToAllWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<Document *>(window))
            apply(window);
    }
}

void store(QAction *action, const QList<QKeySequence> &shortcuts)
{
    UserSettings settings;
    // Removing the key lets the action follow its window's defaults again, even if those change
    // later.
    if (shortcuts == defaultsOf(action))
        settings.remove(settingsKey(action));
    else
        settings.setValue(settingsKey(action), portableTexts(shortcuts));
}

} // namespace ShortcutSettings
