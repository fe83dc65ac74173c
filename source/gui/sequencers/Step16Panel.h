#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/sequencers/Buttonx16Panel.h"
#include "gui/sequencers/NumbBox16Panel.h"
#include "gui/sequencers/Step16PitchRow.h"
#include "gui/sequencers/Step16RndPanel.h"
#include "gui/sequencers/Step16StepActRow.h"
#include "gui/sequencers/StepLedPanels.h"
#include "gui/sequencers/StepRowsPage.h"

// The Step16 sequencer's page: the step lights, then per step a pitch bar,
// octave, velocity and gate boxes, the step action, probability and lock,
// all on one set of step columns; the randomise strip sits at the left.
class ZelQuin2_Step16Panel : public StepRowsPage
{
public:
    explicit ZelQuin2_Step16Panel (juce::Value& currentStep);
    ~ZelQuin2_Step16Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // 0 one step to the left, 1 to the right: every row, locks included.
    void shiftSteps (int direction);
    // Row 0 pitch, 1 octave, 2 velocity, 3 gate, 4 step action,
    // 5 probability, 6 all unlocked rows; mode 0 randomise, 1 initialise.
    // One undo step; nothing outside an editor.
    void requestRandomise (int row, int mode);
    void updatePitchNoteNames();

    void resized() override;

    struct Layout
    {
        juce::Rectangle<int> randomise, stepLights, pitch, octave, velocity, gate, stepAction, probability, lock;
        juce::Array<juce::Rectangle<int>> columns;
    };
    static Layout computeLayout (int width, int height);

    Step16Seq_Pitchx16Panel pitchRow;
    NumbBox16Panel octRow { "Oct", "Set the step octave value in +/- 2 octave range" };
    NumbBox16Panel veloRow { "Velo", "Set the step velocity value" };
    NumbBox16Panel gateRow { "Gate", "Set the step gate factor 0~100%" };
    Step16Seq_StepAct16Panel stepActRow;
    Buttonx16Panel lockRow { 3, "Lock", "If lock is active, this step will ignore randomize action" };
    Step16Seq_StepLedPanel stepLights;
    Step16Seq_RndPanel randomisePanel;

    Layout layout;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_Step16Panel)
};
