#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

namespace zqrender
{

// A host transport in 4/4 at one tempo, driven sample by sample along the
// render timeline (samples since the render began). The song position is
// derived from an anchor (a render sample and the song position there), so
// a given render sample gets the same position whatever the block size.
class SimulatedTransport : public juce::AudioPlayHead
{
public:
    struct LoopRange { double startPpq = 0.0, endPpq = 0.0; };

    enum class EventKind { stop, restart };
    struct Event { juce::int64 renderSample = 0; EventKind kind = EventKind::stop; };

    struct Settings
    {
        double bpm = 120.0;
        double sampleRate = 48000.0;
        double startPpq = 0.0;
        std::optional<LoopRange> loop;
        std::vector<Event> events;   // any order; sorted on construction
    };

    explicit SimulatedTransport (Settings);

    // The playhead the plug-in reads for the block starting at the current sample.
    juce::Optional<PositionInfo> getPosition() const override;

    // Samples from the current one to the next jump or transport change,
    // so a block can be cut there; a large number when none is ahead.
    juce::int64 samplesToNextChange() const;

    // Moves the timeline on; a change that falls at the new sample takes effect.
    void advance (juce::int64 numSamples);

    juce::int64 getRenderSample() const noexcept { return renderSample; }
    double getPpq() const noexcept;
    bool isPlaying() const noexcept { return playing; }

    double samplesPerQuarter() const noexcept { return 60.0 * settings.sampleRate / settings.bpm; }
    juce::int64 samplesForBars (double bars) const noexcept;

private:
    void setAnchor (double ppq);
    void applyChangesAtCurrentSample();
    juce::int64 loopEndSample() const;

    Settings settings;
    juce::int64 renderSample = 0;
    juce::int64 anchorSample = 0;
    double anchorPpq = 0.0;
    bool playing = true;
    size_t nextEvent = 0;
};

} // namespace zqrender
