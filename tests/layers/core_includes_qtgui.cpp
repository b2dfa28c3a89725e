// Must not compile: core code reaching for Qt Gui through Qt's umbrella folder.
#include <QtGui/QColor>
