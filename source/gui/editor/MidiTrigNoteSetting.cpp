/*
 * Looks up raw parameter values in the processor's state on each call and caches nothing.
 */
#include "gui/editor/MidiTrigNoteSetting.h"

#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"

namespace
{
// An id the state does not hold reads as 0, which gives "not local" and key 0.
float currentValue (ZelQuintara2AudioProcessorEditor& editor, const char* id)
{
    auto* value = editor.getProcessor().getValueTreeState().getRawParameterValue (id);
    return value != nullptr ? value->load() : 0.0f;
}
} // namespace

bool isMidiTrigNoteLocal (ZelQuintara2AudioProcessorEditor& editor)
{
    return currentValue (editor, "miditrig_glblcl") > 0.5f;
}

int getMidiTrigLocalNote (ZelQuintara2AudioProcessorEditor& editor)
{
    return (int) currentValue (editor, "miditrig_localnote");
}
