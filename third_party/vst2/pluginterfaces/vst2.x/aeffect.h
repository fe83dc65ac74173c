// VST 2.4-compatible interface from Debian's fst-dev (a free reimplementation).
#pragma once
#include <pluginterfaces/fst/aeffect.h>
