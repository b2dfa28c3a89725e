#pragma once

#include <QString>

#include <memory>

#include <xcb/xcb.h>

// Whether the display named for the window answers. Without one, or with one no
// server answers (a display gone, a number mistyped), Qt aborts with an English
// message about reinstalling; the user is better told what is missing.
namespace DisplayProbe {

using X11Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)>;

// Empty when the window can open; otherwise, in Chinese, what is missing.
// |x11Check| keeps the connection that asked the X server: held while the editor
// runs, as a server that resets once its last client leaves (a bare Xvfb) would
// reset as it went and might refuse the window's own connection right after.
QString missingDisplay(X11Connection &x11Check);

} // namespace DisplayProbe
