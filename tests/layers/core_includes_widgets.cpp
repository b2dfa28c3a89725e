// Must not compile: core code including a header of the widgets library.
#include "window/popover.h"
