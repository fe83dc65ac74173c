/*
 * Builds the snapshot chainer: a top line with power button, length knob and step interval knob,
 * and below it sixteen snapshot boxes under a strip that marks the playing step. The main panel
 * computes the cells and hands them to the box row, which only places its boxes in them. The
 * length knob decides how many boxes are enabled. The strip works apart from the parameters: it
 * listens to a shared juce::Value and redraws its marker on each change. Attachments have to be
 * made before the knobs get their own text functions.
 */
#include "gui/editor/SnapChainerMainPanel.h"

#include "core/NumberText.h"
#include "gui/controls/ShownInWindow.h"
#include "parameters/ParameterText.h"

namespace
{
// Text colour set at construction; updateColourMode changes the knob outlines and label texts to
// dimTextArgb.
constexpr juce::uint32 chainerTextArgb = 0xffc0c0c0;
constexpr juce::uint32 dimTextArgb = 0xff959595;

// Gives the boxes and knobs one common behaviour: dragging either way turns them, and no JUCE text
// box is made. The sweep from 1.3 pi to 2.7 pi covers 252 degrees and stops at its ends. The
// slider does not own the look, so the caller must detach it in its destructor.
void setUpNumberBox (juce::Slider& s, juce::LookAndFeel& look, juce::Colour ground, juce::Colour outline)
{
    s.setLookAndFeel (&look);
    s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    s.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    s.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    s.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    s.setColour (juce::Slider::backgroundColourId, ground);
    s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (chainerTextArgb));
    s.setColour (juce::Slider::textBoxOutlineColourId, outline);
}
} // namespace

//==============================================================================
ZelQuin2_ChainerStepPanel::ZelQuin2_ChainerStepPanel()
{
    for (auto& box : boxes)
    {
        addAndMakeVisible (box);
        setUpNumberBox (box, *boxLook, themeColour (13), themeColour (530).brighter (0.1f));
        box.setName ("ChainerStep");
        box.setTooltip ("Set the snapshot of this step");
    }
}

// The look has to come off by hand: boxLook is declared after the boxes, so it is released before
// they are destroyed.
ZelQuin2_ChainerStepPanel::~ZelQuin2_ChainerStepPanel()
{
    attachments.clear();

    for (auto& box : boxes)
        box.setLookAndFeel (nullptr);
}

void ZelQuin2_ChainerStepPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Old attachments go first, so a second call does not leave a box tied to two of them.
    attachments.clear();

    // Parameter IDs count from 1: box 0 belongs to "snapshot_chainer_step1", box 15 to
    // "snapshot_chainer_step16".
    for (int i = 0; i < numSteps; ++i)
        attachments.add (std::make_unique<PolledSliderAttachment> (
            state, "snapshot_chainer_step" + juce::String (i + 1), boxes[(size_t) i]));
}

void ZelQuin2_ChainerStepPanel::setEnabledSteps (int last)
{
    // The limit is inclusive: 3 enables four boxes, 0 only the first, and a negative value none.
    for (int i = 0; i < numSteps; ++i)
        boxes[(size_t) i].setEnabled (i <= last);
}

void ZelQuin2_ChainerStepPanel::resized()
{
    // The owner fills the cells. Until it has done so the list is empty and the boxes keep their
    // bounds.
    for (int i = 0; i < numSteps && i < cells.size(); ++i)
        boxes[(size_t) i].setBounds (cells[i]);
}

void ZelQuin2_ChainerStepPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

void ZelQuin2_ChainerStepPanel::updateColourMode()
{
    for (auto& box : boxes)
    {
        box.setColour (juce::Slider::backgroundColourId, themeColour (13));
        box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff909090));
    }

    repaint();
}

//==============================================================================
ZelQuin2_ChainerPlayPosBar::ZelQuin2_ChainerPlayPosBar (juce::Colour bar, juce::Colour markerCol, juce::Value value)
    : barColour (bar), markerColour (markerCol)
{
    // The marker starts hidden; showPosition makes it visible once there are cells and the strip
    // is on screen.
    addChildComponent (marker);
    marker.setInterceptsMouseClicks (false, false);
    // referTo shares the caller's value source, so changes made elsewhere arrive here through
    // valueChanged.
    position.referTo (value);
    position.addListener (this);
}

ZelQuin2_ChainerPlayPosBar::~ZelQuin2_ChainerPlayPosBar()
{
    position.removeListener (this);
}

int ZelQuin2_ChainerPlayPosBar::markedCell (const juce::var& value)
{
    // The position is read as text and limited: "7" marks cell 7, "20" the last cell 15, and "-3"
    // gives -1 for no mark.
    const int p = juce::jlimit (-1, 15, NumberText::leadingInt (value.toString()));
    return p < 0 ? -1 : juce::jmin (p, 15);
}

void ZelQuin2_ChainerPlayPosBar::showPosition()
{
    // Hidden behind another tab it draws nothing; the next change after it
    // shows again puts the marker back.
    if (! isShownInWindow (*this) || cells.size() < 16)
    {
        marker.setVisible (false);
        return;
    }

    marker.setVisible (true);
    // The path is emptied before the test, so position -1 wipes the previous mark and leaves a
    // visible marker with nothing to draw.
    path.clear();

    if (const int cell = markedCell (position.getValue()); cell >= 0)
        path.addRectangle (cells[cell]);

    marker.setFill (markerColour);
    marker.setPath (path);
}

void ZelQuin2_ChainerPlayPosBar::resized()
{
    const float W = (float) getWidth();
    // 0.0625 is one sixteenth: a strip 320 wide gets cells of 20. Fractions are kept, so rounding
    // does not add up along the strip.
    const float c = juce::jmin (W, W * 0.0625f);
    cells.clearQuick();

    for (int i = 0; i < 16; ++i)
        cells.add ({ (float) i * c, 0.0f, c, (float) getHeight() });

    marker.setArea (getLocalBounds());
}

void ZelQuin2_ChainerPlayPosBar::paint (juce::Graphics& g)
{
    g.fillAll (barColour);
}

//==============================================================================
ZelQuin2_SnapChainerMainPanel::ZelQuin2_SnapChainerMainPanel (juce::Value chainerPosition)
    : playBar (theme->forMode (13, 0), juce::Colour (0xffbbbbbb), chainerPosition)
{
    setName ("Snapshot Chainer");
    addAndMakeVisible (stepRow);
    addAndMakeVisible (playBar);

    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("Power");
    powerButton.setLookAndFeel (&*powerLook);
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Set the snapshot chainer on/off");
    powerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (chainerTextArgb));
    powerButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    powerButton.setColour (juce::TextButton::textColourOffId, themeColour (13).brighter (0.2f));
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (chainerTextArgb));

    for (auto* knob : { &sizeKnob, &incKnob })
    {
        addAndMakeVisible (*knob);
        setUpNumberBox (*knob, *knobLook, themeColour (13), themeColour (530).brighter (0.1f));
    }

    sizeKnob.setName ("Chainer Size");
    incKnob.setName ("Chainer StepInc");
    sizeKnob.setTooltip ("Set the step size of snapshot chainer");
    incKnob.setTooltip ("Set the step increments interval of snapshot chainer");

    const std::pair<juce::Label*, const char*> labels[] = { { &titleLabel, "Snapshot Chainer" },
                                                            { &sizeLabel, "Step Size" },
                                                            { &incLabel, "Step Inc Every" } };
    for (auto& [label, text] : labels)
    {
        addAndMakeVisible (*label);
        label->setText (text, juce::dontSendNotification);
        label->setLookAndFeel (&*labelLook);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::backgroundColourId, themeColour (13));
        label->setColour (juce::Label::textColourId, juce::Colour (chainerTextArgb));
    }
}

ZelQuin2_SnapChainerMainPanel::~ZelQuin2_SnapChainerMainPanel()
{
    // Attachments are removed while the controls they join are still whole.
    knobAttachments.clear();
    powerAttachment.reset();

    // The casts give the list one element type, since the controls belong to different classes.
    for (juce::Component* c : { static_cast<juce::Component*> (&powerButton), static_cast<juce::Component*> (&sizeKnob),
                                static_cast<juce::Component*> (&incKnob), static_cast<juce::Component*> (&titleLabel),
                                static_cast<juce::Component*> (&sizeLabel), static_cast<juce::Component*> (&incLabel) })
        c->setLookAndFeel (nullptr);
}

juce::String ZelQuin2_SnapChainerMainPanel::sizeText (double value)
{
    return ParameterText::toText (ParameterText::Format::stepNumber, value);
}

juce::String ZelQuin2_SnapChainerMainPanel::stepIncText (double value)
{
    return ParameterText::toText (ParameterText::Format::stepIncrement, value);
}

// Binds the row, the button and both knobs to their parameters. The size value is used directly as
// the last enabled box, so 0 leaves one box active and 15 all sixteen.
void ZelQuin2_SnapChainerMainPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    stepRow.attachParameters (state);

    powerAttachment = std::make_unique<PolledButtonAttachment> (
        state, "snapshot_chainer_onoff", powerButton);
    powerButton.setParameterId ("snapshot_chainer_onoff");

    knobAttachments.clear();

    for (auto [knob, id] : { std::pair<FxKnob*, const char*> { &sizeKnob, "snapshot_chainer_size" },
                             std::pair<FxKnob*, const char*> { &incKnob, "snapshot_chainer_stepinc" } })
    {
        auto* parameter = state.getParameter (id);
        // An unknown ID adds a null entry, and the knob stays unbound but still gets its parameter
        // ID.
        knobAttachments.add (parameter != nullptr
                                 ? new PolledSliderParameterAttachment (*parameter, *knob, state.undoManager)
                                 : nullptr);
        knob->setParameterId (id);
    }

    // The row is set once by hand, because the change callback is only installed on the next line
    // and misses the value the attachment has already set.
    stepRow.setEnabledSteps ((int) sizeKnob.getValue());
    sizeKnob.onValueChange = [this] { stepRow.setEnabledSteps ((int) sizeKnob.getValue()); };

    // After the attachments, which install the parameters' own texts.
    sizeKnob.textFromValueFunction = [] (double v) { return sizeText (v); };
    incKnob.textFromValueFunction = [] (double v) { return stepIncText (v); };
}

void ZelQuin2_SnapChainerMainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // A border of one pixel is left on each side. The lower 60 percent holds the boxes and the
    // strip, the rest the top line; 802 by 102 gives B = 60, T = 40 and h0 = 38.
    const int Wi = juce::jmax (0, W - 2), Hi = juce::jmax (0, H - 2);
    const int B = juce::jmin (Hi, (int) (0.6f * (float) Hi));
    const int y1 = 1 + Hi - B;
    const int T = Hi - B;
    const int h0 = T - juce::jmin (T, juce::jmax (1, (int) (0.05f * (float) T)));

    int x = 1, rest = Wi;
    // Hands out the top line from left to right: it returns the current x and moves on by the
    // width, cut to what is left, so no control runs past the right edge. Order matters, as most
    // widths are fractions of the rest.
    auto take = [&] (int width)
    {
        width = juce::jlimit (0, rest, width);
        const int at = x;
        x += width;
        rest -= width;
        return at;
    };

    const int pw = juce::jmin (Wi, (int) (1.5f * (float) h0));
    take (pw);
    powerButton.setBounds (2, 2, juce::jmax (0, pw - 2), juce::jmax (0, h0 - 2));
    take ((int) (0.5f * (float) h0));

    // With 800 inside, the button takes 57 and the gap 19, leaving 724. The title then takes 188
    // but shows only 151, the difference being space before the next label.
    const int tw = juce::jmin (rest, (int) (0.26f * (float) rest));
    const int tx = take (tw);
    titleLabel.setBounds (tx, 1, tw - juce::jmin (tw, (int) (0.2f * (float) tw)), h0);

    const int sw = juce::jmin (rest, (int) (0.23f * (float) rest));
    const int sx = take (sw);
    const int so = juce::jmin (sw, (int) (0.15f * (float) h0));
    sizeLabel.setBounds (sx + so, 1, sw - so, h0);

    const int kw = juce::jmin (rest, (int) (0.7f * (float) sizeLabel.getWidth()));
    const int kx = take (kw);
    sizeKnob.setBounds (kx + juce::jmin (kw, 1), 1, kw - juce::jmin (kw, 1), h0);

    const int iw = juce::jmin (rest, (int) (0.58f * (float) rest));
    const int ix = take (iw);
    const int io = juce::jmin (iw, (int) (0.18f * (float) h0));
    incLabel.setBounds (ix + io, 1, iw - io, h0);

    const int k = juce::jmin (rest, (int) (0.85f * (float) rest));
    const int ikx = take (k);
    incKnob.setBounds (ikx + juce::jmin (k, 1), 1, k - juce::jmin (k, 1), h0);

    // For B = 60 the strip zone g is 9 high, and never under 4 unless B itself is smaller.
    const int g = juce::jmin (B, juce::jmax (4, (int) (0.15f * (float) B)));
    const int cw = (int) (0.062f * (float) Wi);
    const int ch = juce::jmax (2, B - g - 2);
    // Whole-pixel cells leave a remainder, which is split between both sides: 800 wide gives cells
    // of 49, 784 in all, starting at x0 = 8.
    const int x0 = (int) ((float) (Wi - 16 * cw) * 0.5f);

    cells.clearQuick();
    for (int i = 0; i < 16; ++i)
        cells.add ({ x0 + i * cw, 1, cw, ch });

    // The cells must be in place before setBounds, which may call resized at once. It does so only
    // when the size changes, hence the explicit call after it.
    stepRow.cells = cells;
    stepRow.setBounds (1, y1 + g, Wi, B - g);
    stepRow.resized();
    playBar.setBounds (x0, y1 + 1, cells.getLast().getRight() - x0, juce::jmax (0, g - 2));
}

void ZelQuin2_SnapChainerMainPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

void ZelQuin2_SnapChainerMainPanel::updateColourMode()
{
    // The row keeps its own colourMode, so it must be set before the row updates its colours.
    stepRow.colourMode = colourMode;
    stepRow.updateColourMode();
    powerButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    powerButton.setColour (juce::TextButton::textColourOffId, themeColour (13).brighter (0.2f));

    for (auto* knob : { &sizeKnob, &incKnob })
    {
        knob->setColour (juce::Slider::backgroundColourId, themeColour (13));
        knob->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (dimTextArgb));
    }

    for (auto* label : { &titleLabel, &sizeLabel, &incLabel })
    {
        label->setColour (juce::Label::backgroundColourId, themeColour (13));
        label->setColour (juce::Label::textColourId, juce::Colour (dimTextArgb));
    }

    // The strip is a plain component without a colour mode, so its ground is set directly; the
    // marker colour stays as constructed.
    playBar.barColour = themeColour (13);
    playBar.repaint();
    repaint();
}
