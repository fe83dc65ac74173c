/*
 * Derives the song position from an anchor and moves that anchor when the loop wraps or a stop or
 * restart falls due. Construction sorts the events, anchors the start and applies what is due at
 * sample 0. From then on advance() steps no further than the next change, and
 * applyChangesAtCurrentSample() sets the new anchor there before the next step.
 */
#include "SimulatedTransport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zqrender
{

static constexpr juce::int64 noChange = std::numeric_limits<juce::int64>::max();

SimulatedTransport::SimulatedTransport (Settings s)
    : settings (std::move (s))
{
    // Stable, so events at one sample keep their given order: a stop then a restart leaves the
    // transport playing from the start, the reverse leaves it stopped there.
    std::stable_sort (settings.events.begin(), settings.events.end(),
                      [] (const Event& a, const Event& b) { return a.renderSample < b.renderSample; });
    setAnchor (settings.startPpq);
    applyChangesAtCurrentSample();
}

double SimulatedTransport::getPpq() const noexcept
{
    if (! playing)
        return anchorPpq;

    // At 120 bpm and 48000 Hz a quarter is 24000 samples, so 12000 samples past an anchor at 4.0
    // give 4.5.
    return anchorPpq + (double) (renderSample - anchorSample) / samplesPerQuarter();
}

juce::int64 SimulatedTransport::samplesForBars (double bars) const noexcept
{
    return (juce::int64) std::llround (bars * 4.0 * samplesPerQuarter());
}

void SimulatedTransport::setAnchor (double ppq)
{
    anchorSample = renderSample;
    anchorPpq = ppq;
}

juce::int64 SimulatedTransport::loopEndSample() const
{
    // An anchor at or past the loop end plays on without ever wrapping.
    if (! playing || ! settings.loop.has_value() || anchorPpq >= settings.loop->endPpq)
        return noChange;

    // The first sample whose position reaches the loop end plays the loop start instead;
    // the small tolerance keeps an exact product from rounding up one sample.
    const auto distance = (settings.loop->endPpq - anchorPpq) * samplesPerQuarter();
    return anchorSample + (juce::int64) std::ceil (distance - 1.0e-6);
}

void SimulatedTransport::applyChangesAtCurrentSample()
{
    for (bool changed = true; changed;)
    {
        changed = false;

        // The wrap is tested before the events, so a stop on the wrap sample freezes the position
        // at the loop start.
        if (loopEndSample() <= renderSample)
        {
            setAnchor (settings.loop->startPpq);
            changed = true;
        }

        while (nextEvent < settings.events.size() && settings.events[nextEvent].renderSample <= renderSample)
        {
            const auto kind = settings.events[nextEvent++].kind;

            if (kind == EventKind::stop && playing)
            {
                // Read while playing is still true; afterwards getPpq() would return the old
                // anchor.
                setAnchor (getPpq());
                playing = false;
            }
            else if (kind == EventKind::restart)
            {
                playing = true;
                setAnchor (settings.startPpq);
            }

            changed = true;
        }
    }
}

juce::int64 SimulatedTransport::samplesToNextChange() const
{
    auto next = loopEndSample();

    if (nextEvent < settings.events.size())
        next = std::min (next, settings.events[nextEvent].renderSample);

    return next == noChange ? noChange : next - renderSample;
}

void SimulatedTransport::advance (juce::int64 numSamples)
{
    // Never step over a change: a long step is taken in pieces.
    while (numSamples > 0)
    {
        const auto step = std::min (numSamples, samplesToNextChange());
        renderSample += step;
        numSamples -= step;
        applyChangesAtCurrentSample();
    }
}

juce::Optional<juce::AudioPlayHead::PositionInfo> SimulatedTransport::getPosition() const
{
    const auto ppq = getPpq();
    const auto barStart = std::floor (ppq / 4.0) * 4.0;

    PositionInfo info;
    info.setBpm (settings.bpm);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (barStart);
    info.setBarCount ((juce::int64) (barStart / 4.0));
    // Follows the song position and not the render timeline, so it jumps back when the loop wraps.
    info.setTimeInSamples ((juce::int64) std::llround (ppq * samplesPerQuarter()));
    info.setTimeInSeconds (ppq * 60.0 / settings.bpm);
    info.setEditOriginTime (0.0);
    info.setIsPlaying (playing);
    info.setIsRecording (false);
    info.setIsLooping (settings.loop.has_value());

    if (settings.loop.has_value())
        info.setLoopPoints (LoopPoints { settings.loop->startPpq, settings.loop->endPpq });

    return info;
}

} // namespace zqrender
