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

    // The left press selects; the right press opens the learn menu.
    void mouseDown (const juce::MouseEvent&) override;
    // Held for more than 200 ms, the press drags this snapshot ("snap1" to
    // "snap12") to another button of the same row.
    void mouseDrag (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    // The snapshot a drag description stands for, or -1. Only a button of
    // this very row counts: a drag from another instance's row names a
    // snapshot of that instance, which this one cannot copy.
    int droppedSnapshot (const SourceDetails&) const;
    static constexpr int dragDelayMs = 200;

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

        void resized() override;
        void paint (juce::Graphics&) override;

        std::array<juce::TextButton, 2>& getButtons() noexcept { return buttons; }
        juce::Rectangle<int> getTextArea() const noexcept { return textArea; }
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
