#pragma once

#include <juce_core/juce_core.h>

// The value texts of the Note Echo unit. Numbers read as a default output
// stream prints a double: six significant digits, no trailing zeros.
namespace NoteEchoTexts
{
juce::String streamed (double number);
// 1/16 to 16/16.
juce::String syncedDelayText (double value);
// 30ms to 1000ms, by the engine's curve.
juce::String freeDelayText (double value);
// +33.3%, -16.7%, 0%: a third of the delay, floored to a tenth of a percent.
juce::String offsetText (double value);
// 1 to 8.
juce::String repeatText (double value);
} // namespace NoteEchoTexts
