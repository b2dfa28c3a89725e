// Must not compile: editing code reaching for Qt Widgets.
#include <QtWidgets/QWidget>
