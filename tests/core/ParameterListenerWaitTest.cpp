// JUCE's parameter messages as the project carries them: a plug-in wrapper's
// audio thread never waits while another thread tells a parameter's
// listeners. The message it could not send is kept and goes out, with the
// parameter's value then, from a later block; nothing is lost and the
// listeners end on the value the parameter has.

#include "../plugin/MidiProcessorBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <thread>

namespace
{
struct OneParameterProcessor : MidiProcessorBase
{
    OneParameterProcessor()
    {
        for (int i = 0; i < 3; ++i)
            addParameter (params[i] = new juce::AudioParameterFloat (juce::ParameterID { "p" + juce::String (i), 1 },
                                                                     "P", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
    }

    const juce::String getName() const override { return "one"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorParameter* params[3] {};
};

// One parameter "v" in a value-tree state.
struct StateProcessor : OneParameterProcessor
{
    juce::AudioProcessorValueTreeState state { *this, nullptr, "S",
        { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "v", 1 }, "V",
                                                       juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f) } };
};

// Records what it is told; while `hold` is set, a call from the holding
// thread stays inside the listener until it is released.
struct HoldingListener : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int index, float value) override
    {
        last[index] = value;
        ++calls[index];

        if (holding.exchange (false))
        {
            inside = true;

            while (! release.load())
                std::this_thread::yield();

            inside = false;
        }
    }

    void parameterGestureChanged (int, bool) override {}

    std::atomic<float> last[3] { -1.0f, -1.0f, -1.0f };
    std::atomic<int> calls[3] { 0, 0, 0 };
    std::atomic<bool> holding { false }, inside { false }, release { false };
};

struct ParameterListenerWait : ::testing::Test
{
    ParameterListenerWait()
    {
        for (auto* p : processor.params)
            p->addListener (&listener);
    }

    ~ParameterListenerWait() override
    {
        for (auto* p : processor.params)
            p->removeListener (&listener);
    }

    // Another thread sets `held` and stays inside its listener call.
    std::thread holdFromAnotherThread (int held, float value)
    {
        listener.release = false;
        listener.holding = true;
        std::thread t ([this, held, value] { processor.params[held]->setValueNotifyingHost (value); });

        while (! listener.inside.load())
            std::this_thread::yield();

        return t;
    }

    // The audio thread's send, which must come back while the other thread holds.
    bool sendFromAudioThread (int index, float value)
    {
        auto sent = std::async (std::launch::async, [this, index, value]
        {
            processor.params[index]->setValue (value);
            return processor.params[index]->sendValueChangedMessageToListenersWithoutWaiting (value);
        });

        // A wait here would be a deadlock: the holder is released only after.
        if (sent.wait_for (std::chrono::seconds (20)) != std::future_status::ready)
        {
            listener.release = true;
            ADD_FAILURE() << "the audio thread waited for the listener lock";
            return sent.get();
        }

        return sent.get();
    }

    void flush()
    {
        processor.sendPendingValueChangedMessages ([] (juce::AudioProcessorParameter&) {});
    }

    OneParameterProcessor processor;
    HoldingListener listener;
};
} // namespace

TEST_F (ParameterListenerWait, AFreeParameterIsToldAtOnceWithTheValueSent)
{
    EXPECT_TRUE (sendFromAudioThread (1, 0.25f));
    EXPECT_FLOAT_EQ (listener.last[1].load(), 0.25f);
    EXPECT_EQ (listener.calls[1].load(), 1);
    EXPECT_FALSE (processor.hasPendingValueChangedMessages());
}

TEST_F (ParameterListenerWait, AHeldParameterIsKeptAndSentFromALaterBlockWithItsValueThen)
{
    auto holder = holdFromAnotherThread (0, 0.9f);

    // The held one is kept; another parameter is told at once.
    EXPECT_FALSE (sendFromAudioThread (0, 0.4f));
    EXPECT_TRUE (sendFromAudioThread (2, 0.6f));
    EXPECT_FLOAT_EQ (listener.last[2].load(), 0.6f);
    EXPECT_TRUE (processor.hasPendingValueChangedMessages());

    // A block while the other thread still holds: still kept, no wait.
    const int callsWhileHeld = listener.calls[0].load();
    flush();
    EXPECT_EQ (listener.calls[0].load(), callsWhileHeld);
    EXPECT_TRUE (processor.hasPendingValueChangedMessages());

    listener.release = true;
    holder.join();

    processor.params[0]->setValue (0.45f);
    flush();
    EXPECT_FLOAT_EQ (listener.last[0].load(), 0.45f);
    EXPECT_FALSE (processor.hasPendingValueChangedMessages());

    const int callsAfter = listener.calls[0].load();
    flush();
    EXPECT_EQ (listener.calls[0].load(), callsAfter) << "a kept message goes out once";
}

// Drawn sessions of audio-thread sends, some while another thread holds one
// of the parameters: after the blocks that follow, every listener ends on
// its parameter's value and nothing is left kept.
TEST_F (ParameterListenerWait, DrawnSessionsEndWithEveryListenerOnItsParametersValue)
{
    for (unsigned seed = 1; seed <= 24; ++seed)
    {
        SCOPED_TRACE (seed);
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);

        for (int round = 0; round < 6; ++round)
        {
            const int held = (int) (rng() % 3);
            std::thread holder;
            const bool holds = rng() % 2 == 0;

            if (holds)
                holder = holdFromAnotherThread (held, value (rng));

            const int sends = 1 + (int) (rng() % 5);

            for (int s = 0; s < sends; ++s)
            {
                const int index = (int) (rng() % 3);
                const bool sent = sendFromAudioThread (index, value (rng));
                EXPECT_EQ (sent, ! (holds && index == held));
            }

            flush();

            if (holds)
            {
                listener.release = true;
                holder.join();
            }
        }

        flush();
        EXPECT_FALSE (processor.hasPendingValueChangedMessages());

        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ (listener.last[i].load(), processor.params[i]->getValue()) << "parameter " << i;
    }
}

// The value-tree state tells its listeners from setValue itself, under a
// lock of its own: the audio thread's point must not wait there either.
TEST (ParameterListenerWaitOfValueTreeState, AHeldListenerIsToldFromALaterBlock)
{
    StateProcessor processor;

    struct Holding : juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged (const juce::String&, float value) override
        {
            last = value;

            if (holding.exchange (false))
            {
                inside = true;
                while (! release.load())
                    std::this_thread::yield();
                inside = false;
            }
        }

        std::atomic<float> last { -1.0f };
        std::atomic<bool> holding { false }, inside { false }, release { false };
    } listener;

    processor.state.addParameterListener ("v", &listener);
    auto* param = processor.state.getParameter ("v");

    listener.holding = true;
    std::thread holder ([&] { param->setValueNotifyingHost (0.8f); });

    while (! listener.inside.load())
        std::this_thread::yield();

    auto sent = std::async (std::launch::async, [&]
    {
        param->setValue (0.3f);
        param->sendValueChangedMessageToListenersWithoutWaiting (0.3f);
    });
    const bool waited = sent.wait_for (std::chrono::seconds (20)) != std::future_status::ready;
    listener.release = true;
    sent.get();
    holder.join();

    EXPECT_FALSE (waited) << "the audio thread waited for the value-tree state's listener lock";
    EXPECT_TRUE (processor.hasPendingValueChangedMessages());
    EXPECT_FLOAT_EQ (listener.last.load(), 0.8f);

    processor.sendPendingValueChangedMessages ([] (juce::AudioProcessorParameter&) {});
    EXPECT_FLOAT_EQ (listener.last.load(), 0.3f);
    EXPECT_FALSE (processor.hasPendingValueChangedMessages());

    processor.state.removeParameterListener ("v", &listener);
}

// The state skips its listener lock for a parameter no one listens to: its own
// value still follows every change, and listeners added or removed between
// changes, on any thread, are told exactly while they are registered.
TEST (ParameterListenerWaitOfValueTreeState, ListenersAreToldWhileRegisteredAndTheValueAlwaysFollows)
{
    StateProcessor processor;

    struct Counting : juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged (const juce::String&, float value) override
        {
            last = value;
            ++calls;
        }

        std::atomic<float> last { -1.0f };
        std::atomic<int> calls { 0 };
    } listeners[2];

    auto* param = processor.state.getParameter ("v");
    bool registered[2] {};
    std::mt19937 rng (48);

    for (int step = 0; step < 400; ++step)
    {
        SCOPED_TRACE (step);
        const int which = (int) (rng() % 2);

        // Added or removed now and then, on a thread of its own.
        if (rng() % 4 == 0)
        {
            std::thread ([&] {
                if (registered[which])
                    processor.state.removeParameterListener ("v", &listeners[which]);
                else
                    processor.state.addParameterListener ("v", &listeners[which]);
            }).join();
            registered[which] = ! registered[which];
        }

        const int callsBefore[2] { listeners[0].calls.load(), listeners[1].calls.load() };
        const float value = (float) (step % 97) / 97.0f + 0.005f;

        // The change: a host's point on an audio thread, or a set on this one.
        if (rng() % 2 == 0)
        {
            std::thread ([&] {
                param->setValue (value);
                param->sendValueChangedMessageToListenersWithoutWaiting (value);
            }).join();
        }
        else
        {
            param->setValueNotifyingHost (value);
        }

        EXPECT_FLOAT_EQ (processor.state.getRawParameterValue ("v")->load(), value);

        for (int l = 0; l < 2; ++l)
        {
            EXPECT_EQ (listeners[l].calls.load() - callsBefore[l], registered[l] ? 1 : 0) << "listener " << l;

            if (registered[l])
            {
                EXPECT_FLOAT_EQ (listeners[l].last.load(), value) << "listener " << l;
            }
        }
    }

    for (int l = 0; l < 2; ++l)
        if (registered[l])
            processor.state.removeParameterListener ("v", &listeners[l]);

    EXPECT_FALSE (processor.hasPendingValueChangedMessages());
}
