#pragma once

#include <QObject>

class QMainWindow;

// F10 opens a window's first menu, as on most desktops; the arrows then move along
// the menu bar. (Each menu's own Alt key comes from the mnemonic in its title.)
// Owned by the window.
class MenuBarKeys : public QObject
{
    Q_OBJECT

public:
    explicit MenuBarKeys(QMainWindow *window);
};
