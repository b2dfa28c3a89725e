#pragma once

#include <span>
#include <utility>

// The options the player starts mpv with: the editor's own window draws the
// picture, nothing is read from the user's mpv configuration, and none of the
// scripts, overlays and profiles mpv loads for itself (its on-screen controller,
// statistics, console, auto profiles) runs, since the editor offers none of them.
std::span<const std::pair<const char *, const char *>> mpvStartOptions();
