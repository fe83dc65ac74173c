/*
 * Lays out and colours the strip's toggle, icon and tooltip line. layoutChildren shares out the
 * width from left to right; it places the toggle itself but only stores the other two rectangles,
 * which resized then gives to the labels. The text colours depend on the colour mode, and the
 * toggle does not act on a parameter until attachSyncToggle binds it.
 */
#include "gui/editor/BottomPanel.h"

ZelQuintara2_BottomPanel::ZelQuintara2_BottomPanel()
{
    setName ("bottombar");

    infoLabel.setEditable (false, false, false);
    infoLabel.setLookAndFeel (&*infoLook);
    syncButton.setClickingTogglesState (true);
    syncButton.setLookAndFeel (&*tickLook);
    tooltipDisplay.setLookAndFeel (&*tooltipLook);
    tooltipDisplay.setJustificationType (juce::Justification::centredLeft);

    addAndMakeVisible (infoLabel);
    addAndMakeVisible (tooltipDisplay);
    addAndMakeVisible (syncButton);
}

ZelQuintara2_BottomPanel::~ZelQuintara2_BottomPanel()
{
    syncAttachment.reset();
    tooltipDisplay.setLookAndFeel (nullptr);
    syncButton.setLookAndFeel (nullptr);
    infoLabel.setLookAndFeel (nullptr);
}

void ZelQuintara2_BottomPanel::attachSyncToggle (juce::AudioProcessorValueTreeState& state,
                                                 const juce::String& parameterId)
{
    // Without this, the new attachment would be made while the old one was still bound to the same
    // button.
    syncAttachment.reset();
    syncAttachment = std::make_unique<PolledButtonAttachment> (state, parameterId,
                                                                                             syncButton);
}

void ZelQuintara2_BottomPanel::updateColours()
{
    backgroundColour = themeColour (1);
    tooltipDisplay.setColour (juce::Label::backgroundColourId, backgroundColour);
    infoLabel.setColour (juce::Label::backgroundColourId, backgroundColour);

    // Modes 1 and 2 keep these greys, and mode 0 changes only the tip. A mode out of range takes
    // the nearest end: 12 is coloured as 11.
    juce::Colour info (0xffdddddd), tip (0xffdddddd);

    switch (juce::jlimit (0, 11, colourMode))
    {
        case 0: tip = juce::Colour (0xfff5f5f5); break;
        case 3: info = juce::Colour (0xff303030); tip = juce::Colour (0xff101010); break;
        case 4: case 7: info = tip = juce::Colour (0xffc0c0c0); break;
        case 5: case 8: case 9: case 10: info = juce::Colour (0xffa3a3a3); tip = juce::Colour (0xffcccccc); break;
        case 6: info = themeColour (85); tip = themeColour (85).brighter (0.9f); break;
        case 11: info = themeColour (25).darker (3.0f); tip = themeColour (25).darker (4.0f); break;
        default: break;
    }

    infoLabel.setColour (juce::Label::textColourId, info);
    tooltipDisplay.setColour (juce::Label::textColourId, tip);
    repaint();
}

void ZelQuintara2_BottomPanel::updateColourMode()
{
    updateColours();
    repaint();
}

void ZelQuintara2_BottomPanel::resized()
{
    // Must come first, as it computes the two areas read below.
    layoutChildren();
    infoLabel.setBounds (infoArea);
    tooltipDisplay.setBounds (tooltipArea);
}

void ZelQuintara2_BottomPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const int x = juce::jmin (2, W);
    // Five heights wide, or whatever a narrow strip has left. At 600 x 20 the toggle is 100 wide,
    // so at = 102 and rest = 498.
    const int toggle = juce::jmax (0, juce::jmin (W - x, 5 * H));
    syncButton.setBounds (x, 2, toggle, juce::jmax (0, H - 4));

    int at = x + toggle;
    int rest = juce::jmax (0, W - at);
    // Cuts a piece off the left of what remains and returns its left edge. The width is limited to
    // rest, so a strip that is too narrow gives empty areas, not negative ones.
    auto take = [&] (int width)
    {
        width = juce::jlimit (0, rest, width);
        const int from = at;
        at += width;
        rest -= width;
        return from;
    };

    // At 600 x 20: a gap of 16, then a square of 20 at x = 118, inset by k = 2 to 16 x 16.
    take ((int) (0.8f * (float) H));
    const int s = juce::jmin (rest, H);
    const int sx = take (s);
    const int k = (int) (0.13f * (float) H);
    infoArea = { sx + k, k, juce::jmax (0, s - 2 * k), juce::jmax (0, H - 2 * k) };

    // Comes off the right end, since at does not move. In the same example rest goes from 462 to
    // 438, q is 109, and the tooltip gets 329 from x = 138.
    rest -= juce::jmin (rest, (int) (1.2f * (float) H));
    const int q = juce::jmin (rest, (int) (0.25f * (float) rest));
    tooltipArea = { at, 0, rest - q, H };
}
