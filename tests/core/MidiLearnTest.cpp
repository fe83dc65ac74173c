#include "ProcessorTestSupport.h"

using namespace zqtest;
using P = ZelQuintara2AudioProcessor;

namespace
{
class MidiLearn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p = makeProcessor();
        p->prepareToPlay (48000.0, 512);
    }

    void sendController (int number, int value, int channel = 1)
    {
        juce::MidiBuffer midi;
        midi.addEvent (controller (number, value, channel), 3);
        runBlock (*p, midi, 64);
    }

    // The learned ID text as the settings file holds it, 1-based key.
    static juce::String settingsEntry (int controllerNumber)
    {
        auto xml = juce::XmlDocument::parse (PluginSettingState::getSettingsFile());

        if (xml == nullptr)
            return "<no file>";

        auto* entry = xml->getChildByAttribute ("name", "midimap" + juce::String (controllerNumber + 1));
        return entry != nullptr ? entry->getStringAttribute ("val") : "<no key>";
    }

    float shuffle() const { return p->getParameterByIndex (indexOf (*p, "seq_shuffle")); }

    std::unique_ptr<TestProcessor> p;
};
} // namespace

TEST_F (MidiLearn, AnyControllerOnAnyChannelIsLearnedSavedAndThenDrivesTheParameter)
{
    p->midiLearnParameter ("seq_shuffle");
    EXPECT_TRUE (p->ccLearnActive.load());
    EXPECT_TRUE (p->getJobs().isPending (P::learnWindowJob));

    sendController (30, 90, 7);

    // The learning message binds, its value is not applied.
    EXPECT_FALSE (p->ccLearnActive.load());
    EXPECT_EQ (shuffle(), 0.5f);
    EXPECT_EQ (p->getAssignedCcText ("seq_shuffle"), "30");

    EXPECT_TRUE (pumpUntil ([&] { return settingsEntry (30) == "seq_shuffle"; }));
    EXPECT_EQ (p->getCcMap()[30], "seq_shuffle");

    sendController (30, 64, 16);
    EXPECT_TRUE (pumpUntil ([&] { return shuffle() != 0.5f; }));
    EXPECT_FLOAT_EQ (shuffle(), 64.0f * 0.00787401f);

    sendController (30, 127);
    EXPECT_TRUE (pumpUntil ([&] { return shuffle() == 1.0f; }));

    // The controller moves to the next parameter learned on it.
    p->midiLearnParameter ("seq_gate");
    sendController (30, 5);
    EXPECT_TRUE (pumpUntil ([&] { return settingsEntry (30) == "seq_gate"; }));
    EXPECT_EQ (p->getAssignedCcText ("seq_shuffle"), "--");
    EXPECT_EQ (p->getAssignedCcText ("seq_gate"), "30");
    EXPECT_EQ (settingsEntry (30), "seq_gate");

    // A state load leaves the controller table as it is.
    auto other = makeProcessor();
    loadState (*p, stateOf (*other));
    EXPECT_EQ (p->getAssignedCcText ("seq_gate"), "30");
}

TEST_F (MidiLearn, UnlearningClearsTheLowestControllerOnly)
{
    for (int number : { 20, 7 })
    {
        p->midiLearnParameter ("seq_shuffle");
        sendController (number, 1);
    }

    EXPECT_EQ (p->getAssignedCcText ("seq_shuffle"), "7");

    p->midiUnlearnParameter ("seq_shuffle");
    EXPECT_EQ (p->getAssignedCcText ("seq_shuffle"), "20");
    EXPECT_EQ (p->getCcMap()[7], "");
    EXPECT_EQ (p->getCcParameterIndex (7), -1);

    p->midiUnlearnParameter ("seq_shuffle");
    EXPECT_EQ (p->getAssignedCcText ("seq_shuffle"), "--");

    // Unlearning an ID that is in no entry changes nothing.
    p->midiUnlearnParameter ("seq_shuffle");
    EXPECT_EQ (p->getAssignedCcText ("seq_gate"), "--");
}

TEST_F (MidiLearn, TheWindowClosesWithoutAController)
{
    p->midiLearnParameter ("seq_shuffle");

    // Ten seconds later, as the timer would.
    EXPECT_TRUE (p->getJobs().runNow (P::learnWindowJob));
    EXPECT_FALSE (p->ccLearnActive.load());

    sendController (9, 100);
    pumpMessages (10);
    EXPECT_EQ (p->getAssignedCcText ("seq_shuffle"), "--");
    EXPECT_EQ (p->getCcParameterIndex (9), -1);
    EXPECT_EQ (shuffle(), 0.5f);

    // An ID the table does not know arms nothing.
    p->midiLearnParameter ("no_such_parameter");
    EXPECT_FALSE (p->ccLearnActive.load());
}
