// VST 2.4-compatible interface from Debian's fst-dev, for JUCE's VST2 hosting.
#pragma once
#include "aeffect.h"
#include <pluginterfaces/fst/aeffectx.h>
