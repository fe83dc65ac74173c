#pragma once

#include "sequencers/PatternKeyCodec.h"

// Parameter values as the settings blocks keep them, converted like every
// pattern-row field. Callers drop values that are not finite first.
namespace StoredValue
{
// Truncated toward zero and held to lo..hi.
inline int toInt (double v, int lo, int hi) noexcept
{
    double result = lo;
    PatternKeyCodec::convertParameterValue (PatternKeyCodec::FieldType::intValue, v, lo, hi, result);
    return (int) result;
}

// A switch is on above one half.
inline bool toBool (double v) noexcept { return v > 0.5; }
} // namespace StoredValue
