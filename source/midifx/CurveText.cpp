/*
 * Turns a curve into text and back. encode lays the floats out as bytes and lets JUCE write the
 * text, while decode unpacks the characters itself into a local buffer and fills its output only
 * once every byte has arrived. Finite values outside 0 to 1 survive both ways; clampToUnit is the
 * separate step that limits them.
 */
#include "midifx/CurveText.h"

#include <cmath>
#include <algorithm>
#include <cstring>

namespace CurveText
{
namespace
{
    // The decoding table of juce::MemoryBlock::fromBase64Encoding, indexed by
    // character - 43; characters outside it are skipped, as JUCE skips them.
    constexpr signed char decodingTable[] =
    {
        63, 0, 0, 0, 0, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 0, 0, 0, 0, 0, 0, 0,
        1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
        0, 0, 0, 0, 0, 0, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52
    };

    // The declared byte count before the "."; saturates rather than overflowing.
    juce::int64 declaredByteCount (juce::String::CharPointerType p, juce::String::CharPointerType dot)
    {
        while (p != dot && juce::CharacterFunctions::isWhitespace (*p))
            ++p;

        juce::int64 count = 0;
        bool any = false;
        while (p != dot && juce::CharacterFunctions::isDigit (*p))
        {
            // The cap of 2^30 times ten still fits in 64 bits, so a long run of digits cannot
            // overflow.
            count = std::min<juce::int64> (count * 10 + (p.getAndAdvance() - '0'), juce::int64 { 1 } << 30);
            any = true;
        }
        // Without digits the result is -1, which fails decode's size check.
        return any ? count : -1;
    }
}

juce::String encode (const Curve& curve)
{
    juce::MemoryBlock block ((size_t) numBytes, true);
    auto* bytes = static_cast<juce::uint8*> (block.getData());

    for (int i = 0; i < numPoints; ++i)
    {
        const float v = std::isfinite (curve[(size_t) i]) ? curve[(size_t) i] : 0.0f;
        juce::uint32 bits;
        std::memcpy (&bits, &v, 4);
        // Shifting gives the lowest byte first whatever the machine's own byte order: 1.0f is
        // 0x3f800000 and is stored as 00 00 80 3f.
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = (juce::uint8) (bits >> (8 * b));
    }
    return block.toBase64Encoding();
}

bool decode (const juce::String& text, Curve& out)
{
    auto start = text.getCharPointer();
    auto dot = juce::CharacterFunctions::find (start, (juce::juce_wchar) '.');
    if (dot.isEmpty() || declaredByteCount (start, dot) < numBytes)
        return false;

    std::array<juce::uint8, numBytes> bytes {};
    constexpr int totalBits = numBytes * 8;
    int bitPos = 0;

    // 32,768 bits at six per character take 5,462 characters, the last of which supplies only two
    // bits.
    for (auto p = dot + 1; bitPos < totalBits;)
    {
        const auto c = (int) p.getAndAdvance();
        if (c == 0)
            return false;

        const int index = c - 43;
        // A skipped character uses up no bits, so a line break within the text does not shift the
        // data.
        if (index < 0 || index >= (int) sizeof (decodingTable))
            continue;

        // Six bits, lowest first, as juce::MemoryBlock::setBitRange places them.
        const int value = decodingTable[index];
        // bitPos >> 3 is the byte and bitPos & 7 the bit within it: bit 10 is bit 2 of byte 1.
        for (int b = 0; b < 6 && bitPos < totalBits; ++b, ++bitPos)
            if ((value >> b) & 1)
                bytes[(size_t) (bitPos >> 3)] |= (juce::uint8) (1u << (bitPos & 7));
    }

    for (int i = 0; i < numPoints; ++i)
    {
        juce::uint32 bits = 0;
        for (int b = 0; b < 4; ++b)
            bits |= (juce::uint32) bytes[(size_t) (i * 4 + b)] << (8 * b);
        float v;
        std::memcpy (&v, &bits, 4);
        out[(size_t) i] = v;
    }
    return true;
}

void clampToUnit (Curve& curve) noexcept
{
    for (auto& v : curve)
    {
        // NaN fails both comparisons, so without the finite test it would pass through unchanged.
        if (! std::isfinite (v) || v < 0.0f)
            v = 0.0f;
        else if (v > 1.0f)
            v = 1.0f;
    }
}

Curve straightLine() noexcept
{
    Curve c;
    for (int i = 0; i < numPoints; ++i)
        c[(size_t) i] = (float) i * 0.0009765f;
    return c;
}
}
