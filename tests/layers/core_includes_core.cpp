// Must compile: the control that shows the probes above fail for their include only.
#include "model/timecode.h"
#include "formats/subtitleformat.h"

#include <QString>
