#pragma once

// Names the application as the desktop knows it: its name, the desktop entry docks
// and task bars match its windows to (org.cueline.Cueline, also the Wayland app id
// and the X11 WM_CLASS), and the icon every window shows.
void setApplicationIdentity();
