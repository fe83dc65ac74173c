/*
 * Shows one modulation unit as a strip whose controls lie over a face image drawn in advance. A
 * new level only changes the path of the level bar, while the face is rendered again when the
 * size, the colour mode or the display density changes. The power button decides whether the level
 * display, the drag handle and the popup button can be seen. The shared looks are taken off the
 * buttons before the strip lets go of them.
 */
#include "gui/modulation/ModUnitPanel.h"

#include "gui/controls/ColourChannels.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/theme/ScaledPicture.h"

using ColourChannels::scaled;
using ColourChannels::towardWhite;

ModSigDispCom::ModSigDispCom()
{
    addAndMakeVisible (bar);
    bar.setInterceptsMouseClicks (false, false);
}

void ModSigDispCom::setLevel (float newLevel)
{
    if (newLevel == level)
        return;

    // NaN and infinities become 0, since jlimit would let a NaN through. Other values are clamped:
    // 1.3 gives 1 and -0.2 gives 0.
    level = juce::jlimit (0.0f, 1.0f, std::isfinite (newLevel) ? newLevel : 0.0f);
    bar.setFill (barColour);
    bar.setPathRepaintingChange (barPath());
}

juce::Path ModSigDispCom::barPath() const
{
    juce::Path p;
    // At level 0.25 an area 200 wide gets a bar 50 wide from its left edge.
    p.addRectangle (area.getX(), area.getY(), level * area.getWidth(), area.getHeight());
    return p;
}

void ModSigDispCom::rebuildBar()
{
    bar.setPath (barPath());
    bar.setFill (barColour);
}

void ModSigDispCom::setBackgroundColour (juce::Colour colour)
{
    backgroundColour = colour;
    // An opaque component promises to cover its whole area, which paint does with fillAll. A
    // translucent colour has to clear the flag, or JUCE would leave out what shows through from
    // behind.
    setOpaque (colour.isOpaque());
    repaint();
}

void ModSigDispCom::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ModSigDispCom::resized()
{
    // The area has to be set before rebuildBar, because barPath measures the bar from it.
    area = getLocalBounds().toFloat();
    bar.setArea (getLocalBounds());
    rebuildBar();
}

//==============================================================================
ZelQuin2_ModUnitPanel::ZelQuin2_ModUnitPanel (int unitIndex)
    : unit (unitIndex), dragSource ("Mod" + juce::String (unitIndex + 1), (*theme)[ColourTheme::modUnitFirst + unitIndex])
{
    setName ("Mod " + juce::String (unitIndex + 1));
    const auto colour = unitColour();

    popupButton.setLookAndFeel (&*popupLook);
    popupButton.setTooltip ("Opens the popup window of modulation generator unit control");
    popupButton.setColour (juce::TextButton::buttonOnColourId, colour);
    popupButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0));
    popupButton.setColour (juce::TextButton::textColourOffId, colour);
    popupButton.setColour (juce::TextButton::textColourOnId, scaled (colour, 0.5f));
    popupButton.onClick = [this]
    {
        // The parent is looked up at the click, since the strip has none while it is being built.
        // Outside a sequencer page the click does nothing.
        if (auto* seq = findParentComponentOfClass<ZelQuin2_SeqModeMainPanel>())
            seq->showModUnitWindow (unit);
    };

    powerButton.setLookAndFeel (&*powerLook);
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Toggles the modulation unit on/off");
    powerButton.setColour (juce::TextButton::buttonOnColourId, colour);
    powerButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0));
    powerButton.setColour (juce::TextButton::textColourOffId, scaled (colour, 0.5f));
    powerButton.setColour (juce::TextButton::textColourOnId, towardWhite (colour, 0.5555556f));

    levelDisplay.barColour = towardWhite (colour, 0.8333333f).withAlpha ((juce::uint8) 0xb2);
    levelDisplay.setBackgroundColour (themeColour (13));

    // The face lies behind the controls and lets clicks through, so it can fill the whole strip.
    addAndMakeVisible (face);
    face.toBack();
    face.setInterceptsMouseClicks (false, false);
    // A drawable paints unclipped, so JUCE would draw the whole face on every
    // level frame under the opaque level display; clipped, it is left out
    // where the display covers it.
    face.setPaintingIsUnclipped (false);
    addAndMakeVisible (dragSource);
    addAndMakeVisible (levelDisplay);
    addAndMakeVisible (powerButton);
    addAndMakeVisible (popupButton);
}

ZelQuin2_ModUnitPanel::~ZelQuin2_ModUnitPanel()
{
    // The attachment refers to the button, so it goes before anything else is taken apart.
    powerAttachment.reset();
    powerButton.setLookAndFeel (nullptr);
    popupButton.setLookAndFeel (nullptr);
}

void ZelQuin2_ModUnitPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // The old attachment is dropped before the new one is made; plain assignment would build the
    // new one first and leave two on the same button for a moment. Unit 2 uses "mod_unit3_onoff".
    powerAttachment.reset();
    powerAttachment = std::make_unique<PolledButtonAttachment> (
        state, "mod_unit" + juce::String (unit + 1) + "_onoff", powerButton);
    // The button has already toggled when onClick runs, so applyPowerState reads the new state.
    // The direct call below covers the state the button starts with.
    powerButton.onClick = [this] { applyPowerState(); };
    applyPowerState();
}

void ZelQuin2_ModUnitPanel::applyPowerState()
{
    // The power button is not in this list: it must stay visible, or the unit could not be
    // switched on again.
    const bool on = powerButton.getToggleState();
    for (auto* c : { static_cast<juce::Component*> (&levelDisplay), static_cast<juce::Component*> (&dragSource),
                     static_cast<juce::Component*> (&popupButton) })
        c->setVisible (on);
}

void ZelQuin2_ModUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));

    // Shown at another density than drawn for: the face follows.
    if (ScaledPicture::differs (faceScale, ScaledPicture::scaleOf (g)))
        renderFace (ScaledPicture::scaleOf (g));
}

void ZelQuin2_ModUnitPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // The lower 60 % holds the two buttons and the rest the power button and level. For 200 by 52,
    // B is 31 and T is 21, so powerBounds becomes a 17 pixel square at (3, 3).
    const int B = juce::jmin (H, (int) (0.6 * H)), T = H - B;

    powerBounds = juce::Rectangle<int> (1, 1, T, T).reduced ((int) (0.1 * T));

    const int W1 = W - juce::jmin (W, T);
    auto display = juce::Rectangle<int> (juce::jmin (W, T), 0, W1, T).reduced ((int) (0.1 * W1), (int) (0.12 * T));
    const int H2 = display.getHeight();
    // The level display gives up the top 39 % of its height. In the same example it shrinks from
    // 17 to 11 pixels and ends up 145 wide at (38, 8).
    display.removeFromTop (juce::jmin (H2, (int) (0.39 * H2)));

    auto bottom = juce::Rectangle<int> (0, T, W, B);
    const int m2 = juce::jmax (1, (int) (0.13 * B));
    bottom = bottom.reduced (0, m2);
    // The margin is at least one pixel and is doubled at the sides. The example gives m3 = 3, with
    // popupBounds and dragBounds both 88 by 17, starting at x = 6 and x = 106.
    const int m3 = juce::jmax (1, (int) (0.15 * bottom.getHeight()));
    auto left = bottom.removeFromLeft (juce::jmin (W, (int) (0.5 * W)));
    popupBounds = left.reduced (2 * m3, m3);
    dragBounds = bottom.reduced (2 * m3, m3);

    powerButton.setBounds (powerBounds);
    levelDisplay.setBounds (display);
    popupButton.setBounds (popupBounds);
    dragSource.setBounds (dragBounds);

    renderFace (ScaledPicture::scaleFor (*this));
}

void ZelQuin2_ModUnitPanel::renderFace (float s)
{
    // Recorded first, so that the density test in paint finds the face up to date and does not
    // render it on every paint.
    faceScale = s;
    const float w = s * (float) getWidth(), h = s * (float) getHeight();
    // The image is sized in device pixels: a 200 by 52 strip at scale 2 gives 400 by 104. At least
    // one pixel is kept each way, because an empty strip could not have a valid image.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, (int) w), juce::jmax (1, (int) h), true);
    {
        // This Graphics ends with the block, so its drawing is finished before the image is handed
        // to the face.
        juce::Graphics g (image);
        g.fillAll (themeColour (13));
        facePath.clear();
        facePath.addRoundedRectangle (0.0f, 0.0f, juce::jmax (0.0f, w), juce::jmax (0.0f, h), 2.0f);
        g.setColour (scaled (unitColour(), 0.625f).withAlpha ((juce::uint8) 0x1a));
        g.fillPath (facePath);
        g.setColour (towardWhite (unitColour(), 0.7407407f).withAlpha ((juce::uint8) 0x99));
        // A stroke of s image pixels is one unit wide once the image is shown at 1/s.
        g.strokePath (facePath, juce::PathStrokeType (s));
    }

    // Drawn at 1/s, so the image covers the strip at the display's resolution.
    ScaledPicture::show (face, image, { 0.0f, 0.0f, w, h }, s);
    face.repaint();
}

void ZelQuin2_ModUnitPanel::updateColourMode()
{
    levelDisplay.setBackgroundColour (themeColour (13));
    levelDisplay.repaint();
    powerButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    popupButton.setColour (juce::TextButton::buttonColourId, themeColour (13));

    // The colours are baked into the face image, so a repaint alone would still show the old ones.
    renderFace (ScaledPicture::scaleFor (*this));
    repaint();
}
