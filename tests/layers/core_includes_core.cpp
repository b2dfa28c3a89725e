// Must compile: the control that shows the probes above fail for their include only.
#include "formats/subtitleformat.h"
#include "model/timecode.h"

#include <QString>
