/*
 * Replaces dragging on the reset knob with typing a count in a call-out box. The control takes the
 * mouse events itself and passes hover, drag and release on to the inner knob in that knob's
 * coordinates, but a press only opens the entry window. Return in that window parses the text,
 * sets the knob if it still exists, and closes the box.
 */
#include "gui/sequencers/ResetKnob.h"

#include "core/NumberText.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/theme/EmbeddedFonts.h"
#include "gui/sequencers/SeqPanelLayout.h"

#include <cmath>

namespace
{
using SeqPanelLayout::part;

bool rightButtonHeld()
{
    return juce::ModifierKeys::currentModifiers.isRightButtonDown();
}
} // namespace

ResetKnob::ResetKnob()
{
    // Every press on the main knob reaches this control instead.
    knob.setInterceptsMouseClicks (false, false);
    setTooltip ("Set the clock reset count, after this count the sequencer re-start from the start step");
}

void ResetKnob::mouseMove (const juce::MouseEvent& e)
{
    knob.mouseMove (e.getEventRelativeTo (&knob));
}

void ResetKnob::mouseEnter (const juce::MouseEvent& e)
{
    // Entering the control outside the knob's area must not highlight the knob. Exit is forwarded
    // without this test, so a highlight is cleared wherever the mouse leaves.
    if (knobBounds.contains (e.getPosition()))
    {
        knob.mouseEnter (e.getEventRelativeTo (&knob));
        knob.repaint();
    }
}

void ResetKnob::mouseExit (const juce::MouseEvent& e)
{
    knob.mouseExit (e.getEventRelativeTo (&knob));
    knob.repaint();
}

void ResetKnob::mouseDown (const juce::MouseEvent& e)
{
    // The press is deliberately not forwarded; it opens the entry window only inside the knob's
    // area and without the right button.
    if (knobBounds.contains (e.getPosition()) && ! rightButtonHeld())
        showCountEntry();
}

void ResetKnob::mouseDrag (const juce::MouseEvent& e)
{
    // The knob never saw the press, so this moves no value.
    if (! rightButtonHeld())
        knob.mouseDrag (e.getEventRelativeTo (&knob));
}

void ResetKnob::mouseUp (const juce::MouseEvent& e)
{
    knob.mouseUp (e.getEventRelativeTo (&knob));
}

void ResetKnob::showCountEntry()
{
    auto* seq = findParentComponentOfClass<ZelQuin2_SeqModeMainPanel>();
    auto* editor = findParentEditor (this);

    // The sequencer panel supplies the size and the editor becomes the box's parent, so without
    // either one no window opens.
    if (seq == nullptr || editor == nullptr)
        return;

    auto window = std::make_unique<ZelResetCountWndw> ("Enter the reset count (0~1024)", themeColour (13),
                                                       juce::Colour (0xffdddddd), this);

    // Sized from the sequencer area's height as the window shows it.
    const int h = editor->getLocalArea (seq, seq->getLocalBounds()).getHeight();
    // Both sides come from the height, which keeps the window's proportions fixed: a height of 800
    // gives about 280 by 144.
    window->setSize (part (0.35f, h), part (0.18f, h));

    // Inside the editor rather than on the desktop: the box goes with the
    // editor's window instead of outliving it.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window),
                                                        editor->getLocalArea (this, getLocalBounds()), editor);
    box.setAlwaysOnTop (true);
    box.setColour (juce::BubbleComponent::backgroundColourId, (*theme)[13]);
}

//==============================================================================
ZelResetCountWndw::ZelResetCountWndw (const juce::String& titleText, juce::Colour background, juce::Colour text,
                                      ResetKnob* knob)
    : title (titleText), backgroundColour (background), textColour (text), owner (knob)
{
    editor.setMultiLine (false);
    editor.setPasswordCharacter (0);
    addAndMakeVisible (editor);
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::backgroundColourId, backgroundColour.brighter (0.1f));
    editor.setColour (juce::TextEditor::outlineColourId, backgroundColour.brighter (0.15f));
    editor.onReturnKey = [this] { returnPressed(); };
}

void ZelResetCountWndw::parentHierarchyChanged()
{
    // This also runs when the window is removed, and focus can be taken only while showing. The
    // grab therefore waits for a later message, checks isShowing, and holds a safe pointer in case
    // the field is deleted meanwhile.
    juce::Component::SafePointer<juce::TextEditor> field (&editor);
    juce::MessageManager::callAsync ([field]
    {
        if (field != nullptr && field->isShowing())
            field->grabKeyboardFocus();
    });
}

void ZelResetCountWndw::resized()
{
    const int W = getWidth(), H = getHeight();
    // The margins are about 11% of the height and 3% of the width on each side; the jmax and jmin
    // calls keep sizes from going negative in a tiny window. At height 100, a is about 78.
    const int py = part (0.11f, H), a = juce::jmax (0, H - 2 * py);
    const int px = part (0.03f, W), w = juce::jmax (0, W - 2 * px);
    // The title row gets about 38% of the inner height, some 30 of 78, and its lowest fifth stays
    // empty as a gap.
    const int d = juce::jmin (a, part (0.38f, a));

    titleArea = { px, py, w, d - juce::jmin (d, part (0.2f, d)) };

    const int e = juce::jmin (a - d, part (0.95f, a - d));
    // The band is aligned to the bottom of the inner area, so the 5% it doesn't use widens the gap
    // under the title.
    auto band = juce::Rectangle<int> (px, py + a - e, w, e);
    band.removeFromTop (juce::jmin (e, part (0.15f, e)));
    const int sx = part (0.2f, band.getWidth()), sy = part (0.09f, band.getHeight());
    // Reduced on both sides, so the field keeps about 60% of the band's width and 82% of its
    // height.
    editorArea = band.reduced (sx, sy);
    editor.setBounds (editorArea);
}

void ZelResetCountWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setFont (juce::Font (EmbeddedFonts::typefaceForName ("SemiBold")).withHeight (0.85f * (float) titleArea.getHeight()));
    g.setColour (textColour.withAlpha ((juce::uint8) 204));
    // Stays on one line and may be squeezed to half its width before being cut short.
    g.drawFittedText (title, titleArea, juce::Justification::centred, 1, 0.5f);
}

std::optional<double> ZelResetCountWndw::parseCount (const juce::String& text)
{
    // The number the text starts with: digits after an optional sign, or a
    // point followed by them.
    return NumberText::readWithin (text, 0.0, ResetKnob::maxCount);
}

void ZelResetCountWndw::returnPressed()
{
    const auto text = editor.getText();

    // Empty text, text that is no finite number and a knob that is gone
    // change nothing.
    if (text.isNotEmpty())
        if (auto count = parseCount (text))
            if (auto* knob = owner.getComponent())
                knob->knob.setValue (*count, juce::sendNotificationSync);

    // Reached on every path, so an entry that changes nothing closes the window too.
    dismiss();
}

void ZelResetCountWndw::dismiss()
{
    // The call-out box owns this window and closes through a posted message, so the text field's
    // Return callback can finish before the window is deleted.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
