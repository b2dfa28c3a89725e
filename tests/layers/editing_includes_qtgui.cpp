// Must compile: the editing library may use Qt Gui and the core.
#include "document/subtitledocument.h"

#include <QtGui/QColor>
