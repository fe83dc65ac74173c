#pragma once

#include <juce_core/juce_core.h>

// The one place a number in a document's text is read, for the state's
// parameters and pattern rows: as juce::String::getDoubleValue reads it
// (leading white space, then the longest number; 0 when there is none).
namespace NumberText
{
    inline double read (juce::CharPointer_UTF8 text) noexcept { return text.getDoubleValue(); }

    inline double read (const juce::String& text) noexcept { return read (text.getCharPointer()); }
}
