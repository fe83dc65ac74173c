/*
 * Drives the processor's audio callback with dense MIDI input and parameter changes, and requires
 * that none of it allocates on the heap. Eight uncounted blocks come first, so that storage which
 * grows on first use has grown. Then 64 blocks run on a thread of their own, each inside its own
 * counting scope. Filling the MIDI buffer and emptying the processor's queues stay outside that
 * scope, so the count covers just the parameter writes and processBlock.
 */
#include "ProcessorTestSupport.h"
#include "../support/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

using namespace zqtest;

TEST (RealTime, ProcessBlockMakesNoHeapAllocationAfterWarmUp)
{
    {
        CountHeapAllocations scope;
        // The pointer itself is volatile, so the compiler cannot drop the new and delete pair.
        // Without this probe a counter that sees nothing would let the final check for zero pass.
        int* volatile probe = new int (1);
        delete probe;
        ASSERT_GE (scope.count(), 1) << "the counter must see this thread's allocations";
    }

    auto p = makeProcessor();
    auto head = FakePlayHead::playing();
    p->setPlayHead (&head);
    p->prepareToPlay (48000.0, 512);

    for (auto* id : { "fx_tp_midictrl", "snapshot_snapmidi", "miditrig_onoff" })
        p->setParameterByIndex (indexOf (*p, id), 1.0f);

    p->setCcMapEntry (7, "seq_shuffle");
    p->seam.scriptedOutput.addEvent (noteOn (70), 3);

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);

    auto fill = [&midi] (int block)
    {
        midi.clear();
        midi.addEvent (noteOn (72), 0);
        midi.addEvent (noteOn (40), 1);
        midi.addEvent (noteOn (48), 2);
        midi.addEvent (noteOff (48), 3);
        midi.addEvent (controller (7, block % 128), 4);
        midi.addEvent (programChange (block % 100), 5);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 6);

        // Dropped on arrival, in the buffer's own storage.
        const juce::uint8 malformed[] { 0xb0, 0x81, 0x7f };
        midi.addEvent (malformed, 3, 7);
    };

    auto drain = [&p]
    {
        MidiInputEvent e;
        CcInputEvent c;
        int note;
        while (p->midiInputQueue.pop (e)) {}
        while (p->ccInputQueue.pop (c)) {}
        while (p->stepRecordQueue.pop (note)) {}
    };

    for (int block = 0; block < 8; ++block)
    {
        fill (block);
        p->midiThruEnabled = block % 2 == 0;
        p->processBlock (audio, midi);
        drain();
    }

    // Host automation arrives on the audio thread too.
    auto* shuffle = p->getValueTreeState().getParameter ("seq_shuffle");
    auto* snapshot = p->getValueTreeState().getParameter ("snapshot_snap");
    auto* transpose = p->getValueTreeState().getParameter ("fx_tp");
    int counted = 0;

    // The blocks run on a thread of their own, as a host's audio thread.
    std::thread audioThread ([&]
    {
        for (int block = 0; block < 64; ++block)
        {
            fill (block);
            p->midiThruEnabled = block % 2 == 0;
            p->stepRecordActive = block % 3 == 0;
            // Varies the block length within the 512 samples prepared: block 0 gives 1, block 1
            // gives 511 and block 63 gives 449.
            const int n = block % 5 == 0 ? 1 : 512 - block;

            // Refers to the channels of the 512-sample buffer instead of owning samples, and is
            // built before counting starts.
            juce::AudioBuffer<float> sized (audio.getArrayOfWritePointers(), 2, n);

            {
                CountHeapAllocations scope;
                shuffle->setValue ((float) (block % 10) / 10.0f);
                snapshot->setValue ((float) (block % 12) / 11.0f);
                transpose->setValue ((float) (block % 25) / 24.0f);
                p->processBlock (sized, midi);
                counted += scope.count();
            }

            drain();
        }
    });
    // The join orders the thread's additions to the count before the read below.
    audioThread.join();

    EXPECT_EQ (counted, 0);
    // The snapshot changes were handed to the message thread.
    EXPECT_TRUE (p->getJobs().isPending (ZelQuintara2AudioProcessor::snapshotSelectionJob));
    p->setPlayHead (nullptr);
}
