/*
 * Counts heap allocations on the calling thread while the modulation handler fills blocks, and
 * expects none. Four units run with rotating types, while tempo, macros, position and block size
 * change. Whatever may allocate, such as building parameter IDs, is done before a counted stretch
 * begins.
 */
#include "ModTestSupport.h"
#include "../support/HeapCount.h"

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace modtest;

TEST (ModRealTime, AllUnitsAndMacrosRunWithoutAllocating)
{
    {
        zqtest::CountHeapAllocations scope;
        // A vector of 100 ints must allocate. If the counter missed it, the zeros expected below
        // would prove nothing.
        std::vector<int> probe (100);
        juce::ignoreUnused (probe.data());
        ASSERT_GE (scope.count(), 1) << "the counter must see this thread's allocations";
    }

    Settings s;
    for (int u = 0; u < 4; ++u)
    {
        const auto n = juce::String (u + 1);
        s.set ("mod_unit" + n + "_onoff", 1);
        s.set ("mod_unit" + n + "_type", (float) u);
        s.set ("mod" + n + "_lfo_jit", 0.5f);
        s.set ("mod" + n + "_lfo_smth", 0.3f);
        s.set ("mod" + n + "_lfo_sync", 1);
        s.set ("mod" + n + "_plfo_raterngonoff", 1);
        s.set ("mod" + n + "_plfo_phrngonoff", 1);
        s.set ("mod" + n + "_slfo_swg", 0.8f);
        s.set ("mod" + n + "_slfo_vl3", 0.7f);
        s.set ("mod" + n + "_sah_smth", 0.4f);
    }

    ModMpeData::Curve curve;
    for (size_t i = 0; i < curve.size(); ++i)
        curve[i] = (float) i / 1023.0f;

    juce::HeapBlock<char> storage;
    // Twelve channels of 512 samples. Later runs use at most 64 + 4 * 100 = 464 samples, within
    // this block and the prepared size.
    juce::dsp::AudioBlock<float> block (storage, 12, 512);
    ZelQuin2_ModHandler<float> handler (s.links());
    handler.prepare (specFor (512));
    handler.reset();

    // Parameter changes may arrive on the audio thread: built outside the count.
    juce::StringArray macroIds;
    for (int m = 1; m <= 8; ++m)
        macroIds.add ("mod_macro" + juce::String (m));

    double ppq = 0.0;
    // Captures the position by reference, so it goes on across calls instead of starting again at
    // zero.
    auto run = [&] (int blocks, int n)
    {
        for (int b = 0; b < blocks; ++b)
        {
            auto sub = block.getSubBlock (0, (size_t) n);
            handler.fillModulationBlock (sub, (float) ppq, true, b % 50 == 0 ? 0 : -1, b % 50 == 0, n);
            ppq += n * 2.0 / 48000.0;
            if (b % 7 == 0)
            {
                handler.setBpm (b % 2 == 0 ? 120.0f : 97.0f);
                for (int m = 0; m < 8; ++m)
                    s.set (macroIds[m], (float) ((b + m) % 3) * 0.5f);
            }
        }
    };

    run (20, 512); // warm-up: first curves, tables and rates

    for (int type = 0; type < 5; ++type)
    {
        for (int u = 0; u < 4; ++u)
            s.set ("mod_unit" + juce::String (u + 1) + "_type", (float) ((type + u) % 5));
        s.mpe[(size_t) (type % 4)].writeCurve (curve); // a hand-over the audio side takes
        s.set ("mod1_lfo_rate", 0.1f * (float) type);
        s.set ("mod2_plfo_wp3", 0.2f * (float) type);
        s.set ("mod3_slfo_spd", (float) type);
        s.set ("mod4_sah_dstrate", 0.2f * (float) type);

        int allocations = 0;
        {
            zqtest::CountHeapAllocations scope;
            run (200, 64 + 100 * type);
            // Read before the scope ends, so that the test macro below runs uncounted.
            allocations = scope.count();
        }
        EXPECT_EQ (allocations, 0) << "unit types rotated " << type;
    }
}
