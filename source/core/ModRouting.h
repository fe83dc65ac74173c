#pragma once

#include <atomic>
#include <cmath>

// The modulation slots of one modulatable value: source 0 is none, 1-4 the
// modulation units, 5-12 the macros; depth -1..1. Written by parameter changes
// on any thread, read by the audio thread.
struct ModRouting
{
    std::atomic<float> depth1 { 0.0f };
    std::atomic<float> depth2 { 0.0f };
    std::atomic<int> source1 { 0 };
    std::atomic<int> source2 { 0 };
    std::atomic<bool> modActive { false };

    // A NaN depth counts as not zero, so it never hides a live slot.
    static bool slotLive (int source, float depth) noexcept { return source > 0 && ! (depth == 0.0f); }

    bool computeActive (bool hasSecondSlot = true) const noexcept
    {
        return slotLive (source1.load(), depth1.load())
            || (hasSecondSlot && slotLive (source2.load(), depth2.load()));
    }

    void updateActive (bool hasSecondSlot = true) noexcept { modActive.exchange (computeActive (hasSecondSlot)); }

    void reset() noexcept
    {
        depth1.exchange (0.0f);
        depth2.exchange (0.0f);
        source1.exchange (0);
        source2.exchange (0);
        modActive.exchange (false);
    }

    ModRouting& operator= (const ModRouting& other) noexcept
    {
        depth1.exchange (other.depth1.load());
        depth2.exchange (other.depth2.load());
        source1.exchange (other.source1.load());
        source2.exchange (other.source2.load());
        modActive.exchange (other.modActive.load());
        return *this;
    }

    ModRouting() = default;
    ModRouting (const ModRouting& other) noexcept { *this = other; }
};
