#include "gui/editor/PluginEditor.h"

#include "core/PluginProcessor.h"

ZelQuintara2AudioProcessorEditor::ZelQuintara2AudioProcessorEditor (ZelQuintara2AudioProcessor& p)
    : juce::AudioProcessorEditor (p), zelProcessor (p)
{
    setSize (1140, 650);
}

ZelQuintara2AudioProcessorEditor::~ZelQuintara2AudioProcessorEditor() = default;

void ZelQuintara2AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202020));
}

ZelQuintara2AudioProcessorEditor* findParentEditor (const juce::Component* component)
{
    for (auto* parent = component != nullptr ? component->getParentComponent() : nullptr;
         parent != nullptr; parent = parent->getParentComponent())
        if (auto* editor = dynamic_cast<ZelQuintara2AudioProcessorEditor*> (parent))
            return editor;
    return nullptr;
}
