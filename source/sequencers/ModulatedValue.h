#pragma once

#include "core/ModRouting.h"

#include <atomic>

// A float value with its modulation slots, as the pattern rows keep them.
struct ModulatedValue
{
    std::atomic<float> value;
    ModRouting mod;
};
