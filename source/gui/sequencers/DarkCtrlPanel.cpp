/*
 * Builds and lays out the Dark control panel and passes its snap setting on to the Dark page. The
 * selectors, shared knobs and toggle are set up in the constructor and bound to parameters in
 * attachParameters. A click on the toggle, a change of the range knob and the end of attaching all
 * lead to applyPitchSnap, which looks up the sequencer-mode panel among the parents. Layout runs
 * from top to bottom, each part placed from the bottom of the one before.
 */
#include "gui/sequencers/DarkCtrlPanel.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/SeqPanelLayout.h"

namespace
{
using SeqPanelLayout::part;
} // namespace

DarkSeq_CtrlPanel::DarkSeq_CtrlPanel() : SeqCtrlPanelBase ("Dark Ctrl")
{
    addAndMakeVisible (frames);
    frames.toBack();
    frames.setInterceptsMouseClicks (false, false);

    for (auto* d : { &direction1, &direction2 })
    {
        addAndMakeVisible (*d);
        d->setDirectionMode (true);
    }

    groupLabel1.setText ("Step  1-8", juce::dontSendNotification);
    groupLabel2.setText ("Step  9-16", juce::dontSendNotification);
    for (auto* l : { &groupLabel1, &groupLabel2 })
    {
        addAndMakeVisible (*l);
        l->setLookAndFeel (&*labelLook);
        l->setJustificationType (juce::Justification::centred);
        l->setColour (juce::Label::backgroundColourId, themeColour (13));
        l->setColour (juce::Label::textColourId, juce::Colour (0xffbbbbbb));
    }

    for (auto* o : { &octave1, &octave2 })
    {
        addAndMakeVisible (*o);
        o->setDirectionMode (false);
    }

    addSharedKnobs (true);
    addKnob (knobRange, "Knob Range", "Sets the octave range of the step knobs", "darkseq_knobrng",
             true);

    addAndMakeVisible (pitchSnapButton);
    pitchSnapButton.setButtonText ("MouseWheel > Pitch Knob Snap");
    pitchSnapButton.setLookAndFeel (&*snapLook);
    pitchSnapButton.setClickingTogglesState (true);
    pitchSnapButton.getProperties().set ("fontsize", 0.73);
    pitchSnapButton.getProperties().set ("outlinecolor", "ff808080");
    pitchSnapButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
    pitchSnapButton.setColour (juce::TextButton::buttonColourId, (*theme)[14]);
    pitchSnapButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    pitchSnapButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    pitchSnapButton.setParameterId ("darkseq_mwsnap");
    pitchSnapButton.onClick = [this] { applyPitchSnap(); };
}

DarkSeq_CtrlPanel::~DarkSeq_CtrlPanel()
{
    // The attachment refers to the button, so it is released while the button is still whole.
    pitchSnapAttachment.reset();
    pitchSnapButton.setLookAndFeel (nullptr);
    for (auto* l : { &groupLabel1, &groupLabel2 })
        l->setLookAndFeel (nullptr);
}

void DarkSeq_CtrlPanel::attachSelectors (juce::AudioProcessorValueTreeState& state)
{
    direction1.attachParameter (state, "darkseq_dir1");
    direction2.attachParameter (state, "darkseq_dir2");
    octave1.attachParameter (state, "darkseq_oct1");
    octave2.attachParameter (state, "darkseq_oct2");
}

void DarkSeq_CtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    SeqCtrlPanelBase::attachParameters (state);
    // The wheel step of the pitch knobs depends on the octave range, so a new range hands the snap
    // setting over again.
    knobRange.knob.onValueChange = [this] { applyPitchSnap(); };

    // Resetting first matters when attaching again: a plain assignment would build the new
    // attachment while the old one still held the button. Without the parameter the toggle stays
    // unattached.
    pitchSnapAttachment.reset();
    if (state.getParameter ("darkseq_mwsnap") != nullptr)
        pitchSnapAttachment = std::make_unique<PolledButtonAttachment> (
            state, "darkseq_mwsnap", pitchSnapButton);
    // Gives the page the toggle's state as it stands after attaching, even if no click or knob
    // change has been reported.
    applyPitchSnap();
}

void DarkSeq_CtrlPanel::applyPitchSnap()
{
    applyPitchSnapTo (findParentComponentOfClass<ZelQuin2_SeqModeMainPanel>());
}

void DarkSeq_CtrlPanel::applyPitchSnapTo (ZelQuin2_SeqModeMainPanel* seq)
{
    // A Dark page not made yet takes the setting when it is made.
    if (seq == nullptr || seq->getDarkPageIfMade() == nullptr)
        return;

    // Both tests above must pass first, so a missing parent or an unmade page ends the call
    // without effect.
    seq->getDarkPage().setPitchSnap (isPitchSnapOn());
}

void DarkSeq_CtrlPanel::updateSelectorColours()
{
    for (auto* s : { &direction1, &octave1, &direction2, &octave2 })
    {
        s->colourMode = colourMode;
        s->updateColourMode();
    }

    for (auto* l : { &groupLabel1, &groupLabel2 })
        l->setColour (juce::Label::backgroundColourId, themeColour (13));
    pitchSnapButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    // The frames follow the mode at once rather than at the next layout.
    frames.setFill (themeColour (13).brighter (0.2f));
}

void DarkSeq_CtrlPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // Both groups add their frame to this path, and the knob rows are placed from its bounds.
    // Without the clear, frames of earlier layouts would pile up and could push the knobs down.
    framePath.clear();

    const int o = part (0.085f, w), C = juce::jmax (0, w - 2 * o);
    const int s = juce::jmax (part (0.013f, h), 1), L = juce::jmax (0, part (0.038f, h));
    const int S = juce::jmax (0, part (0.058f, h)), e = juce::jmax (part (0.022f, h), 1);
    const float frameX = 0.03f * (float) w, frameW = juce::jmax (0.0f, 0.94f * (float) w);

    // One framed group: label, direction, octave; returns the group's bottom.
    const auto group = [&] (float top, juce::Label& label, DarkSeqDirTpButton& dir, DarkSeqDirTpButton& oct)
    {
        // Stacks the three parts with s between them and e below. With top 1, s 4, L 11, S 17 and
        // e 6, the label spans 5 to 16, the direction 20 to 37 and the octave 41 to 58, so the
        // group ends at 64.
        label.setBounds (o, juce::roundToInt (top) + s, C, L);
        dir.setBounds (o, label.getBottom() + s, C, S);
        oct.setBounds (o, dir.getBottom() + s, C, S);
        const int bottom = oct.getBottom() + e;
        framePath.addRoundedRectangle (frameX, top, frameW, (float) bottom - top, 2.0f);
        return bottom;
    };

    const float Y0 = 0.01f * (float) w;
    const int Yb1 = group (Y0, groupLabel1, direction1, octave1);
    // The space between the groups is 9% of the first one's height. For a group from 1 to 64 that
    // is 5.67, which starts the second at 69.67.
    const float Y1 = (float) Yb1 + 0.09f * ((float) Yb1 - Y0);
    group (Y1, groupLabel2, direction2, octave2);

    const auto c = columnsFor (w, 0.13f);
    const int R = juce::jmax (0, part (0.145f, h)), G = juce::jmax (part (0.018f, h), 1);
    const auto bounds = framePath.getBounds();
    const int top = juce::roundToInt (bounds.getY()) + juce::roundToInt (bounds.getHeight()) + part (0.113f, S) + G;
    const int next = layoutRows (c, top, R, G, { { &shuffle, &pshift }, { &velo, &gate }, { &knobRange, &reset } });

    // Takes one row gap off next, then adds a margin held between 2 and 12 pixels.
    const int t = next - G + juce::jmin (juce::jmax (part (0.16f, R), 2), 12);
    // The toggle fills what is left below the knobs. With h 300 and t 270 it starts at 271 and is
    // 28 high; once t passes h its height is 0, not negative.
    pitchSnapButton.setBounds (2, juce::jmin (t, h) + 1, juce::jmax (0, w - 4), juce::jmax (0, juce::jmax (0, h - t) - 2));

    if (! framePath.isEmpty())
    {
        juce::Path outline;
        // Turns the frames into the outline of a one-pixel stroke, so that the fill colours the
        // lines and leaves the inside of the groups open.
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (outline, framePath);
        frames.setPath (outline);
        frames.setFill (themeColour (13).brighter (0.2f));
    }
}
