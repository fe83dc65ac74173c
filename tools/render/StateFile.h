#pragma once

#include "XmlOutline.h"

#include <juce_core/juce_core.h>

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

// Turns a state file into the bytes the plug-in reads. The file holds the
// plug-in's own saved bytes or, as a preset file does, its XML document as
// text, which gets JUCE's framing. When the plug-in keeps a document, the
// file's must be whole, within the limits and have the same root; anything
// else is refused with a message saying why.
bool stateFromFileContents (const juce::MemoryBlock& contents, const StateKind& expected,
                            juce::MemoryBlock& state, juce::String& error);

// JUCE's framing of a document's text: magic, length, the text, a closing zero.
juce::MemoryBlock frameDocument (const char* text, size_t size);

// Sets one attribute of the root's first child of a given name in a framed
// document; false when the state is no document or has no such child.
bool setChildAttribute (juce::MemoryBlock& state, const juce::String& child, const juce::String& attribute,
                        const juce::String& value);

} // namespace zqrender
