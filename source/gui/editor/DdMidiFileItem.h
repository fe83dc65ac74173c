#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The recorder's drag icon: a press writes the finished take as "file.mid" in
// the temporary folder and drags that file out of the plug-in's window.
class DdMidiFileItem : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::SettableTooltipClient
{
public:
    DdMidiFileItem (const juce::String& name, juce::Colour iconColour);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}

    // The take as a standard MIDI file (960 ticks per quarter note, track
    // name "MidiRec"), written beside the target and then moved over it.
    static bool writeTake (const juce::MidiMessageSequence& take, const juce::File& target);
    static juce::File takeFile();

    juce::Colour backgroundColour { 0xff202020 };

private:
    juce::Colour iconColour;
    juce::Path icon;
};
