#include "core/PluginProcessor.h"

#include "parameters/ParameterIndices.h"

void ZelQuintara2AudioProcessor::copySnapshot (int sourceRow, int destinationRow)
{
    const juce::ScopedLock sl (processorLock);
    juce::ignoreUnused (sourceRow, destinationRow);
}

void ZelQuintara2AudioProcessor::applySnapshotSelection()
{
    if (applyingState.load())
        return;

    const juce::ScopedLock sl (processorLock);
}
