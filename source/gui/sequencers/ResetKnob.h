#pragma once

#include "gui/controls/ModulatableKnob.h"

#include <optional>

// The clock reset count ("seq_reset", 0 to 1024): a knob that is never
// dragged. A left click on the knob opens a small entry window in a call-out
// box, and the typed number becomes the parameter's value. The two
// modulation slots keep their own mouse handling.
class ResetKnob : public ZelModulatableKnob,
                  public juce::SettableTooltipClient
{
public:
    ResetKnob();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // Opens the count entry, pointing at the knob, inside the editor; nothing
    // outside a sequencer-mode panel or an editor.
    void showCountEntry();

    static constexpr double maxCount = 1024.0;
};

// The count entry: a prompt over a one-line text editor. Return takes the
// typed number, clamped to 0..1024, into its knob and closes the call-out.
// The knob is held through a SafePointer: once it is gone (the editor was
// closed meanwhile) Return only closes the window.
class ZelResetCountWndw : public juce::Component
{
public:
    ZelResetCountWndw (const juce::String& title, juce::Colour background, juce::Colour text, ResetKnob* owner);

    void resized() override;
    void paint (juce::Graphics&) override;
    // Shown, the field takes the keys: a click takes none.
    void parentHierarchyChanged() override;

    // What Return does.
    void returnPressed();

    // The leading finite number of the text, clamped to 0..1024; none for
    // text that does not start with one (or starts with "nan" or "inf").
    static std::optional<double> parseCount (const juce::String& text);

    juce::Rectangle<int> titleArea, editorArea;
    const juce::String title;
    const juce::Colour backgroundColour, textColour;
    juce::TextEditor editor;

private:
    void dismiss();

    juce::Component::SafePointer<ResetKnob> owner;
};
