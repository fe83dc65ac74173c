#pragma once

#include "../engine/EngineTestFixture.h"

#include "sequencers/DarkSeqData.h"
#include "sequencers/EuclidSeqData.h"
#include "sequencers/HexaSeqData.h"
#include "sequencers/M5816SeqData.h"
#include "sequencers/Step16SeqData.h"

#include <map>

namespace seqtest
{
using namespace enginetest;

using Settings = std::vector<std::pair<juce::String, double>>;

inline Settings combine (std::initializer_list<Settings> parts)
{
    Settings all;
    for (const auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

enum Mode
{
    acidMode = 0,
    darkMode,
    m5816Mode,
    step16Mode,
    hexaMode,
    euclidMode
};

// The step grid at 120 BPM and 48 kHz: step k of bar b starts at
// 96000 b + ceil (k x 6000.5626) - 1 (the last step of a bar is 15.9985 of 16).
constexpr double stepSamples = 96000.0 / 15.9985;

inline juce::int64 stepStart (int index)
{
    const int bar = index / 16, k = index % 16;
    return (juce::int64) bar * 96000 + (k == 0 ? (bar == 0 ? 0 : -1) : (juce::int64) std::ceil (k * stepSamples) - 1);
}

// The clock step a sample belongs to.
inline int stepIndexAt (juce::int64 sample)
{
    const juce::int64 s = sample + 1;
    const auto bar = s / 96000;
    return (int) (bar * 16) + (int) std::floor ((double) (s - bar * 96000) / stepSamples);
}

// Every data block and the real main engine over them, playing one sequencer
// mode; the engines' generators seeded.
struct SeqEngineFixture : EngineFixture
{
    DarkSeqData dark;
    M5816SeqData m5816;
    Step16SeqData step16;
    HexaSeqData hexa;
    EuclidSeqData euclid;

    explicit SeqEngineFixture (int mode, int maxBlock = 8192, juce::int64 seed = 1234)
    {
        dark.initParameterIds();
        m5816.initParameterIds();
        step16.initParameterIds();
        hexa.initParameterIds();
        euclid.initParameterIds();

        MainEngineLinks links;
        links.seqCtrl = &seqCtrl;
        links.chainer = &chainer;
        links.acid = &acid;
        links.dark = &dark;
        links.m5816 = &m5816;
        links.step16 = &step16;
        links.hexa = &hexa;
        links.euclid = &euclid;
        links.midiTrig = &trig;
        links.recorder = rec.get();
        links.stepPositionValue = &stepValue;
        links.chainerPositionValue = &chainerValue;
        engine = std::make_unique<ZelQuin2_MainEngine> (links);
        engine->setRandomSeed (seed);
        engine->prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
        set ("seq_mode", mode);
    }

    // Delivers a parameter change to whichever block owns it.
    void set (const juce::String& id, double value, int row = 0)
    {
        if (! (dark.handleParameterChange (id, value, row) || m5816.handleParameterChange (id, value, row)
               || step16.handleParameterChange (id, value, row) || hexa.handleParameterChange (id, value, row)
               || euclid.handleParameterChange (id, value, row)))
            EngineFixture::set (id, value, row);
    }

    void setAll (const Settings& settings, int row = 0)
    {
        for (const auto& [id, value] : settings)
            set (id, value, row);
    }

    // Pitches that make step s sound note 48 + s in the given mode.
    void numberSteps (int mode, int row = 0)
    {
        for (int s = 0; s < 16; ++s)
        {
            const auto n = juce::String (s + 1);
            if (mode == darkMode)
                set ("darkseq_pitch" + n, s / 24.0, row);
            else if (mode == m5816Mode || mode == step16Mode)
            {
                const juce::String word = mode == m5816Mode ? "m5816" : "step16";
                set (word + "_pitch" + n, s % 12, row);
                set (word + "_oct" + n, s / 12, row);
            }
            else if (mode == hexaMode && s < 7)
                set ("hexa_pitch" + n, s, row);
        }
        if (mode == darkMode)
            set ("darkseq_knobrng", 1.0, row);
    }

    // The Note Ons of clock steps from .. from + count - 1.
    std::vector<Event> playSteps (int from, int count, int blockSize)
    {
        return noteOns (run (steadyHost(), stepStart (from), stepStart (from + count) - stepStart (from), blockSize));
    }

    // For each of `count` clock steps, the step (note - 48) of its first Note
    // On, or -1 when it sounded nothing.
    std::vector<int> playedSteps (int count, int blockSize = 512)
    {
        std::vector<int> steps ((size_t) count, -1);
        for (const auto& e : playSteps (0, count, blockSize))
        {
            const int k = stepIndexAt (e.sample);
            if (k < count && steps[(size_t) k] < 0)
                steps[(size_t) k] = e.data1 - 48;
        }
        return steps;
    }

    // For each of `count` clock steps from `from` on, the sorted notes that
    // started in it.
    std::vector<std::vector<int>> notesPerStep (int count, int from = 0, int blockSize = 512)
    {
        std::vector<std::vector<int>> steps ((size_t) count);
        for (const auto& e : playSteps (from, count, blockSize))
            if (const int k = stepIndexAt (e.sample) - from; k >= 0 && k < count)
                steps[(size_t) k].push_back (e.data1);
        for (auto& s : steps)
            std::sort (s.begin(), s.end());
        return steps;
    }
};

// One row of an order table: settings, and the steps the clock steps play.
struct OrderCase
{
    const char* name;
    Settings settings;
    std::vector<int> expected;
};

inline void runOrderCases (int mode, const std::vector<OrderCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SeqEngineFixture f (mode);
        f.numberSteps (mode);
        f.setAll (c.settings);
        EXPECT_EQ (f.playedSteps ((int) c.expected.size()), c.expected);
    }
}

// One row of a timing table: the Note Ons (sample, note, velocity byte) and
// each one's Note Off sample (-1: not checked) over the first `length` samples.
struct TimedNote
{
    juce::int64 on;
    int note;
    int velocity;
    juce::int64 off;
};

struct TimingCase
{
    const char* name;
    Settings settings;
    juce::int64 length;
    std::vector<TimedNote> expected;
    std::vector<int> blockSizes { 512 };
};

inline void runTimingCases (int mode, const std::vector<TimingCase>& cases)
{
    for (const auto& c : cases)
        for (const int blockSize : c.blockSizes)
        {
            SCOPED_TRACE (juce::String (c.name) + ", blocks of " + juce::String (blockSize));
            SeqEngineFixture f (mode);
            f.setAll (c.settings);
            const auto events = f.run (f.steadyHost(), 0, c.length + 8000, blockSize);

            std::vector<TimedNote> played;
            for (const auto& e : noteOns (events))
                if (e.sample < c.length)
                    played.push_back ({ e.sample, e.data1, e.data2, noteOffAfter (events, e.data1, e.sample + 1) });

            ASSERT_EQ (played.size(), c.expected.size());
            for (size_t i = 0; i < played.size(); ++i)
            {
                EXPECT_EQ (played[i].on, c.expected[i].on) << "note " << i;
                EXPECT_EQ (played[i].note, c.expected[i].note) << "note " << i;
                EXPECT_EQ (played[i].velocity, c.expected[i].velocity) << "note " << i;
                if (c.expected[i].off >= 0)
                {
                    EXPECT_EQ (played[i].off, c.expected[i].off) << "note " << i;
                }
            }
        }
}
} // namespace seqtest
