#pragma once

#include <array>
#include <cstdint>

// Bends a sixteen-step phase so that in every pair of steps the first one takes
// the part 0..knee of the pair's span 0..2 and the second the rest: swing.
// A 512-point table. A modulated knee changes every block, so entries are
// filled when first read after a change rather than all at once: a short
// block reads two or three of them.
class SwingWarpTable
{
public:
    static constexpr int size = 512;
    static constexpr int steps = 16;

    SwingWarpTable() noexcept;

    // Sets the knee (strictly between 0 and 2); entries built for another knee go stale.
    void setKnee (double newKnee) noexcept;

    double warp (double x) const noexcept;

    double knee = 1.0;

private:
    double entry (int i) const noexcept;
    double cached (int i) const noexcept;

    mutable std::array<double, size> table {};
    mutable std::array<std::uint32_t, size> builtFor {};
    std::uint32_t generation = 0;
    double builtKnee = 0.0;
};
