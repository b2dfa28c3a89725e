// Must not compile: core code including a header of the editing library.
#include "document/subtitledocument.h"
