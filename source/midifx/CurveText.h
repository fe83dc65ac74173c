#pragma once

#include <juce_core/juce_core.h>

#include <array>

// A drawn curve of 1,024 points as saved-state text: 4,096 bytes of
// little-endian 32-bit floats in juce::MemoryBlock's base-64 form
// ("4096." and then JUCE's own six-bit characters).
namespace CurveText
{
    constexpr int numPoints = 1024;
    constexpr int numBytes = numPoints * 4;
    using Curve = std::array<float, numPoints>;

    // Non-finite points are written as 0; all others as they are.
    juce::String encode (const Curve& curve);

    // Reads the first 4,096 bytes. False, leaving `out` untouched, when the text
    // has no ".", declares fewer than 4,096 bytes or carries too few characters.
    bool decode (const juce::String& text, Curve& out);

    // NaN and infinities become 0, values below 0 become 0, above 1 become 1.
    void clampToUnit (Curve& curve) noexcept;

    // Point i = i x 0.0009765, from 0 up to 0.99896.
    Curve straightLine() noexcept;
}
