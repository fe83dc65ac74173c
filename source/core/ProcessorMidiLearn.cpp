#include "core/PluginProcessor.h"

// The audio thread completes learning with the pending index, so the index is
// stored before the flag that lets it look.
void ZelQuintara2AudioProcessor::midiLearnParameter (const juce::String& parameterId)
{
    const int index = parameterTable.indexOfId (parameterId);

    // An ID the table does not know could never be driven.
    if (index < 0)
        return;

    ccLearnPendingId = parameterId;
    ccLearnPendingIndex.store (index);
    ccLearnActive.store (true);
    jobs.start (learnWindowJob, 10000);
}

void ZelQuintara2AudioProcessor::midiUnlearnParameter (const juce::String& parameterId)
{
    const juce::ScopedLock sl (processorLock);

    // A controller bound moments ago reaches the table first.
    drainLearnedControllers();

    for (int c = 0; c < numControllers; ++c)
    {
        if (ccMap[c] == parameterId)
        {
            setCcMapEntry (c, {});
            return;
        }
    }
}

juce::String ZelQuintara2AudioProcessor::getAssignedCcText (const juce::String& parameterId) const
{
    // The audio thread's table is current even before the learned ID text is.
    const int index = parameterTable.indexOfId (parameterId);

    for (int c = 0; c < numControllers; ++c)
        if (index >= 0 ? getCcParameterIndex (c) == index : ccMap[c] == parameterId)
            return juce::String (c);

    return "--";
}

void ZelQuintara2AudioProcessor::applyMidiMapSetting()
{
    loadMidiMapNotes();
    saveSettings();
}
