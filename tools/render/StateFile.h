#pragma once

#include <juce_core/juce_core.h>

#include "core/UntrustedXml.h"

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

// The largest state file the tool reads: the limit of any outside document
// and JUCE's framing around it.
static constexpr juce::int64 maxStateFileBytes = UntrustedXml::maxDocumentBytes + 9;

// What a state document may hold at most before the tool hands it on: the
// plug-in's own limits for any outside document (JUCE's parser keeps every
// name in one sorted pool, so many different names cost their square), with
// room for the levels another JUCE plug-in may nest (the parser recurses once
// per level: 30,000 overflow the stack).
static constexpr int maxStateDepth = 64;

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
