#pragma once

#include "gui/editor/FloatingToolWindow.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The editor's own message box: a dialog box over the editor, which shows
// dimmed through the ground around it; inside a call-out box the dialog
// fills the call-out. The first line is the title; lines after a blank line
// are small print. A click hides it.
class ZelMessageWindow : public ZelQuintara2_GuiBase
{
public:
    ZelMessageWindow (const juce::String& text, juce::Colour boxColour, juce::Colour textColour,
                      juce::Colour further1, juce::Colour further2, juce::Colour further3, juce::Colour further4);

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;
    // Inside a call-out box the box is dismissed; the editor's own message
    // window is hidden and sent to the back.
    void mouseDown (const juce::MouseEvent&) override;

    const juce::String& getText() const noexcept { return text; }
    juce::Rectangle<int> getBoxArea() const noexcept { return box; }
    juce::Rectangle<int> getTextArea() const noexcept { return textArea; }

    static constexpr float minimumTextPoints = 9.0f;

    bool isInCallOut() const { return findParentComponentOfClass<juce::CallOutBox>() != nullptr; }

private:
    void paintDialog (juce::Graphics&);
    juce::Rectangle<int> textArea, box;
    juce::String text;
    juce::Colour boxColour, textColour;
    std::array<juce::Colour, 4> furtherColours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMessageWindow)
};

// "Preset folder not found" in a call-out box pointing at the anchor, sized
// from the owner's editor. Does nothing outside an editor.
void showPresetFolderNotFound (juce::Component& owner, juce::Component& anchor);
// The same message at the given size (editor pixels).
void showPresetFolderNotFound (juce::Component& owner, juce::Component& anchor, juce::Point<int> size);

// A window inside the editor (a child component, never on the desktop) that
// shows one modulation unit; its close button takes it out of the editor.
class MyDocumentWindow : public FloatingToolWindow
{
public:
    MyDocumentWindow (const juce::String& title, juce::Colour background);

    void closeButtonPressed() override;

    static constexpr const char* componentId = "floatmodwndw";
};
