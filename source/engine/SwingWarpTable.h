#pragma once

#include <array>

// Bends a sixteen-step phase so that in every pair of steps the first one takes
// the part 0..knee of the pair's span 0..2 and the second the rest: swing.
// A 512-point table, rebuilt only when the knee changes.
class SwingWarpTable
{
public:
    static constexpr int size = 512;
    static constexpr int steps = 16;

    SwingWarpTable() noexcept;

    // Sets the knee (strictly between 0 and 2) and rebuilds when it changed.
    void setKnee (double newKnee) noexcept;
    void rebuild() noexcept;

    double warp (double x) const noexcept;
    void process (double* phases, int numSamples) const noexcept;

    double knee = 1.0;
    double builtKnee = 0.0;

private:
    std::array<double, size + 1> table {};
};
