#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZelQuintara2AudioProcessor;
class ZelQuintara2AudioProcessorEditor;

// Teaching a MIDI controller to the parameter behind a control. The table of
// learned controllers belongs to the processor, which the audio thread reads
// it with: these functions go through the processor's own learn functions and
// never write the table themselves.

// The lowest controller number learned for the ID as text, or "--".
void getAssignedCcText (const ZelQuintara2AudioProcessor& processor, const juce::String& parameterId,
                        juce::String& text);

// Arms learning for the ID; the next controller message takes it, unless ten
// seconds pass first.
void startMidiLearn (ZelQuintara2AudioProcessorEditor& editor, const juce::String& parameterId);

// Forgets the lowest controller learned for the ID; higher ones stay.
void clearMidiLearn (ZelQuintara2AudioProcessorEditor& editor, const juce::String& parameterId);

// The right-click menu of the learnable controls.
namespace MidiLearnMenu
{
    enum ItemId
    {
        learnItem = 1,
        unlearnItem = 2,
        assignedItem = 3,
        momentaryItem = 3,
        toggleItem = 4,
        fixedAssignedItem = 5
    };

    // "Midi Learn", "Midi UnLearn", a separator and the disabled
    // "Assigned CC: " line followed by ccText.
    juce::PopupMenu build (const juce::String& ccText);

    // Sizes from the editor's width, opening at `where` next to `target`.
    juce::PopupMenu::Options options (const juce::Component& editor, juce::Component& target, juce::Point<int> where);

    // Opens the learn menu of `control` for the ID at `where`; nothing without an editor.
    void show (juce::Component& control, const juce::String& parameterId, juce::Point<int> where);

    // Learns (1) or unlearns (2) the ID through the editor above `control`; any
    // other result, a control that is gone or one outside an editor does nothing.
    void handleResult (juce::Component* control, const juce::String& parameterId, int result);
} // namespace MidiLearnMenu
