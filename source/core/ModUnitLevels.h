#pragma once

#include <array>
#include <atomic>

// The level (0 to 1) of each modulation unit, published by the modulation
// handler for the editor. The audio thread writes them together, once per
// publish: they keep a line of their own.
struct alignas (64) ModUnitLevels
{
    std::array<std::atomic<float>, 4> levels {};
};
