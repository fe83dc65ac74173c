#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// XML text from outside (a host chunk, preset and settings files, pasted text)
// is checked before JUCE's parser sees it. That parser recurses once per nested
// element, so deep nesting overflows the stack, and it returns a cut document's
// root element as if it were whole. The check walks the text once, without
// recursion or allocation, and accepts only a plain document that is complete:
// elements and quoted attributes, the five named character references and
// numeric ones, comments, processing instructions and CDATA sections. A DTD is
// refused: its entities could expand into markup the text does not show.
namespace UntrustedXml
{
    enum class Verdict
    {
        accepted,
        tooDeep,   // an element nested deeper than allowed
        notClosed, // the text ends before the root element does
        malformed  // anything else the plain form does not allow
    };

    // maxDepth counts the root element as depth 1. Text after the root
    // element's end is not looked at, as JUCE's parser does not read it.
    Verdict check (const juce::String& text, int maxDepth);

    // The root element of text that passes the check and parses; nullptr otherwise.
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth);
}
