#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// The Euclid tracks' rotated patterns as the editor shows them.
struct EuclidPatterns
{
    static constexpr int trackCount = 4;
    static constexpr int maxSteps = 16;

    using Hits = std::array<uint8_t, maxSteps>;

    std::array<Hits, trackCount> hits {}; // 1 hit, 0 rest
    std::array<int, trackCount> lengths {}; // 1..16 once published

    // The first `length` entries of in, rotated right by r: the entry at i
    // moves to (i + r) mod length. A length outside 1..16 counts as 1 or 16,
    // a negative r turns left. The rest of out is zero.
    static void rotateRight (const Hits& in, int length, int r, Hits& out) noexcept
    {
        length = length < 1 ? 1 : (length > maxSteps ? maxSteps : length);
        r = ((r % length) + length) % length;
        out.fill (0);
        for (int i = 0; i < length; ++i)
            out[(size_t) ((i + r) % length)] = in[(size_t) i];
    }
};

// Hands the patterns from the audio thread (one publisher) to the editor (one
// reader) through three fixed buffers: neither side waits or allocates, and
// the reader always gets a whole set from one publication.
class EuclidPatternExchange
{
public:
    // Audio thread. Entry t is pattern t rotated right by rotations[t]: the hit
    // at i moves to (i + R) mod length.
    void publish (const EuclidPatterns& unrotated, const std::array<int, EuclidPatterns::trackCount>& rotations) noexcept
    {
        auto& out = buffers[(size_t) back];
        for (size_t t = 0; t < (size_t) EuclidPatterns::trackCount; ++t)
        {
            const int length = unrotated.lengths[t] < 1 ? 1 : (unrotated.lengths[t] > EuclidPatterns::maxSteps ? EuclidPatterns::maxSteps : unrotated.lengths[t]);
            out.lengths[t] = length;
            EuclidPatterns::rotateRight (unrotated.hits[t], length, rotations[t], out.hits[t]);
        }
        back = state.exchange (back | freshBit) & indexMask;
    }

    // True when a publication has arrived since the last take.
    bool hasNewPatterns() const noexcept { return (state.load() & freshBit) != 0; }

    // Message thread. Copies the newest set into out and returns true, or
    // returns false and leaves out alone when nothing new was published.
    bool take (EuclidPatterns& out) noexcept
    {
        if (! hasNewPatterns())
            return false;
        front = state.exchange (front) & indexMask;
        out = buffers[(size_t) front];
        return true;
    }

private:
    static constexpr int indexMask = 3;
    static constexpr int freshBit = 4;

    std::array<EuclidPatterns, 3> buffers {};
    std::atomic<int> state { 1 }; // the middle buffer's index, plus freshBit
    int back = 0; // owned by the publisher
    int front = 2; // owned by the reader
};
