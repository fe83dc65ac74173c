/*
 * Turns a parameter value into knob text by scaling it and then cutting it to an int, where a NaN
 * or infinite value becomes 0.
 */
#include "gui/sequencers/SeqCtrlValueTexts.h"

#include <cmath>

namespace SeqCtrlValueText
{
namespace
{
// Truncation toward zero that a value out of an int's reach (or not a
// number) cannot turn into undefined behaviour.
int truncated (double v)
{
    if (! std::isfinite (v))
        return 0;
    return (int) juce::jlimit (-1.0e9, 1.0e9, v);
}

juce::String signedText (double shown, int whole)
{
    return (shown > 0.0 ? "+" : "") + juce::String (whole);
}
} // namespace

juce::String format (Format f, double v)
{
    switch (f)
    {
        case Format::shuffle:
        {
            // The sign comes from the unrounded value: 0.498 gives -0.4, floored to "-1%", while
            // 0.502 gives "+0%".
            const double s = v * 200.0 - 100.0;
            return signedText (s, truncated (std::floor (s))) + "%";
        }
        case Format::semitones:
            return signedText (v, truncated (v)) + "st";
        case Format::stepNumber:
            return juce::String (truncated (v) + 1);
        case Format::velocity:
            // Scaling by just under 128 gives the 128 numbers nearly equal shares, yet 1.0 still
            // ends at 127.
            return juce::String (truncated (v * 127.99999999));
        case Format::percent:
            return juce::String (truncated (v * 100.99999999)) + "%";
        case Format::resetCount:
            return v == 0.0 ? juce::String ("----") : juce::String (truncated (v));
        case Format::octaves:
            return juce::String (truncated (v) + 1) + "oct";
    }

    return {};
}
} // namespace SeqCtrlValueText
