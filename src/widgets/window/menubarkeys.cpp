/*
 * Makes F10 open the first menu in a window's menu bar that is both visible and enabled; when
 * there is none, nothing happens.
 */
#include "menubarkeys.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>

MenuBarKeys::MenuBarKeys(QMainWindow *window) : QObject(window)
{
    QMenuBar *bar = window->menuBar();
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    connect(f10, &QShortcut::activated, bar, [bar] {
        for (QAction *menu : bar->actions()) {
            if (menu->isVisible() && menu->isEnabled()) {
                bar->setActiveAction(menu);
                return;
            }
        }
    });
}
