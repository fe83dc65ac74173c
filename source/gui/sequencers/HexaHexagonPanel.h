#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/HexaKnobLookAndFeel.h"
#include "gui/controls/ShowingTimerGate.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/sequencers/RandomiseButton.h"
#include "gui/theme/GraphicLabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"

#include <array>

// One Hexa pitch knob: a modulatable knob on a narrower arc whose look shows
// the note name of its pitch (property "Pitch") and its scale ticks.
class HexaSeq_Knob : public ZelModulatableKnob
{
public:
    HexaSeq_Knob();

    // Names the knob's pitch through the main panel's scale map.
    void updateNoteName();

    void resized() override;
    void paint (juce::Graphics&) override {}
    void updateColourMode() override;
};

// The right half of the Hexa page: the seven pitch knobs on the centre and
// corners of a hexagon (outer steps clockwise from the top), over a picture
// of the hexagon, its spokes and numbered step circles rendered once per
// layout or colour change; a dot covers the playing step's number, and "R"
// randomises or initialises the pitches. Message thread only.
class HexaSeq_HexaPanel : public ZelQuintara2_GuiBase
{
public:
    static constexpr int knobCount = 7;

    class ZelRndRstButton : public SeqRandomiseButton
    {
    };

    explicit HexaSeq_HexaPanel (juce::Value& currentStep);
    ~HexaSeq_HexaPanel() override;

    void requestRandomise (int mode);
    void updatePitchNoteNames();
    // The LED for a step value: -1 hides it, others are clamped to 0..6.
    void showStep (int step);

    // Centres of the knobs in step order for a panel of w x h, component pixels.
    static std::array<juce::Point<float>, knobCount> knobCentres (int w, int h);
    // The hexagon's corners (top first, clockwise) in a picture of W x H pixels.
    static std::array<juce::Point<float>, 6> hexagonCorners (float W, float H);

    void renderHexagonImage (std::array<juce::Rectangle<float>, knobCount> squares);

    void valueChanged (juce::Value&) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override {}

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    // Image pixels, then component pixels for the LED places.
    std::array<juce::Rectangle<float>, knobCount> knobSquares, labelCircles, ledPlaces;
    bool laidOut = false;
    std::array<HexaSeq_Knob, knobCount> knobs;
    juce::Label stepLed;
    ZelRndRstButton randomiseButton;
    juce::DrawableImage picture;
    juce::Rectangle<float> drawArea;
    float displayScale = 1.0f;
    juce::Colour ledColour { 0xffffffff };
    juce::Image pictureImage;

private:
    juce::Colour lineColour() const;

    juce::SharedResourcePointer<ZelCLAF_HexaKnob> knobLook;
    juce::SharedResourcePointer<ZelCLAF_HexaStepLedLabel> ledLook;
    juce::SharedResourcePointer<ZelCLAF_RcButton2> buttonLook;
    juce::Value stepValue;
    // Shown again (a page brought back, an editor opened while playing), the
    // light reads the step as it is now: it missed the changes while hidden.
    ShowingTimerGate shownAgain { *this, [this] (bool showing) { if (showing) valueChanged (stepValue); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_HexaPanel)
};
