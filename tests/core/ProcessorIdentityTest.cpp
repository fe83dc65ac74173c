/*
 * Checks what the processor tells a host about itself, when it prepares its engine, and what its
 * construction and teardown leave behind. The test tables hold one case per row, and a failing row
 * prints its own values or label. Most tests take a new processor from makeProcessor, which first
 * deletes the settings file so that no earlier run leaks in. The last test builds the plain
 * processor in a scope of its own, because it needs to look at the file after the destructor has
 * run.
 */
#include "ProcessorTestSupport.h"

#include "core/EffectAndModulationModels.h"

using namespace zqtest;

TEST (ProcessorIdentity, AnswersTheHostLikeAnInstrumentWithMidiInAndOut)
{
    auto p = makeProcessor();
    EXPECT_EQ (p->getName(), "Zel-Quintara2");
    EXPECT_TRUE (p->acceptsMidi());
    EXPECT_TRUE (p->producesMidi());
    EXPECT_FALSE (p->isMidiEffect());
    EXPECT_EQ (p->getTailLengthSeconds(), std::numeric_limits<double>::infinity());
    EXPECT_EQ (p->getBusCount (true), 0);
    // Asserted, not just expected: the next lines dereference bus 0, which is a null pointer when
    // there is no output bus.
    ASSERT_EQ (p->getBusCount (false), 1);
    EXPECT_EQ (p->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p->getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (p->getBus (false, 0)->isEnabledByDefault());
    EXPECT_EQ (p->getNumPrograms(), 1);
    // With one program, 5 is out of range; the call must leave the index at 0.
    p->setCurrentProgram (5);
    EXPECT_EQ (p->getCurrentProgram(), 0);

    for (int i : { 0, 1, 7 })
        EXPECT_EQ (p->getProgramName (i), "");
}

TEST (ProcessorIdentity, AcceptsOnlyNoInputAndAStereoMainOutput)
{
    auto p = makeProcessor();
    using Set = juce::AudioChannelSet;

    struct Case
    {
        const char* what;
        juce::Array<Set> inputs, outputs;
        bool accepted;
    };

    // The first bus on each side decides. A disabled input bus has zero channels and so counts as
    // no input, while a mono bus after a stereo output changes nothing.
    const Case cases[] = {
        { "no input, stereo out", {}, { Set::stereo() }, true },
        { "empty input bus, stereo out", { Set::disabled() }, { Set::stereo() }, true },
        { "any two-channel set passes", {}, { Set::createLRS().size() == 2 ? Set::createLRS() : Set::canonicalChannelSet (2) }, true },
        { "later output buses are not examined", {}, { Set::stereo(), Set::mono() }, true },
        { "mono input", { Set::mono() }, { Set::stereo() }, false },
        { "stereo input", { Set::stereo() }, { Set::stereo() }, false },
        { "mono output", {}, { Set::mono() }, false },
        { "three-channel output", {}, { Set::createLCR() }, false },
        { "no output bus", {}, {}, false },
    };

    for (const auto& c : cases)
    {
        // The layout is only asked about, never applied, so the cases can share one processor.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ (p->isBusesLayoutSupported (layout), c.accepted) << c.what;
    }
}

TEST (ProcessorIdentity, PreparesOnlyForALargerBlockOrAnotherRate)
{
    struct Step
    {
        double rate;
        int block;
        bool prepares;
        // The maximum block size expected after the call, whether or not it prepared.
        juce::uint32 maxAfter;
    };

    // At an unchanged rate, 512 then 256 keeps the maximum at 512, but 1024 raises it. A new rate
    // takes the new size even if smaller, so 256 replaces 512. NaN equals no number, itself
    // included, so it counts as another rate. Cast unsigned, -1 would be 4294967295.
    const std::vector<std::vector<Step>> runs = {
        { { 44100.0, 512, true, 512 }, { 44100.0, 256, false, 512 }, { 44100.0, 1024, true, 1024 } },
        { { 44100.0, 512, true, 512 }, { 48000.0, 256, true, 256 } },
        { { 1000.0, 0, false, 0 } },
        { { std::numeric_limits<double>::quiet_NaN(), 64, true, 64 } },
        // A negative size never becomes a huge maximum; a new rate still prepares.
        { { 44100.0, 512, true, 512 }, { 44100.0, -1, false, 512 }, { 48000.0, -1, true, 512 } },
    };

    for (const auto& run : runs)
    {
        // Steps build on the state left by the one before, so each run needs a fresh processor.
        auto p = makeProcessor();
        auto& seam = p->seam;

        for (const auto& step : run)
        {
            // The count grows over the run; the difference isolates this call.
            const int before = seam.prepareCount;
            p->prepareToPlay (step.rate, step.block);
            EXPECT_EQ (seam.prepareCount - before, step.prepares ? 1 : 0) << step.rate << " " << step.block;
            EXPECT_EQ (p->getProcessSpec().maximumBlockSize, step.maxAfter);
        }
    }
}

TEST (ProcessorIdentity, StartsOnABeatOnlyInLogicAndSteinbergHosts)
{
    using H = juce::PluginHostType;

    for (auto type : { H::AppleLogic, H::SteinbergCubase10, H::SteinbergCubase5Bridged, H::SteinbergNuendoGeneric,
                       H::SteinbergWavelab6, H::SteinbergWavelabGeneric, H::SteinbergTestHost })
        EXPECT_TRUE (ZelQuintara2AudioProcessor::hostWantsStartOnBeat (type)) << (int) type;

    // AppleMainStage belongs here although AppleLogic is in the list above: the maker alone does
    // not decide.
    for (auto type : { H::UnknownHost, H::Ardour, H::BitwigStudio, H::Reaper, H::AbletonLive10, H::pluginval, H::AppleMainStage })
        EXPECT_FALSE (ZelQuintara2AudioProcessor::hostWantsStartOnBeat (type)) << (int) type;

    // Under the test runner the host is unknown.
    EXPECT_FALSE (makeProcessor()->getMainEngine().startOnBeat.load());
}

TEST (ProcessorIdentity, ConstructionAndTeardownLeaveNoJobAndWriteTheSettingsOnce)
{
    auto settings = PluginSettingState::getSettingsFile();
    // Without this, a file from an earlier test would make both existence checks meaningless.
    settings.deleteFile();

    {
        ZelQuintara2AudioProcessor p;
        EXPECT_FALSE (settings.exists());
        // The defaults' rack is handed over at once, not by a job.
        EXPECT_FALSE (p.getJobs().isPending (ZelQuintara2AudioProcessor::rackOrderJob));
        EXPECT_EQ (p.getRackOrderValue().toString(), "MIDIFX:20 10 40");
        // No messages are pumped in this scope, so the timer cannot have run a job yet, and
        // pending shows exactly what construction armed.
        EXPECT_TRUE (p.getJobs().isPending (ZelQuintara2AudioProcessor::firstLoadWindowJob));
        // Setting the defaults must not count as an edit: no modified mark and no undo step may
        // follow.
        EXPECT_FALSE (p.getJobs().isPending (ZelQuintara2AudioProcessor::presetModifiedJob));
        EXPECT_FALSE (p.getJobs().isPending (ZelQuintara2AudioProcessor::undoTransactionJob));
        // The note map, not the data blocks' own "no key" values.
        EXPECT_EQ (p.getMidiFx().transp.keyRangeBase.load(), 60);
        EXPECT_EQ (p.chainerData.snapshotKeyBase.load(), 36);
        EXPECT_EQ (p.midiTrigData.globalNote.load(), 48);
        // The parameter default, not the block's own initial value.
        EXPECT_EQ (p.chainerData.size.load(), 3);
    }

    // The file was absent after construction, so it was written by the time the destructor
    // finished.
    EXPECT_TRUE (settings.existsAsFile());
}
