#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace zqrender
{

// How a plug-in keeps its state: JUCE's binary framing of an XML document
// with a given root (as JUCE plug-ins save it), or bytes of its own.
struct StateKind
{
    bool isDocument = false;
    juce::String rootTag;
};

StateKind stateKindOf (const juce::MemoryBlock& ownState);

// The largest state file the tool reads.
static constexpr juce::int64 maxStateFileBytes = 64 * 1024 * 1024;

// What a state document may hold at most before the tool hands it on (a JUCE
// plug-in's state holds a few levels and some thousand names). JUCE's parser
// recurses once per level (30,000 levels overflow the stack) and keeps every
// element and attribute name in one sorted pool, which costs time that grows
// with the square of the names (200,000 take most of a minute).
static constexpr int maxStateDepth = 64;
static constexpr juce::int64 maxStateElements = 10'000;
static constexpr juce::int64 maxStateAttributes = 100'000;

// Turns a state file into the bytes the plug-in reads. The file holds the
// plug-in's own saved bytes or, as a preset file does, its XML document as
// text, which gets JUCE's framing. When the plug-in keeps a document, the
// file's must be whole, within the limits and have the same root; anything
// else is refused with a message saying why.
bool stateFromFileContents (const juce::MemoryBlock& contents, const StateKind& expected,
                            juce::MemoryBlock& state, juce::String& error);

// A state's document, parsed once it passes the check every outside document
// passes (one whole document within the limits above); nullptr otherwise.
std::unique_ptr<juce::XmlElement> parseStateDocument (const char* text, size_t size);
// The same for a state in JUCE's binary framing.
std::unique_ptr<juce::XmlElement> parseFramedState (const juce::MemoryBlock& state);

// JUCE's framing of a document's text: magic, length, the text, a closing zero.
juce::MemoryBlock frameDocument (const char* text, size_t size);

// Whether two states say the same: equal bytes, or documents equal element by
// element and attribute by attribute, however they are laid out as text.
bool statesAreEquivalent (const juce::MemoryBlock& a, const juce::MemoryBlock& b);

// Sets one attribute of the root's first child of a given name in a framed
// document; false when the state is no document or has no such child.
bool setChildAttribute (juce::MemoryBlock& state, const juce::String& child, const juce::String& attribute,
                        const juce::String& value);

} // namespace zqrender
