#pragma once

// The modulation handler used to be a zero-filling stand-in under this name.
// The real one has the same interface and class name, and one program cannot
// hold both, so this header now forwards to it; include "modulation/ModHandler.h".
#include "modulation/ModHandler.h"
