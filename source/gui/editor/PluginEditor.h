#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ZelQuintara2AudioProcessor;

// The plug-in's editor: the root of every panel. Panels reach it, and through
// it the processor, with findParentEditor.
class ZelQuintara2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                         public juce::DragAndDropContainer
{
public:
    explicit ZelQuintara2AudioProcessorEditor (ZelQuintara2AudioProcessor& processor);
    ~ZelQuintara2AudioProcessorEditor() override;

    ZelQuintara2AudioProcessor& getProcessor() noexcept { return zelProcessor; }

    void paint (juce::Graphics&) override;

private:
    ZelQuintara2AudioProcessor& zelProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuintara2AudioProcessorEditor)
};

// The first parent of the component that is the editor, or null.
ZelQuintara2AudioProcessorEditor* findParentEditor (const juce::Component* component);
