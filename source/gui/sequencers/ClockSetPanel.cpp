/*
 * Lets the user set the clock rate, clock type and MIDI channel, and trigger a restart or re-sync.
 * The constructor gives the controls their looks, texts and fixed colours; attachParameters then
 * binds them to their parameters, and updateColourMode adds the colours that depend on the mode.
 * Controls are laid out in two rows: label, rate and type on top, the two buttons and the channel
 * box below. The clock type is a radio selector of three joined buttons that lays out its own
 * children.
 */
#include "gui/sequencers/ClockSetPanel.h"

#include "parameters/ParameterText.h"
#include "gui/sequencers/SeqPanelLayout.h"

namespace
{
using SeqPanelLayout::part;
} // namespace

//==============================================================================
ClockTypeButton::ClockTypeButton() : ZelRadioSelector ("ClockType")
{
    using B = juce::Button;
    // The order of the names must match the order of the tooltips below, as both are paired by
    // index. The connected edges tell the look which sides touch a neighbour, so the middle button
    // has both.
    const auto& names = ParameterText::namesOf (ParameterText::Format::clockType);
    addTextButton (names[0], "The clock becomes normal notes").setConnectedEdges (B::ConnectedOnRight);
    addTextButton (names[1], "The clock becomes triplet notes").setConnectedEdges (B::ConnectedOnLeft | B::ConnectedOnRight);
    addTextButton (names[2], "The clock becomes dotted notes").setConnectedEdges (B::ConnectedOnLeft);
}

void ClockTypeButton::layoutChildren()
{
    setLayoutAreaFromBounds();
    buttonRects.clear();
    const int w = juce::jmax (0, getWidth() - 2);
    const int bw = part (0.33f, w);
    // Centres the three buttons in what rounding leaves over. With a width of 100, w is 98; if bw
    // is 32, x0 is 2 and the buttons start at 2, 34 and 66, ending at 98.
    const int x0 = 1 + (w - 3 * bw) / 2;
    const int h = juce::jmax (0, getHeight() - 2);

    for (int i = 0; i < 3; ++i)
        buttonRects.add ({ x0 + i * bw, 1, bw, h });
}

void ClockTypeButton::resized()
{
    // The rectangles must be rebuilt first, since the loop places the buttons from them.
    layoutChildren();
    for (int i = 0; i < getNumButtons(); ++i)
        getButton (i).setBounds (buttonRects[i]);
}

//==============================================================================
ClockSetPanel::ClockSetPanel()
{
    setName ("Clock");

    clockLabel.setText ("Clock", juce::dontSendNotification);
    addAndMakeVisible (clockLabel);
    clockLabel.setLookAndFeel (&*labelLook);
    clockLabel.setJustificationType (juce::Justification::centred);
    clockLabel.setColour (juce::Label::textColourId, juce::Colour (0xffc5c5c5));

    addAndMakeVisible (clockKnob);
    clockKnob.setLookAndFeel (&*numberBoxLook);
    clockKnob.setName ("Clock");
    clockKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    clockKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // JUCE measures these angles clockwise from the top, so the range runs from 234 to 486
    // degrees: a sweep of 252 degrees, centred on the top. The last argument makes the knob stop
    // at its ends.
    clockKnob.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    clockKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    clockKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc5c5c5));
    clockKnob.textFromValueFunction = clockText;

    addAndMakeVisible (clockType);

    addAndMakeVisible (channelBox);
    channelBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xffc5c5c5));
    channelBox.setLookAndFeel (&*menuLook);
    // Item ids start at 1 because JUCE uses 0 for no selection, while the text function counts
    // from 0: id 16 asks for the text of 15.
    for (int ch = 1; ch <= 16; ++ch)
        channelBox.addItem (ParameterText::toText (ParameterText::Format::midiChannel, ch - 1), ch);

    // Index 0 is restart and index 1 re-sync, here and in the ids of attachParameters; the arrays
    // must keep the same order.
    const char* texts[] = { "Re-Start", "Re-Sync" };
    const char* tips[] = { "Forces the cloick to re-start", "Forces the cloick to re-sync to a host song position" };
    for (size_t i = 0; i < reButtons.size(); ++i)
    {
        auto& b = reButtons[i];
        addAndMakeVisible (b);
        b.setButtonText (texts[i]);
        b.setLookAndFeel (&*reButtonLook);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        b.showModeMenu = false;
        b.isMomentary = true;
        b.setTooltip (tips[i]);
    }
}

ClockSetPanel::~ClockSetPanel()
{
    // Attachments are released while their controls still exist. After that the controls drop
    // their looks, since a shared look is deleted along with its last SharedResourcePointer.
    channelAttachment.reset();
    buttonAttachments.clear();
    knobAttachment.reset();

    for (auto& b : reButtons)
        b.setLookAndFeel (nullptr);
    channelBox.setLookAndFeel (nullptr);
    clockKnob.setLookAndFeel (nullptr);
    clockLabel.setLookAndFeel (nullptr);
}

juce::String ClockSetPanel::clockText (double value)
{
    return ParameterText::toText (ParameterText::Format::clock, value);
}

void ClockSetPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    clockType.attachParameter (state, "seq_clktype");

    // Reset before the new attachment is made: assignment alone would build the new one while the
    // old one was still bound to the knob.
    knobAttachment.reset();
    // If the parameter does not exist, the control stays unbound and the rest of the panel is
    // still set up.
    if (state.getParameter ("seq_clock") != nullptr)
        knobAttachment = std::make_unique<PolledSliderAttachment> (state, "seq_clock", clockKnob);
    clockKnob.paramId = "seq_clock";

    buttonAttachments.clear();
    channelAttachment.reset();
    if (state.getParameter ("seq_midich") != nullptr)
        channelAttachment = std::make_unique<PolledComboBoxAttachment> (state, "seq_midich", channelBox);

    const char* ids[] = { "seq_restart", "seq_resync" };
    for (size_t i = 0; i < reButtons.size(); ++i)
    {
        if (state.getParameter (ids[i]) != nullptr)
            buttonAttachments.push_back (std::make_unique<PolledButtonAttachment> (state, ids[i], reButtons[i]));
        reButtons[i].setParamId (ids[i]);
    }

    // The attachment installed the parameter's text, which is the clock's.
    clockKnob.updateText();
    clockKnob.repaint();
}

void ClockSetPanel::updateColourMode (int mode)
{
    // Stored first, because themeColour looks colours up by this member.
    colourMode = mode;
    const auto c = themeColour (13);
    clockLabel.setColour (juce::Label::backgroundColourId, c);
    channelBox.setColour (juce::ComboBox::backgroundColourId, c);
    channelBox.setColour (juce::ComboBox::outlineColourId, c.brighter (0.5f));
    clockKnob.setColour (juce::Slider::backgroundColourId, c);
    clockKnob.setColour (juce::Slider::textBoxOutlineColourId, c.brighter (0.5f));
    for (auto& b : reButtons)
        b.setColour (juce::TextButton::buttonColourId, c);
    // The selector keeps a colour mode of its own, which must be set before it is asked to
    // recolour.
    clockType.colourMode = mode;
    clockType.updateColourMode();
    repaint();
}

void ClockSetPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

void ClockSetPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (1, part (0.01f, H));
    const int Hi = juce::jmax (0, H - 2 * m), Wi = juce::jmax (0, W - 2);

    // T and L are the heights of the top and bottom rows and always add up to Hi. With H 60, m 1
    // and Hi 58, a T of 30 leaves L 28; with pT and pL both 3, the top controls start at 4 and are
    // 23 high, the bottom ones start at 34 and are 22 high.
    const int T = juce::jmin (Hi, part (0.53f, Hi)), L = Hi - T;
    const int pT = part (0.12f, T), pL = part (0.12f, L);
    const int yT = m + pT, hT = juce::jmax (0, T - 2 * pT - 1);
    const int yL = m + T + pL, hL = juce::jmax (0, L - 2 * pL);

    const int lw = juce::jmin (Wi, part (0.25f, juce::jmax (0, W)));
    clockLabel.setBounds (1, yT + 1, lw, juce::jmax (0, hT - 2));

    // R is what the label leaves of the top row. The knob takes K of it and the type selector the
    // rest, each giving up a gap on its left, so the selector ends one pixel before the panel's
    // right edge.
    const int R = Wi - lw;
    const int K = juce::jmin (R, part (0.51f, R));
    const int knobGap = juce::jmin (K, part (0.1f, K));
    clockKnob.setBounds (1 + lw + knobGap, yT, K - knobGap, hT);

    const int typeGap = part (0.1f, R - K);
    clockType.setBounds (1 + lw + K + typeGap, yT, juce::jmax (0, R - K - typeGap), hT);

    const int C = juce::jmin (Wi, part (0.28f, Wi));
    const int boxGap = juce::jmin (C, part (0.2f, C));
    // The gap is taken from the box's left side, which keeps its right edge in line with the type
    // selector above.
    channelBox.setBounds (Wi + 1 - C + boxGap, yL, C - boxGap, hL);

    const int F = (Wi - C) - juce::jmin (2, Wi - C);
    const int b = juce::jmin (F, part (0.48f, F));
    // The second button is aligned to the right end of F and can't overlap the first. With F 100
    // and b 48, bs is 48, so the buttons cover 1 to 49 and 53 to 101.
    const int bs = juce::jmin (b, F - b);
    reButtons[0].setBounds (1, yL, b, hL);
    reButtons[1].setBounds (1 + F - bs, yL, bs, hL);
}
