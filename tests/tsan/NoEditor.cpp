// Stands in for the editor's own file in the ThreadSanitizer tree, which
// compiles no editor code: its tests never open an editor.
#include "core/PluginProcessor.h"

juce::AudioProcessorEditor* ZelQuintara2AudioProcessor::createEditor()
{
    return nullptr;
}
