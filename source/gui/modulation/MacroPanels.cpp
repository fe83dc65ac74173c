/*
 * Builds the row of four macro knobs and the row of four macro buttons, each unit pairing its
 * control with a drag handle. A unit's index from 0 to 3 becomes macro 1 to 4 for knobs and 5 to 8
 * for buttons, in the shown name and in the parameter id alike. Values travel through the
 * parameter attachments, while the momentary or toggle mode of a button is kept apart from them in
 * the UI state tree.
 */
#include "gui/modulation/MacroPanels.h"

#include "gui/controls/ColourChannels.h"
#include "midifx/CIntegerText.h"

using ColourChannels::towardWhite;

namespace
{
const juce::Colour macroText { 0xffb5b5b5 };
} // namespace

// Margins come off the height first, then the row is centred in the width with one pixel between
// units. For 412 x 110, m is 7, H1 96, g 6 and uw 94, so the units start at x 16, 111, 206 and
// 301, at y 13 with height 90. The extra pixel makes that y 14 and height 89. The clamps keep a
// tiny panel from producing negative sizes.
juce::Rectangle<int> macroUnitBounds (int W, int H, int i, bool extraPixel)
{
    const int m = juce::jmax (1, (int) (0.07 * H));
    const int H1 = juce::jmax (0, H - 2 * m);
    const int g = juce::jmin (H1, juce::jmax (1, (int) (0.07 * H1)));
    const int e = extraPixel ? juce::jmin (H1 - g, 1) : 0;
    const int innerW = W - 2;
    const int uw = juce::jmax (0, (int) (0.23 * innerW));
    const int x0 = 1 + (int) ((innerW - 4 * uw - 3) / 2.0);
    return { x0 + i * (uw + 1), m + g + e, uw, juce::jmax (0, H1 - g - e) };
}

juce::Path macroFrame (juce::Rectangle<int> bounds)
{
    juce::Path rounded, outline;
    rounded.addRoundedRectangle (bounds.toFloat(), 2.0f);
    juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, rounded);
    return outline;
}

//==============================================================================
ZelQuin2_MacroKnobUnit::ZelQuin2_MacroKnobUnit (int i)
    : index (i), dragSource ("Macro" + juce::String (i + 1), (*theme)[ColourTheme::macroColour])
{
    setupKnob (knob, &*knobLook, "Macro" + juce::String (i + 1), "Macro knob");
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, towardWhite (themeColour (13), 0.8333333f));
    knob.setColour (juce::Slider::backgroundColourId, themeColour (13));
    knob.setColour (juce::Slider::trackColourId, macroText);
    knob.setColour (juce::Slider::textBoxTextColourId, macroText);
    addAndMakeVisible (dragSource);
}

ZelQuin2_MacroKnobUnit::~ZelQuin2_MacroKnobUnit()
{
    // The attachment works on the knob, so it goes while the knob is still whole; the shared look
    // is then unhooked before it can be released.
    attachment.reset();
    knob.setLookAndFeel (nullptr);
}

void ZelQuin2_MacroKnobUnit::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    const auto id = "mod_macro" + juce::String (index + 1);
    // Drops the old attachment before the new one is constructed, so that two are never bound to
    // the same knob when this is called again.
    attachment.reset();
    attachment = std::make_unique<PolledSliderAttachment> (state, id, knob);
    knob.setParameterId (id);
}

void ZelQuin2_MacroKnobUnit::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

void ZelQuin2_MacroKnobUnit::resized()
{
    auto area = getLocalBounds();
    // The handle takes 29 percent on the right and the knob what is left: a width of 90 gives 26
    // and 64.
    dragSource.setBounds (area.removeFromRight (juce::jmin (getWidth(), (int) (0.29 * getWidth()))));
    knob.setBounds (area);
}

void ZelQuin2_MacroKnobUnit::updateColourMode()
{
    // The knob holds its own copy of the colour and must be given the new one, whereas paint looks
    // it up each time.
    knob.setColour (juce::Slider::backgroundColourId, themeColour (13));
    repaint();
}

//==============================================================================
ZelQuin2_MacroButtonUnit::ZelQuin2_MacroButtonUnit (int i)
    : index (i), dragSource ("Macro" + juce::String (i + 5), (*theme)[ColourTheme::macroColour]), button (i)
{
    const auto text = "Macro" + juce::String (i + 5);
    button.setButtonText (text);
    button.setLookAndFeel (&*buttonLook);
    button.setTooltip ("Macro button, Right-click to change momentary/toggle mode");
    button.setColour (juce::TextButton::buttonColourId, themeColour (13));
    button.setColour (juce::TextButton::textColourOffId, themeColour (13));
    button.setColour (juce::TextButton::textColourOnId, themeColour (13));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xfffdede4));
    // The default until the owning panel restores the stored mode.
    button.isMomentary = true;

    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setLookAndFeel (&*captionLook);
    caption.setColour (juce::Label::backgroundColourId, themeColour (13));
    caption.setColour (juce::Label::textColourId, macroText);
    caption.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (dragSource);
    addAndMakeVisible (button);
    addAndMakeVisible (caption);
}

ZelQuin2_MacroButtonUnit::~ZelQuin2_MacroButtonUnit()
{
    attachment.reset();
    button.setLookAndFeel (nullptr);
    caption.setLookAndFeel (nullptr);
}

void ZelQuin2_MacroButtonUnit::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    const auto id = "mod_macro" + juce::String (index + 5);
    attachment.reset();
    attachment = std::make_unique<PolledButtonAttachment> (state, id, button);
    button.setParamId (id);
}

void ZelQuin2_MacroButtonUnit::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

// The lower 40 percent holds the caption, the rest the button and the handle side by side. At 104
// x 52 the caption is 102 x 16 at y 36, the button 61 x 32, and the handle's 41 x 32 space shrinks
// by 4 and 3 pixels a side to 33 x 26.
void ZelQuin2_MacroButtonUnit::resized()
{
    const int W = getWidth(), H = getHeight();
    const int innerW = W - 2;
    const int lab = juce::jmin (H, (int) (0.4 * H));
    const int capTop = juce::jmin (lab, (int) (0.2 * lab));
    caption.setBounds (1, H - lab + capTop, juce::jmax (0, innerW), lab - capTop);

    const int T = H - lab;
    const int bw = juce::jmin (innerW, (int) (0.6 * innerW));
    button.setBounds (1, 0, juce::jmax (0, bw), T);
    const int r = innerW - bw;
    dragSource.setBounds (juce::Rectangle<int> (1 + bw, 0, juce::jmax (0, r), T).reduced ((int) (0.1 * r), (int) (0.1 * T)));
}

void ZelQuin2_MacroButtonUnit::updateColourMode()
{
    caption.setColour (juce::Label::backgroundColourId, themeColour (13));
    button.setColour (juce::TextButton::buttonColourId, themeColour (13));
    button.setColour (juce::TextButton::textColourOffId, themeColour (13));
    repaint();
}

//==============================================================================
ZelQuin2_MacroButtonPanel::ZelQuin2_MacroButtonPanel (juce::ValueTree state) : uiState (std::move (state))
{
    setName ("Macro Buttons");
    // The base class has already created the four units, which this call relies on.
    restoreButtonModes();
}

// An index outside 0 to 3 or an invalid tree is ignored. Setting index 2 to toggle writes 1 to
// "macrobutton_mode3", without an undo step.
void ZelQuin2_MacroButtonPanel::storeButtonMode (int index, bool momentary)
{
    if (uiState.isValid() && juce::isPositiveAndBelow (index, 4))
        uiState.setProperty ("macrobutton_mode" + juce::String (index + 1), momentary ? 0 : 1, nullptr);
}

void ZelQuin2_MacroButtonPanel::restoreButtonModes()
{
    if (! uiState.isValid())
        return;

    for (int i = 0; i < 4; ++i)
    {
        // Going through text treats a number and a string alike, as a tree read back from XML
        // holds its properties as strings. Zero means momentary, any other number toggle.
        const auto text = uiState.getProperty ("macrobutton_mode" + juce::String (i + 1), 0).toString();
        units[i]->button.isMomentary = readCInteger (text) == 0;
    }
}
