#pragma once

#include <juce_core/juce_core.h>

namespace zqrender
{

// What a state document may hold at most before the tool hands it on. JUCE's
// parser recurses once per level (30,000 levels overflow the stack) and keeps
// every element and attribute name in one sorted pool, which costs time that
// grows with the square of the names (200,000 take most of a minute). A JUCE
// plug-in's state holds a few levels and some thousand names.
struct XmlLimits
{
    int maxDepth = 64;
    juce::int64 maxElements = 10'000;
    juce::int64 maxAttributes = 100'000;
};

// The outline of an XML document, read in one pass without building it.
struct XmlOutline
{
    juce::String rootTag;
    int depth = 0;                // the root alone is depth 1
    juce::int64 elements = 0, attributes = 0;
};

// True when the text is one whole document element (comments, processing
// instructions and a DOCTYPE around it allowed) within the limits; otherwise
// false with a message that says what is wrong and where.
bool outlineXml (const char* text, size_t size, const XmlLimits& limits, XmlOutline& outline, juce::String& error);

} // namespace zqrender
