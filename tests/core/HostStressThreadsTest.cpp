#include "ProcessorTestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

// A plug-in validator's pattern, over and over: instances made and deleted
// (on the message thread and on host threads, two alive at once), the host
// setting every automatable parameter from a thread of its own while the audio
// thread processes and JUCE's message thread runs the timers and jobs, and the
// state saved and loaded in between. CI runs a short form here and under
// ThreadSanitizer and AddressSanitizer; ZQ_STRESS_ROUNDS=N runs N rounds.

using namespace zqtest;
using P = ZelQuintara2AudioProcessor;

namespace
{
int stressRounds (int fallback)
{
    if (const char* text = std::getenv ("ZQ_STRESS_ROUNDS"))
        return std::max (1, std::atoi (text));

    return fallback;
}

// Threads that run until told to stop, joined while this, the message thread,
// keeps serving messages: each may wait for it (a save parks it first).
class HostThreads
{
public:
    ~HostThreads() { stopAndJoin(); }

    void add (std::function<void (const std::atomic<bool>& stop)> body)
    {
        ++running;
        threads.emplace_back ([this, body = std::move (body)]
        {
            body (stopping);
            --running;
        });
    }

    void stopAndJoin()
    {
        stopping.store (true);

        while (running.load() > 0)
            pumpMessages (1);

        for (auto& t : threads)
            t.join();

        threads.clear();
        stopping.store (false);
    }

private:
    std::vector<std::thread> threads;
    std::atomic<bool> stopping { false };
    std::atomic<int> running { 0 };
};

// The audio thread: blocks of changing sizes, a few notes in, between blocks
// the odd parameter set as a VST3 host's process call sets them, and now and
// then a new sample rate and block size, as a host prepares again between
// runs (on a thread that is not the message thread), or a block longer than
// the host said. The transport plays, stops and starts again, or there is no
// play head at all, as in a validator.
void processUntilStopped (P& p, int seed, const std::atomic<bool>& stop)
{
    constexpr int preparedSizes[] = { 64, 256, 512, 1024, 2048 };
    constexpr double rates[] = { 44100.0, 48000.0, 96000.0 };
    juce::Random random (seed);
    auto head = FakePlayHead::playing (0.0, 140.0);
    const bool withPlayHead = seed % 3 != 1;
    const bool stopsAndStarts = seed % 3 == 2;
    p.setPlayHead (withPlayHead ? &head : nullptr);

    juce::AudioBuffer<float> audio (2, 2049);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    double ppq = 0.0;
    double rate = 48000.0;
    int prepared = 512;
    const auto& parameters = p.getParameters();

    for (int block = 1; ! stop.load(); ++block)
    {
        if (block % 64 == 0)
        {
            rate = rates[random.nextInt (3)];
            prepared = preparedSizes[random.nextInt (5)];
            p.releaseResources();
            p.prepareToPlay (rate, prepared);
        }

        const int blockSizes[] = { 1, 64, 333, prepared };
        const int n = block % 200 == 0 ? prepared + 1 : juce::jmin (prepared, blockSizes[random.nextInt (4)]);
        prepared = juce::jmax (prepared, n);
        head.info->setPpqPosition (ppq);

        if (stopsAndStarts && block % 32 == 0)
            head.info->setIsPlaying (! head.info->getIsPlaying());

        ppq += n * 140.0 / 60.0 / rate;

        midi.clear();

        if (random.nextInt (8) == 0)
            midi.addEvent (noteOn (36 + random.nextInt (48), 1 + random.nextInt (127)), 0);
        if (random.nextInt (8) == 0)
            midi.addEvent (noteOff (36 + random.nextInt (48)), n - 1);

        if (random.nextInt (4) == 0)
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];

            if (parameter->isAutomatable())
                parameter->setValueNotifyingHost (random.nextFloat());
        }

        audio.setSize (2, n, false, false, true);
        p.processBlock (audio, midi);
    }

    p.setPlayHead (nullptr);
}

// The host: every automatable parameter, in order, to a random value, again
// and again, inside gestures as a host's automation lane writes them.
void setParametersUntilStopped (P& p, int seed, const std::atomic<bool>& stop)
{
    juce::Random random (seed);

    while (! stop.load())
    {
        for (auto* parameter : p.getParameters())
        {
            if (stop.load())
                break;

            if (! parameter->isAutomatable())
                continue;

            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (random.nextFloat());
            parameter->endChangeGesture();
        }
    }
}

// The host saves and loads, now and then, what it saved or an older state.
void saveAndLoadUntilStopped (P& p, const juce::MemoryBlock& older, const std::atomic<bool>& stop)
{
    int round = 0;

    while (! stop.load())
    {
        const auto saved = stateOf (p);
        EXPECT_NE (juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize()), nullptr);
        loadState (p, ++round % 2 == 0 ? older : saved);
        juce::Thread::sleep (5);
    }
}

std::unique_ptr<P> makeInstance (bool onHost)
{
    std::unique_ptr<P> p;

    if (onHost)
        onHostThread ([&p] { p = std::make_unique<P>(); });
    else
        p = std::make_unique<P>();

    return p;
}
} // namespace

TEST (HostStressThreads, InstancesMadeUsedAndDeletedWhileEveryThreadWorks)
{
    PluginSettingState::getSettingsFile().deleteFile();

    const int rounds = stressRounds (6);
    constexpr int roundMs = 300;

    juce::MemoryBlock older;
    {
        auto source = std::make_unique<P>();
        randomiseEveryParameter (*source, 7);
        older = stateOf (*source);
    }

    // The instance of the round before, deleted on a host thread while the
    // next one is made and used.
    std::unique_ptr<P> previous;
    HostThreads deleter;

    for (int round = 0; round < rounds; ++round)
    {
        auto p = makeInstance (round % 2 == 1);
        p->prepareToPlay (48000.0, 512);

        if (previous != nullptr)
        {
            auto* toDelete = previous.release();
            deleter.add ([toDelete] (const std::atomic<bool>&) { delete toDelete; });
        }

        {
            HostThreads host;
            host.add ([&p, round] (const auto& stop) { processUntilStopped (*p, round, stop); });
            host.add ([&p, round] (const auto& stop) { setParametersUntilStopped (*p, 1000 + round, stop); });
            host.add ([&p, &older] (const auto& stop) { saveAndLoadUntilStopped (*p, older, stop); });

            // Meanwhile this, the message thread, runs the timers and jobs.
            pumpMessages (roundMs);
            host.stopAndJoin();
        }

        deleter.stopAndJoin();

        for (int i = 0; i < P::numParameters; ++i)
            ASSERT_TRUE (std::isfinite (p->getParameterByIndex (i))) << "round " << round;

        // Every other instance goes at once, on the message thread or a host's.
        if (round % 3 == 0)
            previous = std::move (p);
        else if (round % 3 == 1)
            p.reset();
        else
            onHostThread ([&p] { p.reset(); });
    }

    if (previous != nullptr)
        onHostThread ([&previous] { previous.reset(); });
}

// A host that restores and saves the state on a thread of its own while its
// main thread, which runs JUCE's messages, waits for that thread to finish.
// The load and the save must not wait for the message thread, and the saved
// document is the state just loaded, as one moment.
TEST (HostStressThreads, AStateLoadAndSaveOnAHostThreadWhileTheMainThreadWaitsForIt)
{
    PluginSettingState::getSettingsFile().deleteFile();

    for (int round = 0; round < 4; ++round)
    {
        // Each round another drawn state, its rack and scale trees too; what
        // a load on the message thread makes of it is what is expected.
        juce::MemoryBlock chunk, expected;
        {
            auto source = std::make_unique<P>();
            randomiseEveryParameter (*source, 61 + round);
            source->presetNameValue = "Host";
            source->getUiStateTree().setProperty ("modsnapwndw", 1, nullptr);
            source->getMidiFxTree().setProperty ("viewposfactorx", 0.125 * round, nullptr);
            source->getScale2Tree().setProperty ("scale_type1_presetname", "Drawn " + juce::String (round), nullptr);
            chunk = stateOf (*source);

            auto reference = std::make_unique<P>();
            loadState (*reference, chunk);
            expected = stateOf (*reference);
        }

        auto p = std::make_unique<P>();
        p->prepareToPlay (48000.0, 512);
        HostThreads audio;
        // The audio thread plays on meanwhile, changing nothing itself.
        audio.add ([&p] (const auto& stop)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;

            while (! stop.load())
            {
                midi.clear();
                p->processBlock (buffer, midi);
                juce::Thread::sleep (1);
            }
        });

        juce::MemoryBlock saved;
        // Stays signalled once the host's thread is through: both waits below see it.
        juce::WaitableEvent finished { true };
        std::thread host ([&]
        {
            loadState (*p, chunk);
            saved = stateOf (*p);
            finished.signal();
        });

        // The main thread blocked on the host's thread, serving no messages.
        const bool finishedWhileBlocked = finished.wait (5000);

        // Let a waiting thread through, so that a failure ends the test.
        while (! finished.wait (0))
            pumpMessages (5);

        host.join();
        audio.stopAndJoin();

        EXPECT_TRUE (finishedWhileBlocked) << "round " << round;
        EXPECT_EQ (saved, expected) << "round " << round;

        // The main thread's own save, before it has served a message, is the
        // loaded state too, and the live trees and the preset name have it.
        EXPECT_EQ (stateOf (*p), expected) << "round " << round;
        EXPECT_EQ (p->presetNameValue.toString(), "Host") << "round " << round;
        EXPECT_EQ ((int) p->getUiStateTree()["modsnapwndw"], 1) << "round " << round;
    }
}
