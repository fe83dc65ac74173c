#pragma once

#include "gui/theme/FlatMacroButtonLookAndFeels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One button of the snapshot row: the snapshot it stands for, the parameter
// its learn menu works on and the drag names of the twelve snapshots.
class SnapButtonBase : public juce::TextButton,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    static constexpr int numSnapshots = 12;

    explicit SnapButtonBase (int index);
    // A fresh button with the source's index only: no text, parameter ID,
    // state or listeners are copied.
    SnapButtonBase (const SnapButtonBase& source);

    // Dropping snapshots onto each other belongs to the snapshot page.
    bool isInterestedInDragSource (const SourceDetails&) override { return false; }
    void itemDropped (const SourceDetails&) override {}

    // The question shown when one snapshot is dropped onto another.
    class ZelConfirmWndw : public juce::Component
    {
    public:
        struct Colours
        {
            juce::Colour background, text, button, buttonOn, buttonTextOff, buttonTextOn;
        };

        ZelConfirmWndw (int sourceIndex, int targetIndex, SnapButtonBase* owner, const juce::String& text,
                        const Colours& colours);
        ~ZelConfirmWndw() override;

        std::array<juce::TextButton, 2>& getButtons() noexcept { return buttons; }
        const juce::String& getText() const noexcept { return text; }

    private:
        void dismiss();

        juce::SharedResourcePointer<ZelCLAF_FlatButton> buttonLook;
        juce::Rectangle<int> textArea, layoutArea;
        juce::Array<juce::Rectangle<int>> buttonAreas;
        juce::String text;
        Colours colours;
        std::array<juce::TextButton, 2> buttons;
        int sourceIndex = 0, targetIndex = 0;
        SnapButtonBase* owner = nullptr;

        JUCE_DECLARE_NON_COPYABLE (ZelConfirmWndw)
    };

    int index = 0;
    juce::String parameterId;
    const juce::StringArray snapshotIds;

private:
    static juce::StringArray makeSnapshotIds();

    JUCE_LEAK_DETECTOR (SnapButtonBase)
};
