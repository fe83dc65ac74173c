/*
 * Runs the controls of one Euclid track: it creates them, binds them to parameters, lays them out
 * and colours them. One table of knobs drives set-up, attachment and teardown. Turning steps,
 * pulse or rotate computes a pattern here and passes it to the page for display, while a randomise
 * request goes to the processor. The page is found among the parents, so the panel must already
 * sit in it when attachParameters runs, or the first preview and power state reach nobody. Colours
 * are settled in updateColourMode, which then renders the background picture from them.
 */
#include "gui/sequencers/EuclidTrackPanel.h"

#include "gui/theme/ScaledPicture.h"
#include "core/PluginProcessor.h"
#include "gui/editor/HostNoteNames.h"
#include "gui/sequencers/EuclidPanel.h"
#include "parameters/ParameterText.h"
#include "sequencers/EuclidEngine.h"

namespace
{
// Cuts toward zero: 3.9 gives 3 and -1.5 gives -1.
int integerPart (double v)
{
    return (int) v;
}

// The member pointer names a knob without naming a panel, so one constant table serves every
// track; this->*spec.knob then picks the knob of the panel at hand.
struct KnobSpec
{
    ZelModulatableKnob EuclidSeq_TrkCtrlPanel::*knob;
    const char* name;
    const char* tooltip;
    // Appended to the track's prefix to form the parameter id: on track index 0, "_steps" gives
    // euclid_trk1_steps.
    const char* suffix;
};

const KnobSpec knobSpecs[] = {
    { &EuclidSeq_TrkCtrlPanel::stepsKnob, "Steps", "Set the step size", "_steps" },
    { &EuclidSeq_TrkCtrlPanel::pulseKnob, "Pulse", "Set the the number of trigger pulses", "_pulse" },
    { &EuclidSeq_TrkCtrlPanel::rotateKnob, "Rotate", "Rotate the sequence pattern", "_rot" },
    { &EuclidSeq_TrkCtrlPanel::pitchKnob, "Pitch", "Set the output note of this track", "_pitch" },
    { &EuclidSeq_TrkCtrlPanel::velo, "Velo", "Set the velocity level of this track", "_velo" },
    { &EuclidSeq_TrkCtrlPanel::gate, "Gate", "Set the gate time factor of this track", "_gate" },
    { &EuclidSeq_TrkCtrlPanel::pitchShiftKnob, "P-Shift",
      "Set the shift value, actual pitch value will be track1 pitch + this value", "_pshift" },
};
} // namespace

EuclidSeq_TrkCtrlPanel::EuclidSeq_TrkCtrlPanel (int track) : trackIndex (track)
{
    // Track index 0 is the reference for relative pitch, so it shows neither the relative button
    // nor the shift knob, though both are set up as members below.
    const bool hasRelativeMode = trackIndex > 0;

    // One name for each MIDI note from 0 to 127; pitchText limits its index to this range.
    for (int i = 0; i < 128; ++i)
        noteNames.add (midiNoteNameForHost (i));

    powerButton.setButtonText ("Power");
    powerButton.setTooltip ("Toggles the this track on/off");
    powerButton.setLookAndFeel (&powerLook.get());
    relativeButton.setButtonText ("Relative Mode");
    relativeButton.setTooltip ("If active, output pitch of this track will be relative to the track1 pitch");
    relativeButton.setLookAndFeel (&relativeLook.get());
    for (auto* b : { &powerButton, &relativeButton })
        b->setClickingTogglesState (true);

    for (const auto& spec : knobSpecs)
    {
        auto& k = this->*spec.knob;
        initRotaryKnob (k, k.knob, &knobLook.get(), spec.name, spec.tooltip);
        k.setKnobMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        k.sideSlotLayout = 1;
    }

    // Item ids start at 1 because a combo box uses 0 for no selection, so id 1 carries the text of
    // value 0 and id 5 that of value 4.
    for (int i = 1; i <= 5; ++i)
        rangeBox.addItem (ParameterText::toText (ParameterText::Format::octaves, i - 1), i);
    rangeBox.setLookAndFeel (&rangeBoxLook.get());
    rangeLabel.setText ("Mod Range", juce::dontSendNotification);
    rangeLabel.setJustificationType (juce::Justification::centredLeft);
    rangeLabel.setLookAndFeel (&rangeLabelLook.get());

    randomiseButton.setButtonText ("R");
    randomiseButton.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
    randomiseButton.setLookAndFeel (&randomiseLook.get());
    // The id is one-based like the parameter prefix: track index 0 learns as rndtrig1.
    randomiseButton.setLearnId ("rndtrig" + juce::String (trackIndex + 1));
    randomiseButton.onRequest = [this] (int mode) { requestRandomise (mode); };

    // Added first so that it stays behind the controls that follow; it takes no clicks, so those
    // on the free area reach the panel.
    addAndMakeVisible (background);
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (powerButton);
    if (hasRelativeMode)
        addAndMakeVisible (relativeButton);
    for (auto* k : { &stepsKnob, &pulseKnob, &rotateKnob, &pitchKnob, &velo, &gate })
        addAndMakeVisible (k);
    if (hasRelativeMode)
        addAndMakeVisible (pitchShiftKnob);
    addAndMakeVisible (rangeLabel);
    addAndMakeVisible (rangeBox);
    addAndMakeVisible (randomiseButton);
}

EuclidSeq_TrkCtrlPanel::~EuclidSeq_TrkCtrlPanel()
{
    // The attachments refer to the controls, so they are released while the controls still exist.
    powerAttachment.reset();
    relativeAttachment.reset();
    rangeAttachment.reset();

    // JUCE wants no component to hold a look-and-feel that is being destroyed, so every control
    // lets go of its own here, before the members are torn down.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &powerButton, &relativeButton, &rangeBox,
                                                                          &rangeLabel, &randomiseButton })
        c->setLookAndFeel (nullptr);
    for (auto* k : knobs())
        k->knob.setLookAndFeel (nullptr);
}

// Returns the knobs in table order, including the shift knob on track index 0, where it is not
// shown. The pointers lead into this panel and are valid only as long as it lives.
std::vector<ZelModulatableKnob*> EuclidSeq_TrkCtrlPanel::knobs()
{
    std::vector<ZelModulatableKnob*> all;
    for (const auto& spec : knobSpecs)
        all.push_back (&(this->*spec.knob));
    return all;
}

//==============================================================================
void EuclidSeq_TrkCtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Track indices count from 0 but parameter ids from 1, so index 2 gives euclid_trk3.
    const auto prefix = "euclid_trk" + juce::String (trackIndex + 1);
    const bool hasRelativeMode = trackIndex > 0;

    powerAttachment = std::make_unique<PolledButtonAttachment> (state, prefix + "_onoff", powerButton);
    powerButton.setParameterId (prefix + "_onoff");
    rangeAttachment = std::make_unique<PolledComboBoxAttachment> (state, prefix + "_pmodrng", rangeBox);

    // On the first track the shift knob stays unattached, in step with the constructor, which does
    // not show it there.
    for (const auto& spec : knobSpecs)
        if (hasRelativeMode || spec.knob != &EuclidSeq_TrkCtrlPanel::pitchShiftKnob)
            (this->*spec.knob).attachToParameter (state, prefix + spec.suffix);

    if (hasRelativeMode)
    {
        relativeAttachment = std::make_unique<PolledButtonAttachment> (state, prefix + "_prelmode", relativeButton);
        relativeButton.setParameterId (prefix + "_prelmode");
    }

    // After the attachments, which replace a slider's text function with the parameter's.
    stepsKnob.knob.textFromValueFunction = stepsText;
    pulseKnob.knob.textFromValueFunction = stepsText;
    rotateKnob.knob.textFromValueFunction = rotateText;
    // The note name depends on the scale found through the parents, so this function needs the
    // panel itself; the others depend on the value alone.
    pitchKnob.knob.textFromValueFunction = [this] (double v) { return pitchText (v); };
    velo.knob.textFromValueFunction = veloText;
    gate.knob.textFromValueFunction = gateText;
    pitchShiftKnob.knob.textFromValueFunction = pitchShiftText;
    // A new text function does not change text already on display, so each knob rebuilds its own
    // now.
    for (auto* k : knobs())
    {
        k->knob.updateText();
        k->knob.repaint();
    }

    if (hasRelativeMode)
    {
        // Pitch and shift knob lie on the same spot, and the button decides which one is visible.
        relativeButton.onClick = [this]
        {
            const bool relative = relativeButton.getToggleState();
            pitchKnob.setVisible (! relative);
            pitchShiftKnob.setVisible (relative);
        };
        // Run once by hand, so that the visible knob matches the button before anyone clicks it.
        relativeButton.onClick();
    }

    // The page is looked up at each click and not stored, so the panel keeps no pointer that could
    // go stale.
    powerButton.onClick = [this]
    {
        if (auto* page = findParentComponentOfClass<ZelQuin2_EuclidPanel>())
            page->setTrackEnabled (trackIndex, powerButton.getToggleState());
    };
    // Gives the page the present state at once instead of after the first click.
    powerButton.onClick();

    // These three values alone shape the pattern. Their handlers are set after the attachments,
    // and the single call below supplies the first preview.
    for (auto* k : { &stepsKnob, &pulseKnob, &rotateKnob })
        k->knob.onValueChange = [this] { updatePatternPreview(); };

    updatePatternPreview();
}

//==============================================================================
std::vector<int> EuclidSeq_TrkCtrlPanel::patternFor (double steps, double pulses, double rotation)
{
    // Steps and pulses are zero-based: a step value of 7 means n = 8. Pulses cannot exceed the
    // steps, so a pulse value of 9 then gives k = 8, and a negative one gives 1. Both n and k are
    // therefore at least 1.
    const int s = juce::jlimit (0, EuclidPatterns::maxSteps - 1, integerPart (steps));
    const int n = s + 1;
    const int p = integerPart (pulses);
    const int k = p >= 0 ? juce::jmin (s, p) + 1 : 1;
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: a rotation of -3 over 8 steps becomes 5.
    const int rot = ((integerPart (rotation) % n) + n) % n;

    EuclidPatterns::Hits hits {}, rotated {};
    ZelQuin2_EuclidEngine::computePattern (hits, n, k);
    EuclidPatterns::rotateRight (hits, n, rot, rotated);
    // The hit arrays have a fixed size; only the first n entries belong to the pattern, and the
    // length of the result tells the display how many steps to draw.
    return std::vector<int> (rotated.begin(), rotated.begin() + n);
}

void EuclidSeq_TrkCtrlPanel::updatePatternPreview()
{
    // Held over both the reading of the knobs and the hand-over, so that two overlapping calls
    // cannot leave the older pattern on display.
    const juce::ScopedLock sl (previewLock);
    const auto pattern = patternFor (stepsKnob.knob.getValue(), pulseKnob.knob.getValue(), rotateKnob.knob.getValue());

    if (auto* page = findParentComponentOfClass<ZelQuin2_EuclidPanel>())
        page->setTrackPattern (trackIndex, pattern);
}

// The lambda adds this track's index to the mode and leaves the change to the processor; the panel
// does not touch its knobs or its preview here.
void EuclidSeq_TrkCtrlPanel::requestRandomise (int mode)
{
    SeqRandomiseButton::runPatternAction (findParentComponentOfClass<ZelQuin2_EuclidPanel>(),
                                          [this, mode] (ZelQuintara2AudioProcessor& p) { p.euclidPatternAction (trackIndex, mode); });
}

// A change of scale leaves the knob's value alone but alters the name pitchText gives it, so the
// text has to be rebuilt explicitly.
void EuclidSeq_TrkCtrlPanel::refreshPitchKnob()
{
    pitchKnob.knob.updateText();
    pitchKnob.knob.repaint();
}

// Kind 0 addresses the velocity knob and kind 1 the gate knob; other kinds do nothing. Mode 1
// enables the knob and any other mode disables it.
void EuclidSeq_TrkCtrlPanel::setStepControlEnabled (int kind, int mode)
{
    if (kind == 0)
        velo.setEnabled (mode == 1);
    else if (kind == 1)
        gate.setEnabled (mode == 1);
}

//==============================================================================
juce::String EuclidSeq_TrkCtrlPanel::stepsText (double v)
{
    return ParameterText::toText (ParameterText::Format::stepNumber, v);
}

juce::String EuclidSeq_TrkCtrlPanel::rotateText (double v)
{
    // Drops the fraction just as patternFor does, so the number shown is the rotation used: 2.9
    // reads 2.
    return juce::String (integerPart (v));
}

juce::String EuclidSeq_TrkCtrlPanel::veloText (double v)
{
    return ParameterText::toText (ParameterText::Format::velocity, v);
}

juce::String EuclidSeq_TrkCtrlPanel::gateText (double v)
{
    return ParameterText::toText (ParameterText::Format::percent, v);
}

juce::String EuclidSeq_TrkCtrlPanel::pitchShiftText (double v)
{
    return ParameterText::toText (ParameterText::Format::semitones, v);
}

// Gives the note to display for a pitch value, or -1 when the scale drops its pitch class. Without
// a scale the value itself is the note.
int EuclidSeq_TrkCtrlPanel::mappedNote (double v, const ScaleDisplayState* scale)
{
    const int a = integerPart (v);
    if (scale == nullptr)
        return a;

    const int r = juce::jlimit (0, 11, scale->root);
    // The index wraps into 0 to 11, also from below, and the entry is limited to -1 to 12, so
    // every negative entry ends up as -1.
    const auto entry = [scale] (int classIndex) { return juce::jlimit (-1, 12, scale->table[(size_t) (((classIndex % 12) + 12) % 12)]); };

    // A dropped pitch class stays dropped whatever the root.
    if (scale->direct)
    {
        // Looks up the note's own class and adds the root afterwards: note 62 with root 5 and an
        // entry of 4 for class 2 gives 60 + 5 + 4 = 69.
        const int e = entry (a);
        return e < 0 ? -1 : 12 * (a / 12) + r + e;
    }

    // Here the root comes off before the lookup and is added back after it: note 62 with root 5
    // becomes 57, class 9 in octave 4, and an entry of 9 gives 5 + 48 + 9 = 62. Notes below the
    // root count as the root.
    const int d = juce::jmax (0, a - r);
    const int e = entry (d);
    return e < 0 ? -1 : r + 12 * (d / 12) + e;
}

juce::String EuclidSeq_TrkCtrlPanel::pitchText (double v) const
{
    // Stays null when no parent supplies a scale, and mappedNote then returns the plain note.
    const ScaleDisplayState* scale = nullptr;
    if (auto* owner = findParentComponentOfClass<ScaleDisplayOwner>())
        scale = &owner->getScaleDisplayState();

    const int note = mappedNote (v, scale);
    // A dropped note shows the name of note 0. Mapping can also go past the list, for instance 120
    // + 11 + 12 = 143, which shows the name of note 127.
    return noteNames[note < 0 ? 0 : juce::jmin (127, note)];
}

//==============================================================================
void EuclidSeq_TrkCtrlPanel::resized()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const auto trunc = [] (float v) { return (int) v; };

    // Sizes follow the height and are cut to whole pixels: at a height of 100 the two square
    // buttons are 27 wide with a margin of 11.
    const int s = trunc ((float) H * 0.27f), m = trunc ((float) H * 0.115f);
    powerButton.setBounds (m, m, s, s);
    randomiseButton.setBounds (m, H - trunc ((float) s * 0.4f) - s, s, s);

    const int H1 = H - juce::jmax (1, trunc ((float) H * 0.025f));
    const int top0 = juce::jmin (trunc ((float) H * 0.05f), H1);
    // The lower limits of 0 here and below keep a very small panel from producing negative sizes.
    const int rowH = juce::jmax (0, H1 - trunc ((float) H * 0.05f));
    const int pad = juce::jmax (1, trunc ((float) rowH * 0.05f));
    const int Y = top0 + pad, KH = juce::jmax (0, rowH - 2 * pad);

    const int X0 = m + s + trunc ((float) s * 0.1f);
    const int AW = juce::jmax (0, W - X0);
    const int KW = juce::jmax (0, trunc ((float) AW * 0.124f));
    const int G = trunc ((float) AW * 0.013f);
    // Centres a row of seven knob widths and six gaps in the space right of the buttons. With AW =
    // 1000 a knob is 124 and a gap 13, so the row takes 946 and starts 27 in.
    const int X = juce::jmin (W, X0) + trunc ((float) (AW - 7 * KW - 6 * G) * 0.5f);

    ZelModulatableKnob* slots[] = { &stepsKnob, &pulseKnob, &rotateKnob, &pitchKnob };
    for (int i = 0; i < 4; ++i)
        slots[i]->setBounds (X + i * (KW + G), Y, KW, KH);
    // Must follow the loop above, which gives the pitch knob its bounds.
    pitchShiftKnob.setBounds (pitchKnob.getBounds());

    // The fifth place holds the column with relative button and range, nine tenths of a knob wide;
    // velocity and gate come after it.
    const int CW = juce::jmax (0, trunc ((float) KW * 0.9f));
    const int X4 = X + 4 * (KW + G);
    velo.setBounds (X4 + CW + G, Y, KW, KH);
    gate.setBounds (X4 + CW + G + KW + G, Y, KW, KH);

    auto column = juce::Rectangle<int> (X4, Y, CW, KH).reduced (trunc ((float) CW * 0.03f), 1);
    column.setWidth (column.getWidth() - juce::jmin (column.getWidth(), trunc ((float) column.getWidth() * 0.13f)));
    // Each cut takes its share of what is left, so the order matters: from a height of 100 the
    // button area gets 38, the label 21 of the remaining 62, and the box the last 41.
    auto relativeArea = column.removeFromTop (trunc ((float) column.getHeight() * 0.38f));
    relativeButton.setBounds (relativeArea.reduced (0, trunc ((float) relativeArea.getHeight() * 0.135f)));
    rangeLabel.setBounds (column.removeFromTop (trunc ((float) column.getHeight() * 0.35f)));
    rangeBox.setBounds (column.reduced (1, juce::jmax (1, trunc (0.15f * (float) column.getHeight()))));

    // The scale decides the pixel size of the picture, so it is fetched before rendering.
    pictureScale = ScaledPicture::scaleFor (*this);
    renderBackground();
}

void EuclidSeq_TrkCtrlPanel::renderBackground()
{
    const float S = pictureScale;
    const float W = (float) getWidth() * S, H = (float) getHeight() * S;
    backgroundImage = juce::Image (juce::Image::RGB, juce::jmax (1, juce::roundToInt (W)), juce::jmax (1, juce::roundToInt (H)),
                                   true);
    juce::Graphics g (backgroundImage);
    g.fillAll (backgroundColour);

    // The margin is 2.5 percent of the height but at least 2 pixels, so the frame does not vanish
    // on a low panel.
    const float i = juce::jmax (2.0f, 0.025f * H);
    const juce::Rectangle<float> inner (i, i, juce::jmax (0.0f, W - 2.0f * i), juce::jmax (0.0f, H - 2.0f * i));
    g.setColour (panelColour);
    g.fillRoundedRectangle (inner, 1.0f);
    g.setColour (colourMode == 4 ? juce::Colour (0xff707172) : panelColour.darker (colourMode == 6 ? 3.9f : 1.5f));
    // A thickness of S device pixels is one unit on screen at any density.
    g.drawRoundedRectangle (inner, 1.0f, S);
    g.setColour (trackColour());
    // The upright bar near the right edge carries the track's colour; it covers the middle 60
    // percent of the height.
    g.drawLine (0.98f * W, 0.2f * H, 0.98f * W, 0.8f * H, juce::jmax (1.0f, 0.035f * H));

    ScaledPicture::show (background, backgroundImage, { 0.0f, 0.0f, W, H }, S);
}

void EuclidSeq_TrkCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    if (ScaledPicture::differs (pictureScale, ScaledPicture::scaleOf (g)))
    {
        // Stored before rendering, which reads it, and so that the next paint at this density
        // finds nothing to do.
        pictureScale = ScaledPicture::scaleOf (g);
        renderBackground();
    }
}

//==============================================================================
void EuclidSeq_TrkCtrlPanel::colourKnob (ZelModulatableKnob& k, bool pitchShift)
{
    const int c = colourMode;
    const auto t = [this] (int entry) { return themeColour (entry); };
    // The shift knob keeps 0.3 in every mode; the other knobs differ from it in modes 1, 4, 6 and
    // 11 only.
    float thumbBrighten = 0.3f;
    if (c == 1 || c == 6 || c == 11)
        thumbBrighten = pitchShift ? 0.3f : 0.2f;
    else if (c == 4)
        thumbBrighten = pitchShift ? 0.3f : 0.5f;

    // Depth outline and text have defaults for the modes that leave them alone; the outline has
    // none, so every case, a new one included, must set it.
    juce::Colour outline, depthOutline = t (145), text (0xffbbbbbb);
    switch (c)
    {
        case 0: outline = t (25).darker (0.7f); text = juce::Colour (0xff505050); break;
        case 1: outline = t (1); break;
        case 2: outline = t (25).brighter (0.35f); depthOutline = t (145).brighter (pitchShift ? 0.1f : 0.15f); break;
        case 3: case 7: outline = t (25).brighter (0.7f); depthOutline = t (145).brighter (0.1f); break;
        case 4: outline = t (25).brighter (0.35f); depthOutline = t (145).brighter (0.1f); break;
        case 6: outline = panelColour.darker (0.9f); text = panelColour.darker (1.0f); break;
        case 11: outline = panelColour.darker (1.5f); text = panelColour.darker (1.0f); break;
        default: outline = t (25).brighter (0.4f); depthOutline = t (145).brighter (0.1f); break; // 5, 8, 9, 10
    }

    k.setKnobColour (panelColour);
    k.knob.setColour (juce::Slider::thumbColourId, t (13).brighter (thumbBrighten));
    k.knob.setColour (juce::Slider::rotarySliderOutlineColourId, outline);
    k.setModDepthOutlineColour (depthOutline);
    k.knob.setColour (juce::Slider::textBoxTextColourId, text);
}

void EuclidSeq_TrkCtrlPanel::updateColourMode()
{
    const int c = colourMode;
    backgroundColour = themeColour (25);

    // Settled before the rest, because the buttons, the label, the box, the knobs and the picture
    // take panelColour from here.
    switch (c)
    {
        case 0: case 11: panelColour = backgroundColour; break;
        case 1: panelColour = backgroundColour.darker (0.2f); break;
        case 2: panelColour = backgroundColour.darker (0.7f); break;
        case 6: panelColour = backgroundColour.darker (0.01f); break;
        case 7: panelColour = backgroundColour.darker (0.3f); break;
        default: panelColour = backgroundColour.darker (0.25f); break;
    }

    const auto on = trackOnColour();
    powerButton.setColour (juce::TextButton::buttonColourId, panelColour);
    powerButton.setColour (juce::TextButton::buttonOnColourId, on);
    powerButton.setColour (juce::TextButton::textColourOnId, on);
    powerButton.setColour (juce::TextButton::textColourOffId, backgroundColour.darker (0.9f));

    randomiseButton.setColour (juce::TextButton::buttonColourId, panelColour);
    randomiseButton.setColour (juce::TextButton::buttonOnColourId, on);
    randomiseButton.setColour (juce::TextButton::textColourOnId, on);
    randomiseButton.setColour (juce::TextButton::textColourOffId, themeColour (253));

    juce::Colour relativeOff, relativeOn;
    if (c == 0 || c == 4)
        relativeOff = juce::Colour (0xff808080), relativeOn = backgroundColour.brighter (0.1f);
    else if (c == 6 || c == 11)
        relativeOff = panelColour.darker (0.7f), relativeOn = panelColour.darker (1.1f);
    else
        relativeOff = backgroundColour.darker (0.3f).withAlpha (0.9f), relativeOn = backgroundColour.darker (0.1f);
    relativeButton.setColour (juce::TextButton::buttonColourId, panelColour);
    relativeButton.setColour (juce::TextButton::buttonOnColourId, on);
    relativeButton.setColour (juce::TextButton::textColourOffId, relativeOff);
    relativeButton.setColour (juce::TextButton::textColourOnId, relativeOn);

    // No defaults here either: each case has to set all three colours.
    juce::Colour boxText, boxOutline, labelText;
    switch (c)
    {
        case 0: boxText = juce::Colour (0xff505050), boxOutline = juce::Colour (0xff5f5f5f), labelText = juce::Colour (0xff6d6d6d); break;
        case 1: boxText = themeColour (530).brighter (1.3f), boxOutline = labelText = themeColour (145); break;
        case 2: case 3: case 4: case 7:
            boxText = themeColour (530).brighter (1.3f), boxOutline = backgroundColour.brighter (0.2f),
            labelText = backgroundColour.brighter (0.35f);
            break;
        case 6: case 11:
            boxText = panelColour.darker (1.2f), boxOutline = panelColour.darker (0.7f), labelText = panelColour.darker (0.6f);
            break;
        default:
            boxText = juce::Colour (0xffc0c0c0), boxOutline = backgroundColour.brighter (0.2f),
            labelText = backgroundColour.brighter (0.35f);
            break;
    }
    rangeLabel.setColour (juce::Label::backgroundColourId, panelColour);
    rangeLabel.setColour (juce::Label::textColourId, labelText);
    rangeBox.setColour (juce::ComboBox::backgroundColourId, panelColour);
    rangeBox.setColour (juce::ComboBox::textColourId, boxText);
    rangeBox.setColour (juce::ComboBox::outlineColourId, boxOutline);

    // Comparing addresses singles out the shift knob, which colourKnob shades a little
    // differently.
    for (auto* k : knobs())
        colourKnob (*k, k == &pitchShiftKnob);

    // The picture still holds the old colours, and a repaint alone would not renew it.
    renderBackground();
    repaint();
}
