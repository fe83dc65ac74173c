#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/sequencers/AcidButtonModStrip.h"
#include "gui/sequencers/AcidPitchOctStrip.h"
#include "gui/sequencers/Buttonx16Panel.h"
#include "gui/sequencers/RowRandomisePanels.h"
#include "gui/sequencers/StepLedPanels.h"
#include "gui/sequencers/StepRowsPage.h"

// The Acid sequencer's page: the sixteen steps' pitch and octave, accent,
// slide, on/off, probability and lock rows, the modulation slots of octave,
// accent, slide and trigger, and the step lights, all on one set of step
// columns. The row randomise column sits at the left edge.
class ZelQuin2_AcidPanel : public StepRowsPage
{
public:
    explicit ZelQuin2_AcidPanel (juce::Value& currentStep);
    ~ZelQuin2_AcidPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // 0 one step to the left, 1 to the right; the modulation slots stay.
    void shiftSteps (int direction);
    void updatePitchNoteNames();
    // Row 0 pitch, 1 octave, 2 accent, 3 slide, 4 trigger, 5 probability,
    // 6 all; mode 0 randomise, 1 initialise. One undo step restores the row.
    void requestRandomise (int row, int mode);

    void resized() override;

    // The page's layout: the children's rectangles and the step columns
    // relative to the strips' common left edge.
    struct Layout
    {
        juce::Rectangle<int> randomise, stepLights, pitchOctave, accent, slide, trigger, modulation, lock, probability;
        juce::Array<juce::Rectangle<int>> columns;
    };
    static Layout computeLayout (int width, int height);

    AcidSeq_StepLedPanel stepLights;
    AcidSeq_PitchOctx16Panel pitchOctave;
    Buttonx16Panel accentRow { 0, "Acc", "Set the step accent on/off" };
    Buttonx16Panel slideRow { 0, "Slide", "Set the step slide on/off" };
    Buttonx16Panel triggerRow { 0, "OnOff", "Set the step trigger on/off" };
    AcidSeq_ButtonModx16Panel modulationStrip;
    Buttonx16Panel lockRow { 0, "Lock", "If lock, this step will ignore randomize action" };
    AcidSeq_RndPanel randomisePanel;

    Layout layout;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_AcidPanel)
};
