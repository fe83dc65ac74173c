#pragma once

#include <array>
#include <atomic>

// The level (0 to 1) of each modulation unit, published by the modulation
// handler for the editor.
struct ModUnitLevels
{
    std::array<std::atomic<float>, 4> levels {};
};
