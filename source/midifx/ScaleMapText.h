#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The scale map as text: "SCALE:" and the 12 entries (-1 drops the note,
// 0 to 12 is the degree above the root) separated by single spaces.
namespace ScaleMapText
{
using Map = std::array<int, 12>;

Map identity();

// The entries clamped to -1..12.
juce::String write (const Map& map);

// The first six characters are skipped whatever they are; the rest is split
// at every blank, tab, CR and LF (two in a row make an empty token, read as
// 0). Each token is read like C's atoi, saturating, and clamped to -1..12;
// tokens after the twelfth are ignored and entries without one keep their
// own pitch class. Returns false, leaving the map alone, when no token follows.
bool read (const juce::String& text, Map& map);
} // namespace ScaleMapText
