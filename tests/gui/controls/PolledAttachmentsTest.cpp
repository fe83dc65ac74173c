/*
 * Tests how controls follow parameters when changes are collected by a poll and not sent as
 * messages. Most tests build a processor, attach controls or bare callbacks to its parameters,
 * change a value from the host thread or the message thread, and then run the poll by hand with
 * followAll or displayFrame before they look at the control. Calling the poll directly makes the
 * moment of the update exact, so a test can also check what holds before it. One test replaces the
 * processor's parameters with ones that count their reads, to measure what a frame costs.
 */
#include "../../core/ProcessorTestSupport.h"
#include "../../support/HeapCount.h"

#include "gui/controls/PolledAttachments.h"

#include <atomic>
#include <memory>

using namespace zqtest;

namespace
{
// Each test gets its own processor. As a member of the fixture it outlives the local attachments
// in a test body, which refer to its parameters.
class PolledAttachments : public ::testing::Test
{
protected:
    void SetUp() override { processor = makeProcessor(); }

    juce::AudioProcessorValueTreeState& state() { return processor->getValueTreeState(); }
    juce::RangedAudioParameter& parameter (const char* id) { return *state().getParameter (id); }
    // Converts the normalised 0 to 1 value to the parameter's own units, so that it can be
    // compared with what a slider shows.
    float plain (const char* id) { return parameter (id).convertFrom0to1 (parameter (id).getValue()); }

    std::unique_ptr<TestProcessor> processor;
};
} // namespace

// A host's changes on its audio thread: the attachment hears nothing there (no
// message posted, so no heap block, lock or write() in that thread), and the
// control shows the last value at the message thread's next poll.
TEST_F (PolledAttachments, AHostsChangesOnAnotherThreadAllocateNothingThereAndShowAtThePoll)
{
    juce::Slider knob;
    juce::ToggleButton toggle;
    juce::ComboBox box;
    box.addItemList ({ "a", "b", "c", "d", "e", "f" }, 1);
    // The attachments are declared after their controls and so are destroyed before them; they
    // would otherwise refer to controls that are gone.
    PolledSliderAttachment knobAttachment (state(), "seq_shuffle", knob);
    PolledButtonAttachment toggleAttachment (state(), "fx_tp_midictrl", toggle);
    PolledComboBoxAttachment boxAttachment (state(), "seq_mode", box);

    auto& shuffle = parameter ("seq_shuffle");
    auto& midiCtrl = parameter ("fx_tp_midictrl");
    // Starts at -1, so the check for 0 fails if the host thread never stored its count.
    std::atomic<int> allocations { -1 };

    onHostThread ([&]
    {
        // Warm up this thread's own first uses, then count.
        shuffle.setValueNotifyingHost (0.25f);
        CountHeapAllocations scope;
        juce::Random random (48);

        for (int i = 0; i < 200; ++i)
        {
            shuffle.setValueNotifyingHost (random.nextFloat());
            midiCtrl.setValueNotifyingHost ((float) (i % 2));
            // Sleeps a millisecond in every tenth round and merely yields in the others, so that
            // other threads get to run between the changes.
            juce::Thread::sleep (i % 10 == 0 ? 1 : 0);
        }

        // The random run ends on fixed values, which the poll must show in place of anything
        // earlier.
        shuffle.setValueNotifyingHost (0.75f);
        midiCtrl.setValueNotifyingHost (1.0f);
        allocations.store (scope.count());
    });
    // Index 4 is the fifth entry, "e". setValueNotifyingHost takes a normalised value, hence the
    // conversion.
    parameter ("seq_mode").setValueNotifyingHost (parameter ("seq_mode").convertTo0to1 (4.0f));

    EXPECT_EQ (allocations.load(), 0);
    ParameterPoll::followAll();
    EXPECT_FLOAT_EQ ((float) knob.getValue(), plain ("seq_shuffle"));
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_EQ (box.getSelectedItemIndex(), 4);
}

// A control's own change reaches every control of its parameter at once, as
// JUCE's listener did, and each change through a control is one undo step;
// an undo shows at the next poll. For a slider, a button and a combo box.
TEST_F (PolledAttachments, AControlsChangeShowsOnItsSiblingsAtOnceAndUndoesAsOneStep)
{
    struct Case
    {
        const char* id;
        float from, to;
    };

    for (const auto& c : { Case { "seq_shuffle", 0.5f, 0.8f }, Case { "fx_tp_midictrl", 0.0f, 1.0f },
                           Case { "seq_mode", 0.0f, 3.0f } })
    {
        SCOPED_TRACE (c.id);
        processor->setParameterByIndex (indexOf (*processor, c.id), c.from);
        pumpMessages (20);
        auto& undo = processor->getUndoManager();
        // Setting the start value may itself be undoable. With the history emptied after the
        // messages are handled, the undo below can take back nothing but the control's own change.
        undo.clearUndoHistory();

        juce::Slider knobA, knobB;
        juce::ToggleButton toggleA, toggleB;
        juce::ComboBox boxA, boxB;

        for (auto* box : { &boxA, &boxB })
            box->addItemList ({ "a", "b", "c", "d", "e", "f" }, 1);

        auto& p = parameter (c.id);
        const bool isToggle = juce::String (c.id) == "fx_tp_midictrl", isChoice = juce::String (c.id) == "seq_mode";
        // Only the pair that fits the parameter's kind is created. The pointers follow the
        // controls in the declarations, so the attachments are destroyed first.
        std::unique_ptr<PolledSliderParameterAttachment> sa, sb;
        std::unique_ptr<PolledButtonParameterAttachment> ba, bb;
        std::unique_ptr<PolledComboBoxParameterAttachment> ca, cb;

        if (isToggle)
        {
            ba = std::make_unique<PolledButtonParameterAttachment> (p, toggleA, &undo);
            bb = std::make_unique<PolledButtonParameterAttachment> (p, toggleB, &undo);
            // The synchronous notification runs the attachment before this call returns, so the
            // sibling can be checked on the next line without a poll.
            toggleA.setToggleState (true, juce::sendNotificationSync);
            EXPECT_TRUE (toggleB.getToggleState());
        }
        else if (isChoice)
        {
            ca = std::make_unique<PolledComboBoxParameterAttachment> (p, boxA, &undo);
            cb = std::make_unique<PolledComboBoxParameterAttachment> (p, boxB, &undo);
            boxA.setSelectedItemIndex ((int) c.to, juce::sendNotificationSync);
            EXPECT_EQ (boxB.getSelectedItemIndex(), (int) c.to);
        }
        else
        {
            sa = std::make_unique<PolledSliderParameterAttachment> (p, knobA, &undo);
            sb = std::make_unique<PolledSliderParameterAttachment> (p, knobB, &undo);
            knobA.setValue (c.to, juce::sendNotificationSync);
            EXPECT_FLOAT_EQ ((float) knobB.getValue(), c.to);
        }

        EXPECT_FLOAT_EQ (plain (c.id), c.to);
        // The state tree takes over a parameter's value a little later, from a timer. The undo has
        // to wait for that, so messages are pumped until the tree holds the new value.
        ASSERT_TRUE (pumpUntil ([&] { return (float) state().getParameterAsValue (c.id).getValue() == c.to; }));
        ASSERT_TRUE (undo.undo());
        EXPECT_FLOAT_EQ (plain (c.id), c.from);

        ParameterPoll::followAll();
        if (isToggle)
            EXPECT_FALSE (toggleA.getToggleState() || toggleB.getToggleState());
        else if (isChoice)
            EXPECT_EQ (boxB.getSelectedItemIndex(), (int) c.from);
        else
            EXPECT_FLOAT_EQ ((float) knobB.getValue(), c.from);
    }
}

// A control's callback may delete other attachments (a page rebuilt while the
// poll runs): the poll goes on with the ones left and never calls a deleted one.
TEST_F (PolledAttachments, APollSurvivesAttachmentsDeletedAndAddedByItsCallbacks)
{
    auto& shuffle = parameter ("seq_shuffle");
    auto& velo = parameter ("seq_velo");
    // Both pointers are declared before the killer, whose callback refers to them, and so they
    // outlive it.
    std::unique_ptr<PolledParameterAttachment> victim, added;
    int victimCalls = 0, addedCalls = 0;

    // The victim's zero calls depend on this callback running first, so the killer is created
    // first and its parameter is changed first. The null check keeps a later call from replacing
    // the added attachment, which would spoil its count.
    PolledParameterAttachment killer (shuffle, [&] (float)
    {
        victim.reset();
        if (added == nullptr)
            added = std::make_unique<PolledParameterAttachment> (velo, [&] (float) { ++addedCalls; });
    });
    victim = std::make_unique<PolledParameterAttachment> (velo, [&] (float) { ++victimCalls; });

    shuffle.setValueNotifyingHost (0.1f);
    velo.setValueNotifyingHost (0.9f);
    ParameterPoll::followAll();

    EXPECT_EQ (victim, nullptr);
    EXPECT_EQ (victimCalls, 0);
    ParameterPoll::followAll();
    // The count is taken after the second poll, so it doesn't matter whether the new attachment
    // was already reached in the first one; it must be called once in total.
    EXPECT_EQ (addedCalls, 1) << "an attachment added meanwhile shows its value once it is polled";
}

namespace
{
// A parameter that counts the reads of its value.
class CountingParameter final : public juce::RangedAudioParameter
{
public:
    explicit CountingParameter (int n) : RangedAudioParameter (juce::ParameterID { "p" + juce::String (n), 1 }, "p") {}

    float getValue() const override
    {
        // Counting happens in a const method, so the counter is mutable. It is atomic because
        // reads may come from the host thread as well as the message thread.
        ++reads;
        return value.load();
    }

    // Stores the value without a read, so a count can't come from the parameter's own setter.
    void setValue (float v) override { value.store (v); }
    float getDefaultValue() const override { return 0.0f; }
    float getValueForText (const juce::String& text) const override { return text.getFloatValue(); }
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    std::atomic<float> value { 0.0f };
    mutable std::atomic<int> reads { 0 };
    juce::NormalisableRange<float> range { 0.0f, 1.0f };
};
} // namespace

// An open editor at rest: a display frame reads no parameter; after changes on
// the host's thread it reads only those and shows them, and the next reads
// none again.
TEST (ParameterPollCost, AFrameReadsOnlyTheParametersChangedElsewhere)
{
    // This test has no fixture, so it sets up JUCE's message thread itself. Declared first, it is
    // torn down after the attachments.
    juce::ScopedJuceInitialiser_GUI gui;
    ParameterPoll::WhileEditorOpen open;
    constexpr int count = 64;
    std::vector<std::unique_ptr<CountingParameter>> parameters;
    std::vector<std::unique_ptr<PolledParameterAttachment>> attachments;
    // The value -1 lies outside the parameters' range and marks "never shown". sendInitialUpdate
    // replaces it with the current value, 0. The vector keeps its size, as the callbacks write
    // into it by index.
    std::vector<float> shown ((size_t) count, -1.0f);

    for (int i = 0; i < count; ++i)
    {
        parameters.push_back (std::make_unique<CountingParameter> (i));
        attachments.push_back (std::make_unique<PolledParameterAttachment> (
            *parameters.back(), [&shown, i] (float v) { shown[(size_t) i] = v; }));
        attachments.back()->sendInitialUpdate();
    }

    const auto readsOnFrame = [&]
    {
        // Clears the counts just before the frame, so reads made while attaching or while setting
        // a value aren't blamed on it. The result lists the indexes in rising order, whatever
        // order the poll used.
        for (auto& p : parameters)
            p->reads = 0;

        ParameterPoll::displayFrame();
        std::vector<int> read;

        for (int i = 0; i < count; ++i)
            if (parameters[(size_t) i]->reads.load() > 0)
                read.push_back (i);

        return read;
    };

    EXPECT_EQ (readsOnFrame(), std::vector<int> {}) << "nothing changed: nothing read";

    onHostThread ([&]
    {
        parameters[5]->setValueNotifyingHost (0.25f);
        parameters[40]->setValueNotifyingHost (0.75f);
        // The second change to the same parameter must replace the first: the frame shows 0.5, not
        // 0.75.
        parameters[40]->setValueNotifyingHost (0.5f);
    });

    EXPECT_EQ (readsOnFrame(), (std::vector<int> { 5, 40 }));
    EXPECT_EQ (shown[5], 0.25f);
    EXPECT_EQ (shown[40], 0.5f);
    EXPECT_EQ (readsOnFrame(), std::vector<int> {});

    // One deleted while listed is never called.
    onHostThread ([&] { parameters[7]->setValueNotifyingHost (0.5f); });
    // The parameter has changed but its attachment goes before the next frame. shown[7] must keep
    // the 0 from the initial update and not become 0.5.
    attachments[7].reset();
    EXPECT_EQ (readsOnFrame(), std::vector<int> {});
    EXPECT_EQ (shown[7], 0.0f);
}

// Whatever changes a value, the control shows it on the next display frame:
// the host on its own thread, an undo, a state loaded on the message thread
// or on a host thread.
TEST_F (PolledAttachments, EveryChangeOfAValueShowsOnTheNextFrame)
{
    ParameterPoll::WhileEditorOpen open;
    juce::Slider knob;
    juce::ComboBox box;
    box.addItemList ({ "a", "b", "c", "d", "e", "f" }, 1);
    PolledSliderAttachment knobAttachment (state(), "seq_shuffle", knob);
    PolledComboBoxAttachment boxAttachment (state(), "seq_mode", box);
    const int shuffle = indexOf (*processor, "seq_shuffle"), mode = indexOf (*processor, "seq_mode");

    // Sets both values, lets pending messages run so that the state has caught up, and returns the
    // saved state. The processor keeps the values set here.
    const auto savedWith = [&] (float shuffleValue, float modeValue)
    {
        processor->setParameterByIndex (shuffle, shuffleValue);
        processor->setParameterByIndex (mode, modeValue);
        pumpMessages (50);
        juce::MemoryBlock saved;
        processor->getStateInformation (saved);
        return saved;
    };
    // State B is saved last, so the processor is left at 0.7 and 4. The first case uses 0.4 and 2,
    // which can't pass by leftover values.
    const auto stateA = savedWith (0.2f, 1.0f), stateB = savedWith (0.7f, 4.0f);
    processor->getUndoManager().clearUndoHistory();

    struct Case
    {
        const char* what;
        std::function<void()> change;
        float shuffleShown;
        int modeShown;
    };

    // The order matters: the undo expects 0.7 and 4, the values loaded from state B by the case
    // before it.
    const Case cases[] = {
        { "host automation on its thread", [&]
          {
              onHostThread ([&]
              {
                  parameter ("seq_shuffle").setValueNotifyingHost (0.4f);
                  parameter ("seq_mode").setValueNotifyingHost (parameter ("seq_mode").convertTo0to1 (2.0f));
              });
          }, 0.4f, 2 },
        { "a state loaded on a host thread", [&] { onHostThread ([&] { processor->setStateInformation (stateA.getData(), (int) stateA.getSize()); }); }, 0.2f, 1 },
        { "a state loaded on the message thread", [&] { processor->setStateInformation (stateB.getData(), (int) stateB.getSize()); }, 0.7f, 4 },
        { "an undo", [&]
          {
              processor->getUndoManager().beginNewTransaction();
              processor->setParameterByIndex (shuffle, 0.9f);
              // Shows the 0.9 on the knob first. Without this frame the knob would still be at
              // 0.7, and the check after the undo would pass even if the undo never reached it.
              ParameterPoll::displayFrame();
              processor->getUndoManager().beginNewTransaction();
              // A failed ASSERT returns from this lambda alone, so the checks in the loop still
              // run for the case.
              ASSERT_TRUE (processor->getUndoManager().undo());
          }, 0.7f, 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.change();
        ParameterPoll::displayFrame();
        EXPECT_FLOAT_EQ ((float) knob.getValue(), c.shuffleShown);
        EXPECT_EQ (box.getSelectedItemIndex(), c.modeShown);
        // Messages are handled only after the checks, so the frame by itself must have updated the
        // controls. What is still pending is then finished before the next case starts.
        pumpMessages (50);
    }
}
