#include "ProcessorTestSupport.h"

#include "core/EffectAndModulationModels.h"
#include "core/SequencerBlocks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

// Linux hosts save, load, change parameters and delete the plug-in on threads
// of their own while JUCE's message thread runs the value-tree state's timer,
// the deferred jobs and the editor. CI also runs these in a ThreadSanitizer build.

using namespace zqtest;
using P = ZelQuintara2AudioProcessor;

namespace
{
// The values a later load keeps as they are.
constexpr std::array<int, 3> keptByLaterLoads { ParameterIndex::seqMidiChannel, ParameterIndex::recordLength,
                                                ParameterIndex::midiTrigLock };

bool isKeptByLaterLoads (int index)
{
    return std::find (keptByLaterLoads.begin(), keptByLaterLoads.end(), index) != keptByLaterLoads.end();
}
} // namespace

TEST (StateThreads, AStateLoadedOnAHostThreadRightAfterHostChangesRestoresEveryValue)
{
    // A plug-in validator's state-restoration test: random values through the
    // host's parameter interface, then the saved state loaded at once on the
    // host's thread, then every automatable value compared.
    auto p = makeProcessor();
    randomiseEveryParameter (*p, 41);
    p->setParameterByIndex (ParameterIndex::midiTrigLock, 0.0f);
    closeFirstLoadWindow (*p);

    const auto saved = stateOf (*p);
    const auto expected = parameterValues (*p);
    const auto& parameters = p->getParameters();

    for (int round = 0; round < 8; ++round)
    {
        int checks = 0, mismatches = 0;
        std::vector<float> hostValues ((size_t) P::numParameters);

        onHostThread ([&]
        {
            juce::Random random (round);

            for (int i = 0; i < P::numParameters; ++i)
            {
                // The trigger lock stays off: on, a later load keeps the trigger settings too.
                if (parameters[i]->isAutomatable() && i != ParameterIndex::midiTrigLock)
                    parameters[i]->setValueNotifyingHost (random.nextFloat());

                hostValues[(size_t) i] = p->getParameterByIndex (i);
            }

            loadState (*p, saved);

            for (int i = 0; i < P::numParameters; ++i)
            {
                if (! parameters[i]->isAutomatable())
                    continue;

                ++checks;
                const float wanted = isKeptByLaterLoads (i) ? hostValues[(size_t) i] : expected[(size_t) i];

                if (p->getParameterByIndex (i) != wanted)
                    ++mismatches;
            }
        });

        EXPECT_EQ (checks, 2564);
        EXPECT_EQ (mismatches, 0) << "round " << round;

        // The values hold once the message thread has caught up, too.
        pumpMessages (30);

        for (int i = 0; i < P::numParameters; ++i)
        {
            if (parameters[i]->isAutomatable() && ! isKeptByLaterLoads (i))
            {
                ASSERT_EQ (p->getParameterByIndex (i), expected[(size_t) i]) << "round " << round << ": " << p->getParameterId (i);
            }
        }
    }
}

TEST (StateThreads, AHostChangeWhileASnapshotSelectionRunsIsNotOverwritten)
{
    // A host switches the snapshot and sets pitches on its own thread; the
    // message thread shows the new snapshot's row meanwhile. Here the pitches
    // are set exactly while the selection is half done: it has read the Hexa
    // row and shown the first pitch, and not yet the others.
    auto p = makeProcessor();
    const int shuffle = indexOf (*p, "seq_shuffle");
    p->setParameterByIndex (ParameterIndex::seqMode, 4.0f);
    p->setParameterByIndex (ParameterIndex::snapshotSnap, 1.0f);
    p->setParameterByIndex (shuffle, 0.25f);

    for (int n = 0; n < 7; ++n)
        p->setParameterByIndex (ParameterIndex::hexaPitch1 + n, 5.0f);

    p->setParameterByIndex (ParameterIndex::snapshotSnap, 0.0f);
    // The selection these ask for, as the message thread's next job.
    p->getJobs().runNow (ZelQuintara2AudioProcessor::snapshotSelectionJob);

    juce::WaitableEvent hostMayWrite, hostHasWritten;

    // Called on the message thread as the selection writes each parameter.
    struct HalfwayPoint : juce::ValueTree::Listener
    {
        juce::WaitableEvent& go;
        juce::WaitableEvent& done;
        bool passed = false;

        HalfwayPoint (juce::WaitableEvent& g, juce::WaitableEvent& d) : go (g), done (d) {}

        void valueTreePropertyChanged (juce::ValueTree& child, const juce::Identifier&) override
        {
            if (passed || child["id"].toString() != "hexa_pitch1")
                return;

            passed = true;
            go.signal();
            done.wait (10000);
        }
    } halfway (hostMayWrite, hostHasWritten);

    auto& state = p->getValueTreeState().state;
    state.addListener (&halfway);

    onHostThread ([&]
    {
        auto hostSet = [&] (int index, float plain)
        {
            auto* parameter = p->getValueTreeState().getParameter (p->getParameterId (index));
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
        };

        hostSet (ParameterIndex::snapshotSnap, 1.0f);
        ASSERT_TRUE (hostMayWrite.wait (10000));

        for (int n = 0; n < 7; ++n)
            hostSet (ParameterIndex::hexaPitch1 + n, 9.0f);

        hostHasWritten.signal();
    });

    EXPECT_TRUE (halfway.passed);
    ASSERT_TRUE (pumpUntil ([&] { return ! p->getJobs().isPending (P::snapshotSelectionJob); }));
    state.removeListener (&halfway);

    EXPECT_EQ (p->getParameterByIndex (shuffle), 0.25f);

    for (int n = 0; n < 7; ++n)
    {
        EXPECT_EQ (p->getParameterByIndex (ParameterIndex::hexaPitch1 + n), 9.0f) << "pitch " << n;
        EXPECT_EQ (p->getSequencers().hexa.rows[1].pitch[(size_t) n].load(), 9.0f) << "pitch " << n;
    }
}

// A host saving on a thread of its own while its main thread, the message
// thread here, waits for it, right after a change there: the save has the
// change, whichever part of the state it is in.
TEST (StateThreads, ASaveOnAHostThreadHasWhatTheMessageThreadChangedJustBefore)
{
    struct Change
    {
        const char* part;
        std::function<void (P&)> make;
        const char* written;
    };

    const Change changes[] = {
        { "UI state", [] (P& p) { p.getUiStateTree().setProperty ("modsnapwndw", 1, nullptr); }, "modsnapwndw=\"1\"" },
        { "rack", [] (P& p) { p.getMidiFxTree().setProperty ("midifx_scalelabel", "Held", nullptr); },
          "midifx_scalelabel=\"Held\"" },
        { "scale", [] (P& p) { p.getScaleTree().setProperty ("scale_map", "1 2 3", nullptr); }, "scale_map=\"1 2 3\"" },
        { "scale2", [] (P& p) { p.getScale2Tree().setProperty ("scale_type1_presetname", "Mine", nullptr); },
          "scale_type1_presetname=\"Mine\"" },
        { "velocity points", [] (P& p) { p.getVeloCurveTree().getChild (1).setProperty ("yfactor", 0.25, nullptr); },
          "yfactor=\"0.25\"" },
        { "MPE points", [] (P& p)
          {
              auto& mpe = p.getModulation().mpe[2];
              const juce::ScopedLock sl (mpe.lock);
              mpe.mpePointsTree.setProperty ("shown", 3, nullptr);
          },
          "shown=\"3\"" },
        { "preset name", [] (P& p) { p.setPresetName ("Mine"); }, "presetName=\"Mine\"" },
        { "preset marked", [] (P& p) { p.markPresetModified(); }, "presetName=\"Preset*\"" },
        { "learned controller", [] (P& p) { p.setCcMapEntry (20, p.getParameterId (ParameterIndex::snapshotSnap)); },
          "midimap20=" },
    };

    for (const auto& change : changes)
    {
        auto p = makeProcessor();
        pumpMessages (20);
        change.make (*p);

        juce::MemoryBlock saved;
        std::thread host ([&] { saved = stateOf (*p); });
        host.join();

        const auto text = juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, (int) saved.getSize() - 9);
        EXPECT_TRUE (text.contains (change.written)) << change.part;
        EXPECT_EQ (saved, stateOf (*p)) << change.part;
    }
}

TEST (StateThreads, SavesOnAHostThreadBesideLoadsAndJobs)
{
    auto p = makeProcessor();
    randomiseEveryParameter (*p, 21);
    const auto first = stateOf (*p);
    randomiseEveryParameter (*p, 22);
    const auto second = stateOf (*p);

    std::atomic<bool> done { false };
    std::thread host ([&]
    {
        for (int round = 0; round < 6; ++round)
        {
            loadState (*p, round % 2 == 0 ? first : second);
            const auto saved = stateOf (*p);
            EXPECT_NE (juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize()), nullptr);
        }

        done = true;
    });

    // Meanwhile the message thread runs jobs that write parameters and trees.
    while (! done.load())
    {
        p->midiInputQueue.push ({ MidiInputEvent::transposeKey, 0, 1, 70 });
        p->getJobs().start (P::noteEventsJob, 0);
        p->getJobs().start (P::undoTransactionJob, 0);
        p->getMidiFxTree().setProperty ("viewposfactorx", juce::Random::getSystemRandom().nextDouble(), nullptr);
        pumpMessages (2);
    }

    host.join();

    for (int i = 0; i < P::numParameters; ++i)
        ASSERT_TRUE (std::isfinite (p->getParameterByIndex (i)));
}

TEST (StateThreads, DeletedOnAHostThreadWhileJobsAreDue)
{
    for (int round = 0; round < 3; ++round)
    {
        auto p = makeProcessor();

        for (int id : { 0, 2, 4, 10, 14, 20 })
            p->getJobs().start (id, 0);

        onHostThread ([&p] { p.reset(); });
        EXPECT_EQ (p, nullptr);
    }
}

TEST (StateThreads, DeletedOnAHostThreadRightAfterLoads)
{
    auto source = makeProcessor();
    randomiseEveryParameter (*source, 51);
    const auto chunk = stateOf (*source);

    for (int round = 0; round < 4; ++round)
    {
        auto p = makeProcessor();

        onHostThread ([&]
        {
            for (int i = 0; i < P::numParameters; i += 7)
                p->getParameters()[i]->setValueNotifyingHost (0.25f);

            loadState (*p, chunk);
            loadState (*p, chunk);
            p.reset();
        });

        EXPECT_EQ (p, nullptr);
    }
}

namespace
{
// Parameters a host's automation moves between two values while it saves,
// in the sequencer controls' rows and in the Hexa rows that the mode shows.
struct MovedParameter
{
    const char* id;
    const char* rowTag;
    float a, b;
};

constexpr MovedParameter movedParameters[] {
    { "seq_pshift", "SeqCtrl_Snapshot", 0.0f, 5.0f },
    { "seq_velo", "SeqCtrl_Snapshot", 0.5f, 0.8f },
    { "seq_gate", "SeqCtrl_Snapshot", 0.5f, 0.25f },
    { "hexa_pitch1", "Hexa_Snapshot", 3.0f, 9.0f },
};

// Whether the root's value of each moved parameter is the one its current
// row holds; the rows are set up to differ from the defaults, so the current
// row is always written. Counts what the moved parameters held, too.
bool agreesWithItself (const juce::MemoryBlock& chunk, std::map<std::string, std::set<double>>& seen)
{
    const auto document = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());

    if (document == nullptr)
        return false;

    const auto row = "snap" + juce::String (document->getIntAttribute ("snapshot_snap") + 1);

    for (const auto& moved : movedParameters)
    {
        const auto* block = document->getChildByName (moved.rowTag);
        const auto* current = block != nullptr ? block->getChildByName (row) : nullptr;

        if (current == nullptr || ! current->hasAttribute (moved.id))
            return false;

        const double root = document->getDoubleAttribute (moved.id);
        seen[moved.id].insert (root);

        if (std::abs (root - current->getDoubleAttribute (moved.id)) > 1.0e-6)
            return false;
    }

    return true;
}

// clang says which sanitizer it builds with through __has_feature only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZQ_TEST_SANITIZED 1
#endif
#endif

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__) || defined(ZQ_TEST_SANITIZED)
constexpr int consistentSaves = 20;
#else
constexpr int consistentSaves = 1000;
#endif
} // namespace

TEST (StateThreads, EverySaveAgreesWithItselfWhileAnotherThreadChangesParameters)
{
    // VST3: the host's process call sets parameters on the audio thread right
    // before each block, and getState saves on the message thread. VST2:
    // setParameter comes on a host thread of its own, and getChunk saves on
    // another one. Either way getStateInformation runs while values and rows
    // change underneath it.
    enum class Path { vst3, vst2 };

    for (const auto path : { Path::vst3, Path::vst2 })
    {
        SCOPED_TRACE (path == Path::vst3 ? "VST3" : "VST2");
        auto p = makeProcessor();
        p->prepareToPlay (48000.0, 64);

        // Hexa plays snapshot 3, whose rows differ from the defaults.
        p->setParameterByIndex (ParameterIndex::seqMode, 4.0f);
        p->setParameterByIndex (ParameterIndex::snapshotSnap, 2.0f);
        pumpMessages (20);
        p->setParameterByIndex (indexOf (*p, "seq_shuffle"), 0.25f);
        p->setParameterByIndex (indexOf (*p, "hexa_pitch2"), 7.0f);

        std::vector<juce::AudioProcessorParameter*> parameters;

        for (const auto& moved : movedParameters)
            parameters.push_back (p->getParameters()[indexOf (*p, moved.id)]);

        std::atomic<bool> stop { false };
        std::thread changer ([&]
        {
            juce::MidiBuffer midi;
            midi.ensureSize (1024);
            auto head = FakePlayHead::playing();
            p->setPlayHead (&head);

            for (int turn = 0; ! stop.load(); ++turn)
            {
                for (size_t k = 0; k < parameters.size(); ++k)
                {
                    const auto& moved = movedParameters[k];
                    auto* parameter = static_cast<juce::RangedAudioParameter*> (parameters[k]);
                    parameter->setValueNotifyingHost (parameter->convertTo0to1 (turn % 2 == 0 ? moved.a : moved.b));
                }

                if (path == Path::vst3)
                {
                    midi.clear();
                    runBlock (*p, midi, 64);
                }
            }

            p->setPlayHead (nullptr);
        });

        std::vector<juce::MemoryBlock> saves ((size_t) consistentSaves);
        auto saveAll = [&]
        {
            for (auto& saved : saves)
                saved = stateOf (*p);
        };

        if (path == Path::vst3)
            saveAll();
        else
            onHostThread (saveAll);

        stop.store (true);
        changer.join();

        int inconsistent = 0;
        std::map<std::string, std::set<double>> seen;

        for (const auto& saved : saves)
            if (! agreesWithItself (saved, seen))
                ++inconsistent;

        EXPECT_EQ (inconsistent, 0) << "of " << saves.size();

        // The saves met the changes: both values of each are among them.
        for (const auto& moved : movedParameters)
        {
            EXPECT_EQ (seen[moved.id].count (moved.a), 1u) << moved.id;
            EXPECT_EQ (seen[moved.id].count (moved.b), 1u) << moved.id;
        }
    }
}
