#pragma once

#include <cmath>
#include <limits>

// Conversions of incoming parameter values to the types the data blocks keep.
// Values may come from a host, a saved state or a hand-edited preset, so a NaN
// or a huge number must never reach a cast or an index.
namespace StoredValue
{
// Truncated toward zero, then limited to lo..hi; NaN gives lo.
inline int toInt (double v, int lo, int hi) noexcept
{
    if (! (v == v))
        return lo;
    if (v <= (double) lo)
        return lo;
    if (v >= (double) hi)
        return hi;
    return (int) v;
}

// Narrowed to float and limited to lo..hi; NaN and infinities give the fallback.
inline float toFloat (double v, float lo, float hi, float fallback) noexcept
{
    if (! std::isfinite (v))
        return fallback;
    return v <= (double) lo ? lo : (v >= (double) hi ? hi : (float) v);
}

// A switch is on above one half; NaN is off.
inline bool toBool (double v) noexcept { return v > 0.5; }
} // namespace StoredValue
