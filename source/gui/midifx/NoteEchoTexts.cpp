/*
 * Turns Note Echo values into display text by handing each one to ParameterText with a fitting
 * format; no formatting rules live here, so rounding, units and wording are decided there.
 */
#include "gui/midifx/NoteEchoTexts.h"

#include "parameters/ParameterText.h"

namespace NoteEchoTexts
{
using ParameterText::Format;

juce::String streamed (double number)
{
    return ParameterText::streamed (number);
}

juce::String syncedDelayText (double value)
{
    return ParameterText::toText (Format::echoSyncedTime, value);
}

juce::String freeDelayText (double value)
{
    return ParameterText::toText (Format::echoFreeTime, value);
}

juce::String offsetText (double value)
{
    return ParameterText::toText (Format::echoOffset, value);
}

juce::String repeatText (double value)
{
    return ParameterText::toText (Format::stepNumber, value);
}
} // namespace NoteEchoTexts
