#include "MidiFxRackTestSupport.h"
#include "../support/NoteLedger.h"

using namespace fxtest;

namespace
{
// A random effect setting: every "fx_" parameter within its range, sources
// left empty half the time.
void randomiseEffects (RackFixture& f, juce::Random& r)
{
    static const ParameterTable table;
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& id = table.getId (i);
        if (! id.startsWith ("fx_"))
            continue;
        const auto range = table.getRange (i);
        float value = range.snapToLegalValue (range.convertFrom0to1 (r.nextFloat()));
        if (id.contains ("_modsrc") && r.nextBool())
            value = 0.0f;
        if (id.endsWith ("_onoff"))
            value = r.nextInt (5) == 0 ? 0.0f : 1.0f;
        f.models.deliver (id, value);
    }

    juce::String map ("SCALE:");
    for (int k = 0; k < 12; ++k)
        map << (k > 0 ? " " : "") << (r.nextInt (4) == 0 ? -1 : r.nextInt (13));
    f.models.scale.parseScaleMap (map);

    juce::ValueTree keys ("scale2");
    for (const auto& name : MidiFxScale2Data::keyPropertyNames)
        keys.setProperty (name, r.nextInt (3) == 0 ? 0 : 1, nullptr);
    f.models.scale2.setKeyTree (keys);
}

juce::String randomOrder (juce::Random& r)
{
    juce::String text ("MIDIFX:");
    const int n = r.nextInt (12);
    for (int i = 0; i < n; ++i)
        text << (i > 0 ? " " : "") << (r.nextInt (10) + 1) * 10 + r.nextInt (2);
    return text;
}

// A long stop: the main engine silences everything it and the rack sound;
// the rack forgets its notes.
void stop (RackFixture& f, zqtest::NoteLedger& balance)
{
    f.out.clear();
    f.notes->silence (0, -1);
    f.notes->flush (f.out);
    f.sounding.clear();
    f.rack->silence();
    balance.add (f.out);
}

TEST (MidiFxRackInvariant, EveryNoteOnGetsItsNoteOffInLongRandomSessions)
{
    const int blockSizes[] = { 1, 17, 64, 64, 128, 333, 512, 1024, 4096 };

    for (int seed = 1; seed <= 12; ++seed)
    {
        juce::Random r (seed);
        RackFixture f;
        f.rack->veloEngine().random.setSeed (seed);
        f.rack->chanceEngine().random.setSeed (seed + 100);
        f.channel = r.nextInt (16) + 1;
        const bool polyphonic = seed % 3 == 0;
        randomiseEffects (f, r);
        f.order (randomOrder (r));
        zqtest::NoteLedger balance;

        for (int block = 0; block < 1200; ++block)
        {
            const int length = blockSizes[r.nextInt ((int) std::size (blockSizes))];

            if (r.nextInt (40) == 0)
                f.order (randomOrder (r));
            if (r.nextInt (60) == 0)
                randomiseEffects (f, r);
            if (r.nextInt (300) == 0)
                f.channel = r.nextInt (16) + 1;
            for (int ch = 0; ch < 12; ++ch)
                juce::FloatVectorOperations::fill (f.modStorage.getWritePointer (ch), r.nextFloat(), length);

            if (r.nextInt (150) == 0)
            {
                // A stop: a long one silences the sequencer, a short one keeps
                // its notes; either way the engine resets at the restart.
                if (r.nextBool())
                    stop (f, balance);
                else
                    f.rack->reset();
            }

            // A single-voice sequencer plays at most one note per block, with
            // slides; the polyphonic one several at one offset, without.
            std::vector<SeqStepEvent> events;
            const int offset = r.nextInt (length);
            const int numNotes = r.nextInt (3) == 0 ? (polyphonic ? 1 + r.nextInt (3) : 1) : 0;
            for (int n = 0; n < numNotes; ++n)
                events.push_back (event (-1, offset, 30 + r.nextInt (60), r.nextFloat(),
                                         r.nextInt (10) == 0 ? -r.nextInt (100) : r.nextInt (30000),
                                         ! polyphonic && r.nextInt (4) == 0));
            if (events.empty())
                events.push_back (event (-1, -1, -1));

            f.host (events, length, true, polyphonic ? PendingNoteList::euclidMode : 0);
            balance.add (f.out);
        }

        // No more steps: everything still sounding must end by itself, the
        // longest echo chain included, with no reset to clean up.
        for (int block = 0; block < 500; ++block)
        {
            f.host ({}, 4096);
            balance.add (f.out);
        }

        EXPECT_GT (balance.noteOns, 100) << "seed " << seed;
        EXPECT_EQ (balance.sounding(), 0) << "seed " << seed;
        EXPECT_EQ (balance.stackedNoteOns, 0) << "seed " << seed;
        EXPECT_EQ (balance.silentNoteOffs, 0) << "seed " << seed;
        EXPECT_EQ (f.rack->numSoundingHarmony() + f.rack->numSoundingEchoes(), 0) << "seed " << seed;
    }
}
} // namespace
