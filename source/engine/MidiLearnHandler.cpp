/*
 * Shows a popup for components whose own or parent's ID is in a fixed list, and looks IDs up in a
 * table where the position of an ID is the controller number shown for it. The timer callback and
 * clearStaleMapping both end the learn state.
 */
#include "engine/MidiLearnHandler.h"

ZelMidiLearnHandler::ZelMidiLearnHandler()
{
    buildLearnableIdList();
}

ZelMidiLearnHandler::~ZelMidiLearnHandler()
{
    stopTimer();
}

void ZelMidiLearnHandler::buildLearnableIdList()
{
    learnableIds.clear();

    for (int k = 1; k <= 9; ++k)
        learnableIds.add ("rndtrig" + juce::String (k));

    learnableIds.add ("rndtrigall");
    learnableIds.add ("steparrow1");
    learnableIds.add ("steparrow2");
}

void ZelMidiLearnHandler::timerCallback()
{
    stopTimer();
    learning = false;
}

int ZelMidiLearnHandler::indexOfMappedId (const juce::String& id) const
{
    // Cleared entries stay in the table as empty strings, so an empty ID would otherwise match the
    // first of them.
    return id.isEmpty() ? -1 : learnedIds.indexOf (id);
}

void ZelMidiLearnHandler::clearStaleMapping (const juce::String& id)
{
    const auto index = indexOfMappedId (id);

    // Blanked, not removed: removing entry 5 would move an ID at 20 down to 19 and so change its
    // controller number.
    if (index >= 0)
        learnedIds.set (index, {});

    // Learning ends even when the ID had no mapping.
    learning = false;
    stopTimer();
}

juce::PopupMenu ZelMidiLearnHandler::createLearnMenu (const juce::String& id) const
{
    const auto mapped = indexOfMappedId (id);

    juce::PopupMenu menu;
    menu.addItem (1, "Midi Learn", true);
    menu.addItem (2, "Midi UnLearn", true);
    menu.addSeparator();
    menu.addItem (3, "Assigned CC: " + (mapped >= 0 ? juce::String (mapped) : juce::String ("---")), false);
    return menu;
}

void ZelMidiLearnHandler::showLearnMenu (const juce::MouseEvent& event)
{
    auto* component = event.eventComponent;

    if (component == nullptr)
        return;

    auto id = component->getComponentID();

    if (! learnableIds.contains (id))
    {
        // The click may land on an inner part of a control, so the direct parent's ID is tried
        // too, but nothing further up.
        auto* parent = component->getParentComponent();
        id = parent != nullptr ? parent->getComponentID() : juce::String();

        if (! learnableIds.contains (id))
            return;
    }

    createLearnMenu (id).showMenuAsync (juce::PopupMenu::Options()
                                            .withTargetComponent (component)
                                            .withMousePosition(),
                                        [] (int) {});
}
