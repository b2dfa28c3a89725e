#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QWidget;

// The keyboard shortcuts the user chose for a window's actions, kept in the
// settings and applied to every document window. The actions are the window's own
// (its direct children) that have a text: menu items and buttons' actions, not the
// items of a submenu filled on the fly. An action is known by its object name, or
// by its text when it has none. An action the user left alone keeps the shortcuts
// its window gave it.
namespace ShortcutSettings {

QList<QAction *> actionsOf(QWidget *window);

// The settings key of an action, and its name as the dialog shows it ("拆分字幕").
QString keyOf(const QAction *action);
QString displayName(const QAction *action);
// Gives an action whose text changes ("重做 编辑章节") the name the dialog shows.
void setDisplayName(QAction *action, const QString &name);

// The shortcuts the window gave an action before any the user chose.
QList<QKeySequence> defaultsOf(QAction *action);

// The chosen shortcuts of every action, over the defaults, for |window|.
void apply(QWidget *window);
// Applies them to every open document window.
void applyToAllWindows();

// Keeps |shortcuts| as the choice for |action|; its defaults forget the choice.
void store(QAction *action, const QList<QKeySequence> &shortcuts);

} // namespace ShortcutSettings
