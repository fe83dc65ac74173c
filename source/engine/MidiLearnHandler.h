#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small learn popup for controls known by component ID, with a five-second
// learn window. Controllers are learned through the processor; this handler is
// kept as the settings object's base and holds its own, separate table.
class ZelMidiLearnHandler : public juce::Timer
{
public:
    ZelMidiLearnHandler();
    ~ZelMidiLearnHandler() override;

    void timerCallback() override;
    virtual void showLearnMenu (const juce::MouseEvent& event);

    int indexOfMappedId (const juce::String& id) const;
    void clearStaleMapping (const juce::String& id);

    const juce::StringArray& getLearnableIds() const noexcept { return learnableIds; }
    bool isLearning() const noexcept { return learning; }

protected:
    juce::String pendingId;
    bool learning = false;
    juce::StringArray learnedIds;
    juce::StringArray learnableIds;

private:
    void buildLearnableIdList();
    juce::PopupMenu createLearnMenu (const juce::String& id) const;

    JUCE_DECLARE_NON_COPYABLE (ZelMidiLearnHandler)
};
