/*
 * Routes text through a replaceable pair of functions kept in one static object. Each direction
 * falls back to the system clipboard on its own when its function is empty.
 */
#include "gui/editor/TextClipboard.h"

namespace TextClipboard
{
namespace
{
Access& current()
{
    static Access access;
    return access;
}
} // namespace

void copy (const juce::String& text)
{
    if (current().copy)
        current().copy (text);
    else
        juce::SystemClipboard::copyTextToClipboard (text);
}

juce::String paste()
{
    return current().paste ? current().paste() : juce::SystemClipboard::getTextFromClipboard();
}

void replace (Access access)
{
    current() = std::move (access);
}
} // namespace TextClipboard
