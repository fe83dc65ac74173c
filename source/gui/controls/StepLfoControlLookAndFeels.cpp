/*
 * Draws the step LFO's buttons and menu, each shape computed from the size of the control at every
 * paint. Several of the looks fill or stroke one cut-corner tab, which is stretched to the control
 * first and left undrawn when the control has no area. Where background and text are drawn
 * separately, the background comes first, and the rate-mode switch relies on that: its text is
 * placed in the halves its background has just measured.
 */
#include "gui/controls/StepLfoControlLookAndFeels.h"

#include "gui/controls/KnobIconPaths.h"
#include "gui/controls/ModFlatButtonLookAndFeels.h"

namespace
{
const juce::PathStrokeType stroke1 (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

// A rounded half of the rate-mode switch: only its outer corners rounded.
juce::Path halfOutline (juce::Rectangle<float> r, bool left)
{
    // The flags run top left, top right, bottom left, bottom right, so the left half rounds its
    // first and third corners and the right half the other two.
    juce::Path p;
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 4.0f, 4.0f, left, ! left, left, ! left);
    return p;
}
} // namespace

// The outline starts 200 by 100 with its bottom right corner cut; only the proportions matter, as
// fitTo stretches it to each control.
CutCornerTab::CutCornerTab()
    : path (KnobIconPaths::polygon ({ { 0, 0 }, { 0, 100 }, { 160, 100 }, { 200, 80 }, { 200, 0 } }))
{
}

bool CutCornerTab::fitTo (int w, int h)
{
    // Scaling to an empty size would flatten the path for good, as each fit starts from the last
    // one; the path is left alone and the caller told not to draw it.
    if (w <= 0 || h <= 0)
        return false;
    // Proportions are not kept, so the cut stretches with the control: at 100 by 20 it runs from
    // (80, 20) to (100, 16).
    path.applyTransform (path.getTransformToScaleToFit (0.0f, 0.0f, (float) w, (float) h, false));
    return true;
}

void ZelMod2_CLAF_StepRateModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                            bool, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    const float w = (float) b.getWidth(), h = (float) b.getHeight();
    // Half the width less one pixel leaves room for the outlines: at width 60 the left half spans
    // 0.5 to 29.5 and the right one 30 to 59.
    const float e = 0.5f * w - 1.0f;
    if (e <= 0.0f || h - 1.0f <= 0.0f)
        return;

    const auto left = halfOutline ({ 0.5f, 0.5f, e, h - 1.0f }, true);
    const auto right = halfOutline ({ 0.5f * w, 0.5f, e, h - 1.0f }, false);
    // Kept for drawButtonText, which has to run after this for the same button.
    segmentBounds[0] = left.getBounds().toNearestInt();
    segmentBounds[1] = right.getBounds().toNearestInt();

    const bool toggled = b.getToggleState();
    g.setColour (c.on);
    // The filled half is the chosen one: the left, \"1\", while the button is off and the right,
    // \"2\", while it is on.
    g.fillPath (toggled ? right : left);
    g.setColour (b.isMouseOver() ? c.on : c.off);
    g.strokePath (toggled ? left : right, stroke1);
}

void ZelMod2_CLAF_StepRateModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    const bool toggled = b.getToggleState();
    // The inner cast drops the fraction, so a half 19 pixels high gives size 16, not 16.15.
    const auto font = LafDrawing::keywordFontByPoints ("Bold", (float) (int) (0.85f * (float) segmentBounds[0].getHeight()));
    LafDrawing::drawText (g, "1", segmentBounds[0], font, toggled ? c.textOff : c.textOn, 0.3f);
    LafDrawing::drawText (g, "2", segmentBounds[1], font, toggled ? c.textOn : c.textOff, 0.3f);
}

ZelMod2_CLAF_SLfoButton2::ZelMod2_CLAF_SLfoButton2()
{
    // Names are added in the library's order, so a name's place in the list is also its shape
    // index; \"Lock\" has to stay last to keep it so.
    for (const auto* name : WaveShapeLibrary::stepShapeNames)
        waveNames.add (name);
    waveNames.add ("Lock");
}

juce::Rectangle<int> ZelMod2_CLAF_SLfoButton2::waveArea (const juce::String& text, int w, int h)
{
    // The right third is left for the drag mark: a width of 60 gives 19 to the mark and 41 to the
    // wave.
    const int d = juce::jmin (w, (int) (0.33f * (float) w));
    const juce::Rectangle<int> left (0, 0, w - d, h);
    if (text == "Bias")
        return left.reduced ((int) (0.1f * (float) h), (int) (0.25f * (float) h));
    // The margin follows the shorter side and stays under half of it, so the wave keeps some room:
    // 41 by 20 loses 8 on each side and leaves 25 by 4.
    return left.reduced (h < left.getWidth() ? (int) (0.41f * (float) h) : (int) (0.37f * (float) left.getWidth()));
}

void ZelMod2_CLAF_SLfoButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                     bool highlighted, bool)
{
    if (const auto outline = ModButtonDrawing::fillAndOutline (g, b))
    {
        // The selected wave is the one filled; the others are outlined in
        // their own colour, so the palette shows which wave is chosen.
        const auto on = b.findColour (juce::TextButton::buttonOnColourId);
        if (b.getToggleState())
        {
            g.setColour (highlighted ? on.brighter (0.5f) : on);
            g.fillPath (*outline);
        }
        else
        {
            g.setColour (b.findColour (juce::TextButton::textColourOffId).withAlpha (highlighted ? 1.0f : 0.6f));
            g.strokePath (*outline, juce::PathStrokeType (1.0f));
        }
        // Drawn last, over the filled and the outlined state alike; a disabled button gets no such
        // ring.
        if (highlighted && b.isEnabled())
        {
            g.setColour (on);
            g.strokePath (*outline, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }
    }
}

void ZelMod2_CLAF_SLfoButton2::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    const int w = b.getWidth(), h = b.getHeight();
    const auto text = b.getToggleState() ? c.textOn : c.textOff;
    g.setColour (b.isMouseOver() ? text.brighter (0.7f) : text);

    // Only the thirteen wave names carry a wave; "Lock" and other texts show the drag mark alone.
    const auto name = b.getButtonText();
    const int index = waveNames.indexOf (name);
    const auto area = waveArea (name, w, h).toFloat();
    // A text that is not in the list gives -1, and \"Lock\" an index past the shapes; both fail
    // here. The area can be empty on a very small button.
    if (juce::isPositiveAndBelow (index, WaveShapeLibrary::numStepShapes) && ! area.isEmpty())
    {
        // A path of its own, so scaling it leaves the library's icon as it was.
        auto icon = shapes->getStepWaveIcon (index);
        icon.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
        g.strokePath (icon, juce::PathStrokeType (juce::jmax (0.1f * (float) h, 1.0f), juce::PathStrokeType::mitered,
                                                  juce::PathStrokeType::butt));
    }

    // The same third that waveArea leaves free; the two must change together or the wave runs into
    // the mark.
    const int d = juce::jmin (w, (int) (0.33f * (float) w));
    LafDrawing::fitIcon (g, ButtonIcons::iconMoveArrows, { (float) (w - d), 0.0f, 0.8f * (float) d, (float) h });
}

void ZelMod2_CLAF_StepLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                        bool highlighted, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    const bool on = b.getToggleState();
    // Fills the whole rectangle first, so the cut corner shows the off colour.
    g.fillAll (c.off);

    if (tab.fitTo (b.getWidth(), b.getHeight()))
    {
        g.setColour (c.on.withAlpha (on ? 1.0f : 0.5f));
        if (on)
            g.fillPath (tab.path);
        else
            g.strokePath (tab.path, stroke1);
    }

    // The padlock is drawn even when the tab was not, and its colour changes with the state to
    // stand out from the filled or empty tab.
    g.setColour (on ? c.textOn : c.textOff);
    LafDrawing::fitIcon (g, on ? ButtonIcons::iconLockClosed : ButtonIcons::iconLockOpen, LafDrawing::boundsOf (b));

    if (highlighted)
    {
        // The hover outline follows the full bounds, not the tab's cut corner.
        g.setColour (c.on.withAlpha (0.8f));
        g.drawRoundedRectangle (LafDrawing::boundsOf (b), 3.0f, 1.0f);
    }
}

// Left empty so that the button's text is not drawn over the padlock.
void ZelMod2_CLAF_StepLockButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}

void ZelMod2_CLAF_StepOnOffButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                         bool highlighted, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    const bool on = b.getToggleState();
    g.fillAll (c.off);
    if (! tab.fitTo (b.getWidth(), b.getHeight()))
        return;

    // On and off differ mainly by fill against outline, as the opacity hardly changes.
    g.setColour (c.on.withAlpha (on ? 1.0f : 0.9f));
    if (on)
        g.fillPath (tab.path);
    else
        g.strokePath (tab.path, stroke1);

    if (highlighted)
    {
        g.setColour (c.on.withAlpha (0.8f));
        // Hovering strokes the tab's own edge once more, cut corner included.
        g.strokePath (tab.path, stroke1);
    }
}

void ZelMod2_CLAF_StepOnOffButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}

// The arrow's rectangle and the pressed state are ignored: the menu is a plain tab filled with the
// box's outline colour on its background colour.
void ZelMod2_CLAF_StepLfoFlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                                 juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    if (! tab.fitTo (width, height))
        return;
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.fillPath (tab.path);
}

void ZelMod2_CLAF_StepLfoFlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // With no arrow drawn, the label takes the whole box but a one pixel border: 78 by 18 in a box
    // of 80 by 20.
    label.setBounds (1, 1, box.getWidth() - 2, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    // Lets a long entry be squeezed to a tenth of its width before it is cut short.
    label.setMinimumHorizontalScale (0.1f);
}
