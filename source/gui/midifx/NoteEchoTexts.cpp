#include "gui/midifx/NoteEchoTexts.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <sstream>

namespace NoteEchoTexts
{
juce::String streamed (double number)
{
    std::ostringstream out;
    out << number;
    return out.str();
}

juce::String syncedDelayText (double value)
{
    return juce::String ((int) (value + 1.0)) + "/16";
}

juce::String freeDelayText (double value)
{
    const double e = juce::dsp::FastMathApproximations::exp (value * std::log (20.0));
    const double ms = std::floor (((e - 1.0) / 19.0) * 9711.0 + 300.0) * 0.1;
    return streamed (ms) + "ms";
}

juce::String offsetText (double value)
{
    return (value > 0.0 ? "+" : "") + streamed (std::floor (value * 33.3 * 10.0) * 0.1) + "%";
}

juce::String repeatText (double value)
{
    return juce::String ((int) (value + 1.0));
}
} // namespace NoteEchoTexts
