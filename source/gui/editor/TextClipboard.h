#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The system clipboard as the editor uses it: text in, text out. A test puts
// its own store in its place (the system clipboard needs a display).
namespace TextClipboard
{
struct Access
{
    std::function<void (const juce::String&)> copy;
    std::function<juce::String()> paste;
};

void copy (const juce::String& text);
juce::String paste();

// Empty functions restore the system clipboard.
void replace (Access access);
} // namespace TextClipboard
