#pragma once

#include "core/ModRouting.h"
#include "engine/StoredValue.h"

#include <atomic>

// A float value with its modulation slots, as the pattern rows keep them.
struct ModulatedValue
{
    std::atomic<float> value { 0.0f };
    ModRouting mod;

    ModulatedValue() = default;
    ModulatedValue (const ModulatedValue& other) noexcept { *this = other; }

    ModulatedValue& operator= (const ModulatedValue& other) noexcept
    {
        value.exchange (other.value.load());
        mod = other.mod;
        return *this;
    }

    void reset (float defaultValue) noexcept
    {
        value.exchange (defaultValue);
        mod.reset();
    }
};

namespace RoutingStore
{
constexpr int maxSource = 12;

// Stores one routing parameter into slot 0 or 1; the caller then updates the
// value's flag. A source is truncated and held to 0..12 (it selects a
// modulation channel); a depth is held to -1..1.
inline void storeSource (ModRouting& r, int slot, double v) noexcept
{
    (slot == 0 ? r.source1 : r.source2).exchange (StoredValue::toInt (v, 0, maxSource));
}

inline void storeDepth (ModRouting& r, int slot, double v) noexcept
{
    (slot == 0 ? r.depth1 : r.depth2).exchange (StoredValue::toFloat (v, -1.0f, 1.0f, 0.0f));
}
} // namespace RoutingStore
