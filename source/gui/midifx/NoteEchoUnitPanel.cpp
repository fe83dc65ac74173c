/*
 * Builds the Note Echo rack unit: the step block on top and, below it, a Sync button and four
 * labelled knob columns. A table supplies each knob's parameter, name, tooltip and text by index.
 * The repeat knob decides how many steps are enabled, and Sync decides which of two overlapping
 * delay knobs is visible. Resetting and restoring set the controls with synchronous notification,
 * so these dependent displays follow just as they do for a user's change.
 */
#include "gui/midifx/NoteEchoUnitPanel.h"

#include "gui/midifx/HarmonizerVoiceStrip.h"
#include "gui/midifx/NoteEchoTexts.h"
#include "gui/midifx/UnitColours.h"
#include "gui/midifx/UnitStateReading.h"
#include "gui/midifx/UnitNumberBoxes.h"
#include "midifx/MidiFxNoteEchoData.h"

using UnitColours::darken;
using UnitColours::lighten;

namespace
{
// With the knobs' names, tooltips and texts, in the order of `knobs`.
struct KnobSpec
{
    const char* parameterId;
    const char* name;
    const char* tooltip;
    juce::String (*text) (double);
};

// Positions matter beyond the match with `knobs`: restoreState() takes entries 0 and 1 as the two
// delay knobs, and layoutBody() expects the knobs with a column of their own from index 2 on.
const KnobSpec knobSpecs[] = {
    { "fx_necho_delay_stime", "Delay", "BPM synced delay time", NoteEchoTexts::syncedDelayText },
    { "fx_necho_delay_ftime", "Delay_ftime", "Sets the delay time", NoteEchoTexts::freeDelayText },
    { "fx_necho_offset", "Offset", "Sets the delay time offset", NoteEchoTexts::offsetText },
    { "fx_necho_repeat", "Repeat", "Sets the number of repeats.", NoteEchoTexts::repeatText },
    { "fx_necho_pitch", "Pitch", "Sets the pitch shift value of the delayed notes", HarmCtrlUnit2::pitchShiftText },
};

const char* const syncId = "fx_necho_delay_sync";

// Cuts toward zero: 12.9 gives 12 and -1.5 gives -1.
int trunc (float v)
{
    return (int) v;
}
} // namespace

ZelMidiFX_NoteEcho::ZelMidiFX_NoteEcho (MidiFxNoteEchoData& model) : echoData (model)
{
    // Only a reference and a pointer are kept, so the model must outlive the panel.
    dataModel = &echoData;
    unitType = 6;
    presetExtension = ".midifxnecho";
    titleLabel.setText ("Note Echo", juce::dontSendNotification);
    widthFactor = 2.0;

    addAndMakeVisible (stepControls);

    for (auto* label : labels)
    {
        addAndMakeVisible (*label);
        label->setLookAndFeel (&*titleLook);
        label->setJustificationType (juce::Justification::centred);
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = *knobs[i];
        addAndMakeVisible (knob);
        knob.setLookAndFeel (&*knobLook);
        knob.setName (knobSpecs[i].name);
        setUpUnitNumberBox (knob);
        knob.setTooltip (knobSpecs[i].tooltip);
    }

    addAndMakeVisible (syncButton);
    syncButton.setButtonText ("Sync");
    syncButton.setLookAndFeel (&*syncLook);
    syncButton.setClickingTogglesState (true);
    syncButton.setTooltip ("Delay Time Sync: Sync to host bpm");
    applyControlColours();

    // The knob counts from 0 while its text counts from 1: a value of 3 reads as 4 and enables
    // four steps.
    repeatKnob.onValueChange = [this] { stepControls.setActiveStepCount ((int) repeatKnob.getValue() + 1); };
    syncButton.onClick = [this] { showDelayKnobForSync(); };
    // Assigning onClick does not run it, so the first choice of delay knob is made directly.
    showDelayKnobForSync();
}

ZelMidiFX_NoteEcho::~ZelMidiFX_NoteEcho()
{
    sliderAttachments.clear();
    syncAttachment.reset();

    // The looks are shared objects held through pointers, so each control lets go of its look
    // before either of them is destroyed.
    for (auto* knob : knobs)
        knob->setLookAndFeel (nullptr);
    for (auto* label : labels)
        label->setLookAndFeel (nullptr);
    syncButton.setLookAndFeel (nullptr);
}

void ZelMidiFX_NoteEcho::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_necho_onoff");
    stepControls.attachParameters (state);

    sliderAttachments.clear();
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const juce::String id (knobSpecs[i].parameterId);
        // A knob without a parameter stays unattached but still receives its text function below.
        if (state.getParameter (id) == nullptr)
            continue;

        sliderAttachments.add (new PolledSliderAttachment (state, id, *knobs[i]));
        knobs[i]->setParameterId (id);
    }

    // Without this reset, the new attachment would be built while the old one was still bound to
    // the button, because the assignment releases the old one last.
    syncAttachment.reset();
    syncAttachment = std::make_unique<PolledButtonAttachment> (state, syncId, syncButton);
    syncButton.setParameterId (syncId);

    // After the attachments, which install texts of their own.
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i]->textFromValueFunction = knobSpecs[i].text;
        knobs[i]->updateText();
    }

    // The callbacks run only when a control changes. These calls bring the enabled steps, the
    // power state and the visible delay knob up to date even if attaching changed nothing.
    stepControls.setActiveStepCount ((int) repeatKnob.getValue() + 1);
    showPowerState (isPowerOn());
    showDelayKnobForSync();
}

void ZelMidiFX_NoteEcho::showDelayKnobForSync()
{
    // Both knobs have the same bounds, so exactly one may show. The hidden one keeps its value and
    // its attachment.
    const bool synced = syncButton.getToggleState();
    syncedDelayKnob.setVisible (synced);
    freeDelayKnob.setVisible (! synced);
}

//==============================================================================
void ZelMidiFX_NoteEcho::resetToDefaults()
{
    resetTitleState();
    stepControls.resetSteps();
    syncedDelayKnob.setValue (0.0, juce::sendNotificationSync);
    // 30 ms, not the parameter's default.
    freeDelayKnob.setValue (0.0, juce::sendNotificationSync);
    // A change of state also sends a click, which runs showDelayKnobForSync(). If Sync was already
    // on, no click is sent and the right knob is showing anyway.
    syncButton.setToggleState (true, juce::sendNotificationSync);
    offsetKnob.setValue (0.0, juce::sendNotificationSync);
    repeatKnob.setValue (3.0, juce::sendNotificationSync);
    pitchKnob.setValue (0.0, juce::sendNotificationSync);
}

void ZelMidiFX_NoteEcho::minimiseToggled()
{
    stepControls.velocityRow.releaseMouseTarget();
}

void ZelMidiFX_NoteEcho::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);

    float v = 0.0f;
    auto restoreKnob = [&] (FxKnob& knob, const char* id)
    {
        if (UnitStateReading::readNumber (tree, id, v))
            knob.setValue (v, juce::sendNotificationSync);
    };

    restoreKnob (syncedDelayKnob, knobSpecs[0].parameterId);
    restoreKnob (freeDelayKnob, knobSpecs[1].parameterId);
    // Anything above 0.5 means on. Like the knobs, the button keeps its present state when the
    // tree gives no value for it.
    if (UnitStateReading::readNumber (tree, syncId, v))
        syncButton.setToggleState (v > 0.5f, juce::sendNotificationSync);
    for (size_t i = 2; i < knobs.size(); ++i)
        restoreKnob (*knobs[i], knobSpecs[i].parameterId);

    stepControls.restoreSteps (tree);
}

void ZelMidiFX_NoteEcho::showPowerState (bool on)
{
    for (auto* knob : knobs)
        knob->setEnabled (on);
    // Disabling the block also disables its children in effect, but leaves their own flags alone,
    // so the active step count still holds when the power returns. Sync is not disabled here.
    stepControls.setEnabled (on);
}

//==============================================================================
void ZelMidiFX_NoteEcho::layoutBody()
{
    const float H = (float) getHeight();
    unitArea = { 0.0, 0.0, (double) getWidth(), (double) H };
    framePath.clear();

    // A minimised unit is left with an empty frame, and its controls keep their last bounds.
    if (isMinimised())
        return;

    // All four margins scale with the unit's height, the horizontal ones included.
    const double x1 = bodyArea.getX() + 0.045f * H, y1 = bodyArea.getY() + 0.04f * H;
    const double w1 = juce::jmax (0.0f, (float) bodyArea.getWidth() - 0.09f * H);
    const double h1 = juce::jmax (0.0f, (float) bodyArea.getHeight() - 0.08f * H);
    const double topH = juce::jmin (h1, 0.62 * h1);

    // The step columns, one pixel apart, centred in the block.
    const int blockW = juce::roundToInt (w1), blockY = juce::roundToInt (y1), blockH = juce::roundToInt (topH);
    // For a block 400 wide, cw is 48 and x0 is (400 - 4 - 384 - 7) * 0.5, cut to 2. The columns
    // then run from 2 to 393 in rows that are 396 wide.
    const int cw = trunc ((float) blockW * 0.1215f);
    // Centred in the rows, which lie 2 pixels inside the block, so that the
    // last step is not cut off at the rows' right edge.
    const int x0 = trunc ((float) (blockW - 4 - 8 * cw - 7) * 0.5f);
    juce::Array<juce::Rectangle<int>> columns;
    juce::Rectangle<int> column;
    if (cw > 0 && blockH > 0)
        columns.add (column = { x0, blockY, cw, blockH });
    // Each column starts one pixel after the previous one ends: with x0 = 2 and cw = 48 they begin
    // at 2, 51, 100 and so on.
    for (int i = 1; i < 8; ++i)
        columns.add (column = column.withX (column.getRight() + 1));

    // This has to precede setBounds(), whose resize lays out the rows from these columns.
    stepControls.setColumns (columns);
    stepControls.setBounds (juce::roundToInt (x1), blockY, blockW, blockH);

    // The knob block under it, outlined.
    const double L = h1 - topH;
    knobArea = { x1, y1 + topH, w1, L };
    // The frame starts 8 percent down and the contents 11 percent, which keeps the contents below
    // its top edge.
    knobArea.removeFromTop (juce::jmin (L, 0.08 * L));
    framePath.addRoundedRectangle (knobArea.toFloat(), 2.0f);

    const int ix = juce::roundToInt (x1 + 0.035 * w1);
    const int iy = juce::roundToInt (y1 + topH + 0.11 * L);
    const int iw = juce::roundToInt (juce::jmax (0.0, w1 - 2.0 * (0.035 * w1)));
    const int ih = juce::roundToInt (juce::jmax (0.0, L - 2.0 * (0.11 * L)));

    const int t = juce::jmin (ih, trunc (0.1f * (float) ih));
    const int yR = iy + t, rh = ih - t;

    // Room for Sync at the left, then four columns.
    const int sw = juce::jmin (iw, trunc (0.2f * (float) rh));
    const int rw = iw - sw;
    // With rw = 310, colW is 55, gap 20 and margin (310 - 60 - 220) * 0.5 = 15. The columns start
    // 15, 90, 165 and 240 pixels in and leave 15 at the right.
    const int colW = trunc (0.18f * (float) rw);
    const int gap = (int) (colW * 0.37);
    const int margin = trunc ((float) (rw - 3 * gap - 4 * colW) * 0.5f);
    const int colX = ix + sw + margin;

    // Labels take the upper part and knobs the lower. With rh = 110, kh is 69, so labels are 41
    // high; kc is 15, so knobs are 54 high and start 56 below yR.
    const int kh = juce::jmin (rh, trunc (0.63f * (float) rh));
    const int labelH = rh - kh;
    const int kc = juce::jmin (kh, trunc (0.23f * (float) kh));
    const int knobY = yR + labelH + kc, knobH = kh - kc;

    // From the second column on, the knob index is one ahead of the label index, because two knobs
    // share column 0: column 1 holds knobs[2], the offset knob.
    for (int i = 0; i < 4; ++i)
    {
        const int x = colX + i * (colW + gap);
        labels[(size_t) i]->setBounds (x, yR, colW, labelH);
        // Both delay knobs share the first column.
        for (auto* knob : i == 0 ? juce::Array<FxKnob*> { &syncedDelayKnob, &freeDelayKnob }
                                 : juce::Array<FxKnob*> { knobs[(size_t) i + 1] })
            knob->setBounds (x, knobY, colW, knobH);
    }

    // The button is a square as high as the knobs. Its left edge lies 1.2 sides before the first
    // column, so a side of 50 leaves a gap of 10.
    const int s = juce::jmax (knobH, 0);
    syncButton.setBounds (colX - trunc (1.2f * (float) s), knobY, s, knobH);
}

void ZelMidiFX_NoteEcho::applyControlColours()
{
    const auto light = themeColour (530);
    const bool dark = colourMode == 5 || colourMode == 8 || colourMode == 9 || colourMode == 10;
    const auto bright = juce::Colour (0xffcccccc);

    for (auto* label : labels)
    {
        label->setColour (juce::Label::backgroundColourId, themeColour (542));
        label->setColour (juce::Label::textColourId, dark ? bright : lighten (light, 0.43478262f));
    }

    for (auto* knob : knobs)
    {
        knob->setColour (juce::Slider::backgroundColourId, themeColour (590));
        knob->setColour (juce::Slider::textBoxTextColourId, darken (light, 0.625f));
        knob->setColour (juce::Slider::textBoxOutlineColourId, dark ? bright : lighten (light, 0.33333334f));
    }

    const auto syncText = themeColour (13);
    syncButton.setColour (juce::TextButton::buttonColourId, themeColour (542));
    syncButton.setColour (juce::TextButton::textColourOffId, darken (syncText, 0.4f));
    syncButton.setColour (juce::TextButton::textColourOnId, lighten (syncText, 0.22222222f));
}

void ZelMidiFX_NoteEcho::updateColourMode()
{
    applyControlColours();
    // The step block has its own copy of the mode, which it reads and passes on to its rows, so it
    // must be set before the update.
    stepControls.colourMode = colourMode;
    stepControls.updateColourMode();
    finishColourUpdate();
}
