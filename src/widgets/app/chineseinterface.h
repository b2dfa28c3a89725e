#pragma once

class QApplication;

// The editor speaks Chinese whatever the user's locale is, Qt's own dialogs included.
// The program makes the system locale Chinese before it loads the editor (main.cpp):
// the file dialog formats sizes and dates with that locale.

// Installs Qt's Chinese translations and the ones this program adds for the strings
// Qt's translations leave in English.
void installChineseTranslations(QApplication &app);
