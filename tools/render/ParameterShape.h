#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace zqrender
{

// What a host can tell of a parameter's values from the texts the plug-in
// shows for them: VST2 has no call for a range or steps, and a VST3 plug-in
// reports steps only for lists, so the texts are the common ground.
struct ParameterShape
{
    juce::String minimum, maximum;   // the texts at 0 and 1
    juce::String step;               // in the parameter's own units, "continuous", "choices" or "fixed"
    juce::StringArray choices;       // the texts in order, when they are not numbers
};

// The text shown for a normalised value.
using TextForValue = std::function<juce::String (float)>;

// Probes the texts: a number at both ends gives the range and the smallest
// step up from the minimum (more than maxNumericSteps steps reads as
// continuous); texts that are not numbers are collected in order as choices,
// at most maxChoices; ends that show one text are "fixed" unless a value
// between them shows another. reportedSteps is what the host reports (0 for none).
ParameterShape probeParameterShape (const TextForValue& textFor, int reportedSteps);

static constexpr int maxChoices = 256;
static constexpr double maxNumericSteps = 100000.0;

// The text as a finite number, also when a unit follows it ("50%", "+12st"),
// or nothing.
std::optional<double> numberInText (const juce::String& text);

} // namespace zqrender
