#pragma once

// The printers shared by all tests.
#include "support/qtprinters.h"
