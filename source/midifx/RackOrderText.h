#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The rack order as text: "MIDIFX:" followed by one code per unit, in rack
// order, (type + 1) * 10 + 1 for a minimised unit or + 0 for an expanded one.
// The one reader and writer of that text, for the rack and the engine.
namespace RackOrderText
{
constexpr int numTypes = 10;

struct Entry
{
    int type = 0;
    bool minimised = false;

    bool operator== (const Entry& other) const noexcept { return type == other.type && minimised == other.minimised; }
};

// Skips the first seven characters whatever they are, then reads every piece
// between blanks (an empty piece between two of them reads as 0) as C's atoi
// does; a type out of range is clamped into 0 ... 9. Nothing is de-duplicated.
std::vector<Entry> parse (const juce::String& text);

// The empty string for no unit.
juce::String write (const std::vector<Entry>& entries);
} // namespace RackOrderText
