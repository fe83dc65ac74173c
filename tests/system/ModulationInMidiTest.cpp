#include "SystemTestSupport.h"

#include <cmath>
#include <set>

// Modulation heard from outside the plug-in: an LFO read through a Midi CC
// slot and through a sequencer value, compared with the LFO's own formula.
using namespace systest;

namespace
{
// Unit 1 as a rising ramp locked to the host: rate 0.3 selects one bar, so at
// 120 bpm the ramp runs at 0.5 Hz, times the synced rates' 1.0001.
constexpr double rampHz = 0.5 * 1.0001;

void makeUnitOneARamp (ZelQuintara2AudioProcessor& p)
{
    set (p, "mod_unit1_onoff", 1);
    set (p, "mod_unit1_type", 0);
    set (p, "mod1_lfo_wave", 2);
    set (p, "mod1_lfo_sync", 1);
    set (p, "mod1_lfo_rate", 0.3f);
}

// The ramp at an absolute sample of a host that started at position 0.
double rampAt (juce::int64 sample)
{
    const double cycles = (double) sample * rampHz / 48000.0;
    return cycles - std::floor (cycles);
}
} // namespace

TEST (ModulationInMidi, LfoOnAMidiCcSlotSendsTheLfoOnTheSendClock)
{
    auto p = makeSystem (48000.0, 512);
    makeUnitOneARamp (*p);
    // No steps play (trigger mode without trigger keys): the slot reads the
    // block's greatest value, which for a rising ramp is its last sample.
    set (*p, "miditrig_onoff", 1);
    set (*p, "miditrig_mode", 2);
    set (*p, "fx_ccctrl_target1", 21);
    route (*p, "fx_ccctrl_val1", 1, 1.0f);
    setRackOrder (*p, "MIDIFX:90");

    BlockRunner runner (*p, 512);
    const auto out = runner.play (90000, 512);

    std::vector<Message> sent;
    for (const auto& m : out)
    {
        EXPECT_EQ (m.kind(), 0xb0) << "only the controller is sent, at sample " << m.sample;
        if (m.kind() == 0xb0 && m.data1 == 20)
            sent.push_back (m);
    }

    // Evaluated every 528 samples (11 ms); a new value every time.
    ASSERT_GE (sent.size(), 160u);
    int checked = 0;
    for (size_t k = 0; k < sent.size(); ++k)
    {
        const auto& m = sent[k];
        EXPECT_NEAR ((double) m.sample, 528.0 * (double) k, 1.0) << "message " << k;

        const auto blockStart = m.sample / 512 * 512;
        if (blockStart < 1024)
            continue; // the first blocks place the ramp before the synced rate is in force

        const double expected = juce::jmin (0.999999, rampAt (blockStart + 511)) * 127.0;
        EXPECT_NEAR ((double) m.data2, expected, 0.5 + 1.0e-3) << "at sample " << m.sample;
        ++checked;
    }
    EXPECT_GT (checked, 150);
    EXPECT_GE (sent.back().data2, 110) << "the ramp has risen nearly to the top";
}

TEST (ModulationInMidi, LfoOnAcidPitchSlotsMovesThePlayedNotes)
{
    auto p = makeSystem (48000.0, 512);
    makeUnitOneARamp (*p);
    for (int k = 1; k <= 16; ++k)
        route (*p, "seq_pitch" + juce::String (k), 1, 1.0f);
    pumpMessages (50);

    BlockRunner runner (*p, 512);
    const auto ons = noteOns (runner.play (94000, 512));
    ASSERT_EQ (ons.size(), 16u) << "one note per step of the first bar";

    // Each step reads the ramp at its own sample: pitch = round (12 x value).
    std::set<int> pitches;
    for (const auto& on : ons)
    {
        const double semitones = 12.0 * juce::jmin (0.999999, rampAt (on.sample));
        pitches.insert (on.data1);
        if (std::abs (semitones - std::floor (semitones) - 0.5) < 1.0e-3)
            continue; // too close to a rounding tie to call
        EXPECT_EQ (on.data1, 48 + (int) std::floor (semitones + 0.5)) << "step at sample " << on.sample;
    }
    EXPECT_GE (pitches.size(), 10u);
    EXPECT_EQ (ons.front().data1, 48);
    EXPECT_EQ (ons.back().data1, 59);
}
