#pragma once

#include <array>
#include <atomic>

// The level (0 to 1) of each modulation unit, published by the modulation
// handler for the editor. The audio thread writes them together, once per
// publish: they keep a line of their own. A level costs a pass over every
// sample of the block, so the handler works them out only while a panel
// shows them (readers above 0); it reads the count only when a publish is due.
struct alignas (64) ModUnitLevels
{
    std::array<std::atomic<float>, 4> levels {};
    std::atomic<int> readers { 0 };
};
