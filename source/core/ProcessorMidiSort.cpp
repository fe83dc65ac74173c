#include "core/PluginProcessor.h"
#include "engine/BlockPath.h"

#include "core/EffectAndModulationModels.h"
#include "core/MalformedMidiFilter.h"
#include "parameters/ParameterIndices.h"

namespace
{
// A base or key that matches no note number.
constexpr int noKey = 100000;

// A period at least this long leaves the host time for other work that
// pushes the block's code out of the core's caches; a short one finds it
// there, and asking for it anyway costs more than it saves (at 10 ms the
// two are even).
constexpr double longPeriodSeconds = 0.016;

} // namespace

ZQ_BLOCK_PATH void ZelQuintara2AudioProcessor::prefetchBlockState (int numSamples) const noexcept
{
    // The members a block reads, from the switches to the host output's head;
    // then the engine's (the chainer and trigger settings with it).
    prefetchLines (&midiThruEnabled, 64);
    prefetchLines (&jobs, sizeof (jobs));
    prefetchLines (&ccLearnActive, 64);
    prefetchLines (&stepRecordActive, 64);
    prefetchSpan (&processSpec, reinterpret_cast<const char*> (&hostOutput) + 128);
    if (mainEngine != nullptr)
        mainEngine->prefetchBlockState();
    if (numSamples >= processSpec.sampleRate * longPeriodSeconds)
        prefetchBlockCode();
}

ZQ_BLOCK_PATH void ZelQuintara2AudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    const BlockDenormalGuard noDenormals;
    const int n = audio.getNumSamples();
    prefetchBlockState (n);
    jobs.beginBlock();

    if (n > preparedBlockSize)
        prepareToPlay (processSpec.sampleRate, n);

    audio.clear (0, n);
    engineMidiEvents.clear();
    storeIfChanged (programChangeArrivedThisBlock, false);

    // Nothing reads or passes on a channel message with a data byte above 127.
    dropMalformedChannelMessages (midi);

    if (stepRecordActive.load() && n > 0 && onScreenKeyboard.processBlock (midi, n))
        jobs.start (hostKeysJob, 10);

    if (! midi.isEmpty())
        parseMidiInput (midi);

    clearIfFilled (generatedMidi);

    if (n == 0)
        return;

    juce::Optional<juce::AudioPlayHead::PositionInfo> position;

    if (auto* playHead = getPlayHead())
        position = playHead->getPosition();

    mainEngine->limitBlockOutput (hostOutput.roomForGenerated());
    mainEngine->processSequencers (midi, generatedMidi, engineMidiEvents, position, n);

    const bool thru = midiThruEnabled.load();
    const juce::MidiMessage* programChange = nullptr;
    int programChangePosition = 0;

    if (thru && programChangeHeld)
    {
        // Held from an earlier block, it may lie past this block's end.
        programChangePosition = programChangeArrivedThisBlock ? heldProgramChangePosition
                                                              : juce::jmin (heldProgramChangePosition, n - 1);
        programChange = &heldProgramChange;
        programChangeHeld = false;
    }

    hostOutput.deliver (midi, generatedMidi, mainEngine->numSoundingNotes(), thru, programChange, programChangePosition);
}

void ZelQuintara2AudioProcessor::parseMidiInput (const juce::MidiBuffer& midi)
{
    // Each key and switch is read once per call.
    const auto& transp = midiFx->transp;
    const int transposeBase = transp.midiControl.load() ? transp.keyRangeBase.load() : noKey;
    const int snapshotBase = chainerData.snapshotByMidi.load() ? chainerData.snapshotKeyBase.load() : noKey;
    const int trigger = midiTrigData.triggerKey();
    const int triggerKey = trigger >= 0 ? trigger : noKey;

    const bool stepRecording = stepRecordActive.load();

    stepRecordNotes.clear();
    bool controllerQueued = false;

    auto addEvent = [this] (const MidiInputEvent& e)
    {
        if (engineMidiEvents.size() < engineMidiEvents.capacity())
            engineMidiEvents.push_back (e);

        midiInputQueue.push (e);
    };

    for (const auto meta : midi)
    {
        const auto* data = meta.data;
        const int s = meta.samplePosition;

        if (meta.numBytes < 1)
            continue;

        const int status = data[0] & 0xf0;

        if ((status == 0x80 || status == 0x90) && meta.numBytes >= 3)
        {
            const int k = data[1];
            const bool press = status == 0x90 && data[2] > 0;

            if (stepRecording)
            {
                if (press && stepRecordNotes.size() < stepRecordNotes.capacity())
                    stepRecordNotes.push_back (k);

                continue;
            }

            if (k >= transposeBase && k <= transposeBase + 24)
            {
                if (press)
                    addEvent ({ MidiInputEvent::transposeKey, s, 1, k });
            }
            else if (k >= snapshotBase && k <= snapshotBase + 11)
            {
                if (press)
                    addEvent ({ MidiInputEvent::snapshotKey, s, 1, k });
            }
            else if (k == triggerKey)
            {
                addEvent ({ MidiInputEvent::triggerKey, s, press ? 1 : 0, k });
            }
        }
        else if (status == 0xb0 && meta.numBytes >= 3)
        {
            const int controller = data[1];

            if (ccLearnActive.load() && ccLearnActive.exchange (false))
            {
                // The learning message binds its number; its value is not applied.
                const int index = ccLearnPendingIndex.load();
                ccParameterIndex[(size_t) controller].store (index);
                learnedControllerQueue.push ({ controller, index });
                jobs.start (saveLearnedControllerJob, 200);
            }
            else
            {
                const int index = ccParameterIndex[(size_t) controller].load();

                if (index >= 0)
                {
                    ccInputQueue.push ({ CcInputEvent::scaleControllerValue (data[2]), index });
                    controllerQueued = true;
                }
            }
        }
        else if (status == 0xc0 && meta.numBytes >= 2)
        {
            // Two bytes fit a message's inline storage: no allocation.
            heldProgramChange = juce::MidiMessage (data, meta.numBytes, (double) s);
            heldProgramChangePosition = s;
            programChangeHeld = true;
            programChangeArrivedThisBlock = true;
        }
    }

    jobs.start (noteEventsJob, 1);

    if (controllerQueued)
        jobs.start (controllerEventsJob, 2);

    if (! stepRecordNotes.empty())
    {
        for (auto note : stepRecordNotes)
            stepRecordQueue.push (note);

        jobs.start (stepRecordJob, 3);
    }
}
