#pragma once

#include "core/ModRouting.h"

#include <atomic>

// A float value with its modulation slots, shared by pattern rows, the
// sequencer controls and the effect models.
struct ModulatedValue
{
    explicit ModulatedValue (float initial = 0.0f) noexcept : value (initial) {}

    std::atomic<float> value;
    ModRouting mod;
};
