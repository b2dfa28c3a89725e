#include "windowplacement.h"

#include "model/usersettings.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>

#include <algorithm>

namespace {

constexpr int stateVersion = 1;
// Of the screen's free area, the most a first window takes: room is left for its
// frame and for the desktop around it.
constexpr double firstShare = 0.9;
// How far a window opening on top of another one steps aside.
constexpr int cascadeStep = 32;

void fitFirstSize(QMainWindow *window)
{
    const QRect available = window->screen()->availableGeometry();
    const QSize fitting(int(available.width() * firstShare), int(available.height() * firstShare));
    window->resize(window->size().boundedTo(fitting));
}

bool anotherWindowAt(const QMainWindow *window, QPoint position)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](const QWidget *other) {
        return other != window && other->isVisible() &&
               other->objectName() == window->objectName() && other->pos() == position;
    });
}

// Windows opened one after another all find the same remembered place; each steps
// aside from those already there rather than hiding them exactly.
void stepAsideFromOthers(QMainWindow *window)
{
    const QRect available = window->screen()->availableGeometry();
    QPoint position = window->pos();
    for (int tries = 0; tries < 20 && anotherWindowAt(window, position); ++tries)
        position += QPoint(cascadeStep, cascadeStep);
    if (!available.contains(position))
        position = available.topLeft();
    window->move(position);
}

} // namespace

namespace WindowPlacement {

void restore(QMainWindow *window)
{
    UserSettings settings;
    const QByteArray geometry = settings.value(UserSettings::windowGeometryKey).toByteArray();
    // With its platform window made, the window knows its frame: a geometry restored
    // before that puts the frame where the window was, off by the frame's size.
    window->winId();
    if (geometry.isEmpty() || !window->restoreGeometry(geometry))
        fitFirstSize(window);
    else
        stepAsideFromOthers(window);
    window->restoreState(settings.value(UserSettings::windowStateKey).toByteArray(), stateVersion);
    settings.beginGroup(UserSettings::windowSplittersGroup);
    for (QSplitter *splitter : window->findChildren<QSplitter *>()) {
        if (!splitter->objectName().isEmpty())
            splitter->restoreState(settings.value(splitter->objectName()).toByteArray());
    }
}

void remember(const QMainWindow *window)
{
    UserSettings settings;
    settings.setValue(UserSettings::windowGeometryKey, window->saveGeometry());
    settings.setValue(UserSettings::windowStateKey, window->saveState(stateVersion));
    settings.beginGroup(UserSettings::windowSplittersGroup);
    for (const QSplitter *splitter : window->findChildren<QSplitter *>()) {
        if (!splitter->objectName().isEmpty())
            settings.setValue(splitter->objectName(), splitter->saveState());
    }
}

} // namespace WindowPlacement
