#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/sequencers/Buttonx16Panel.h"
#include "gui/sequencers/M5816PitchStrip.h"
#include "gui/sequencers/M5816StepActStrip.h"
#include "gui/sequencers/NumbBox16Panel.h"
#include "gui/sequencers/RowRandomisePanels.h"
#include "gui/sequencers/StepLedPanels.h"
#include "gui/sequencers/StepRowsPage.h"

// The M5816 sequencer's page: the sixteen steps' pitch, octave, velocity,
// gate, step action, slide, skip, on/off, probability and lock rows on one
// set of step columns, the step lights above them and the row randomise
// column at the left edge.
class ZelQuin2_M5816Panel : public StepRowsPage
{
public:
    explicit ZelQuin2_M5816Panel (juce::Value& currentStep);
    ~ZelQuin2_M5816Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Every row one step to the left (0) or right (any other value),
    // modulation slots and step actions included.
    void shiftSteps (int direction);
    void updatePitchNoteNames();
    // Row 0 pitch, 1 octave, 2 velocity, 3 gate, 4 step action, 5 slide,
    // 6 skip, 7 on/off, 8 probability, 9 all unlocked rows; mode 0
    // randomise, other modes initialise. One undo step restores the row.
    void requestRandomise (int row, int mode);

    void resized() override;

    struct Layout
    {
        juce::Rectangle<int> randomise, stepLights, pitch, octave, velocity, gate, stepAction, slide, skip, trigger,
            probability, lock;
        juce::Array<juce::Rectangle<int>> columns;
    };
    static Layout computeLayout (int width, int height);

    M5816Seq_Pitchx16Panel pitchRow;
    NumbBox16Panel octaveRow { "Oct", "Set the step octave value in +/- 2 octave range" };
    Buttonx16Panel skipRow { 2, "Skip", "Set the step skip on/off" };
    NumbBox16Panel veloRow { "Velo", "Set the step velocity value" };
    NumbBox16Panel gateRow { "Gate", "Set the step gate factor 0~100%" };
    M5816Seq_StepAct16Panel stepActionRow;
    Buttonx16Panel slideRow { 2, "Slide", "Set the step slur/tie on/off" };
    Buttonx16Panel triggerRow { 2, "OnOff", "Set the step on/off" };
    Buttonx16Panel lockRow { 2, "Lock", "If lock is active, this step will ignore randomize action" };
    M5816Seq_StepLedPanel stepLights;
    M5816Seq_RndPanel randomisePanel;

    Layout layout;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_M5816Panel)
};
