/*
 * Runs the engine through the same mixed playback twice and requires that the second run takes
 * nothing from the heap. The fixture is built and its parameters set once; each pass then drives
 * steady, looping, stopped and silence-request blocks through one lambda that clears and refills
 * buffers sized beforehand. Counting covers only the second pass, so whatever reaches its working
 * size in the first is already there.
 */
#include "EngineTestFixture.h"

#include "../support/HeapCount.h"

#include <optional>

using namespace enginetest;
using zqtest::CountHeapAllocations;

TEST (EngineRealTime, BlockProcessingAllocatesNothingAfterPrepare)
{
    {
        CountHeapAllocations scope;
        // The volatile pointer keeps the compiler from dropping the paired new and delete, which
        // would leave the count at 0.
        auto* volatile probe = new int (1);
        delete probe;
        ASSERT_EQ (scope.count(), 1) << "the counter must see this thread's allocations";
    }

    EngineFixture f;
    setArmed (*f.rec, true);
    f.set ("seq_shuffle", 0.7);
    f.set ("seq_sld3", 1);
    f.set ("seq_dir", 5);
    f.set ("miditrig_onoff", 1);
    f.set ("miditrig_mode", 0);
    f.set ("snapshot_chainer_onoff", 1);
    f.set ("seq_clkstrthostsync", 1);

    auto input = [] (juce::int64 start, std::vector<MidiInputEvent>& in)
    {
        in.push_back ({ MidiInputEvent::triggerKey, 3, start % 4096 == 0 ? 1 : 0, 48 });
        // Keys cycle through 36 to 47, one step per 512 samples: start 6144 gives 12 % 12 = 0, so
        // 36 again.
        in.push_back ({ MidiInputEvent::snapshotKey, 5, 1, 36 + (int) (start / 512) % 12 });
    };
    auto stopped = stoppedHost();

    // The fixture's own vectors grow on the first pass; the engine's do not.
    for (int pass = 0; pass < 2; ++pass)
    {
        std::optional<CountHeapAllocations> scope;
        std::vector<Event> sink;
        sink.reserve (1 << 16);

        juce::MidiBuffer hostMidi, out;
        out.ensureSize (1 << 16);
        std::vector<MidiInputEvent> events;
        events.reserve (64);

        auto block = [&] (const HostFn& host, juce::int64 start, int n, bool withInput)
        {
            events.clear();
            if (withInput)
                input (start, events);
            out.clear();
            const auto position = host (start);
            f.engine->processSequencers (hostMidi, out, events, position, n);
        };

        auto steady = f.steadyHost();
        auto loop = f.loopingHost (0.0, 2.0);
        // Counting starts only once the buffers and both std::function hosts exist, since building
        // those may allocate.
        if (pass == 1)
            scope.emplace();

        juce::int64 t = 0;
        for (int n : { 512, 64, 8192, 441, 1 })
            for (int i = 0; i < 60; ++i, t += n)
                block (steady, t, n, i % 3 == 0);
        for (int i = 0; i < 400; ++i, t += 512)
            block (loop, t, 512, false);
        for (int i = 0; i < 20; ++i, t += 512)
            block (stopped, t, 512, false);
        f.engine->silenceRequest = true;
        for (int i = 0; i < 200; ++i, t += 256)
            block (steady, t, 256, true);

        if (pass == 1)
        {
            EXPECT_EQ (scope->count(), 0) << "heap allocations in the engine's block processing";
        }
    }
}
