#pragma once

#include <QWidgetList>

#include <functional>

// Calls |painted| once, after each of |windows| has been painted for the first time
// and the picture handed to the screen: when a user first sees them. Windows not
// shown yet count once they are shown and painted; a window destroyed first counts
// as painted.
void whenFirstPainted(const QWidgetList &windows, std::function<void()> painted);
