#pragma once

class ZelQuintara2AudioProcessorEditor;

// The MIDI trigger's own key of this instance ("miditrig_glblcl" and
// "miditrig_localnote"), read from the editor's processor.
bool isMidiTrigNoteLocal (ZelQuintara2AudioProcessorEditor& editor);
int getMidiTrigLocalNote (ZelQuintara2AudioProcessorEditor& editor);
