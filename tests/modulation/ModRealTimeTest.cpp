#include "ModTestSupport.h"

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <cstring>

// Counts heap allocations of the thread that asks. The test binary already
// replaces operator new and malloc (each with a counter of its own file); their
// malloc and realloc hand over to glibc's __libc_malloc and __libc_realloc, so
// the count sits one step further down. Should nothing route through here any
// more, the probe below fails rather than the test passing unseen.
namespace
{
thread_local bool countHere = false;
std::atomic<int> mallocCalls { 0 };
} // namespace

extern "C"
{
void* __libc_calloc (size_t, size_t);
void __libc_free (void*);
size_t malloc_usable_size (void*);

void* __libc_malloc (size_t size)
{
    if (countHere)
        mallocCalls.fetch_add (1);
    return __libc_calloc (1, size == 0 ? 1 : size);
}

void* __libc_realloc (void* p, size_t size)
{
    if (countHere)
        mallocCalls.fetch_add (1);
    if (p == nullptr)
        return __libc_calloc (1, size == 0 ? 1 : size);
    if (size == 0)
    {
        __libc_free (p);
        return nullptr;
    }
    void* q = __libc_calloc (1, size);
    if (q != nullptr)
    {
        std::memcpy (q, p, std::min (size, malloc_usable_size (p)));
        __libc_free (p);
    }
    return q;
}
}

using namespace modtest;

TEST (ModRealTime, AllUnitsAndMacrosRunWithoutAllocating)
{
    {
        countHere = true;
        mallocCalls = 0;
        std::vector<int> probe (100);
        juce::ignoreUnused (probe.data());
        countHere = false;
        ASSERT_GE (mallocCalls.load(), 1) << "the counter must see this thread's allocations";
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
    juce::dsp::AudioBlock<float> block (storage, 12, 512);
    ZelQuin2_ModHandler<float> handler (s.links());
    handler.prepare (specFor (512));
    handler.reset();

    // Parameter changes may arrive on the audio thread: built outside the count.
    juce::StringArray macroIds;
    for (int m = 1; m <= 8; ++m)
        macroIds.add ("mod_macro" + juce::String (m));

    double ppq = 0.0;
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

        countHere = true;
        mallocCalls = 0;
        run (200, 64 + 100 * type);
        countHere = false;
        EXPECT_EQ (mallocCalls.load(), 0) << "unit types rotated " << type;
    }
}
