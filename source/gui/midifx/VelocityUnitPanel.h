#pragma once

#include "gui/controls/ModulatableNumbBox.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/midifx/MidiFxPanelBase.h"
#include "gui/midifx/VeloShapePanel.h"

#include <array>

class MidiFxVeloData;

// The rack unit of the Velocity effect (type 4): the drawn transfer curve,
// the random spread "Rnd" and the velocity window (Hi, Lo) outside which
// velocities pass unchanged. The curve editor's sampled table comes here and
// goes on to the effect's model 10 ms after the last one arrived.
class ZelMidiFX_Velo : public ZelMidiFxPanelBase,
                       public CurveTableReceiver
{
public:
    static constexpr int handOverTimer = 0;

    ZelMidiFX_Velo (juce::ValueTree curveTree, juce::UndoManager* undoManager, MidiFxVeloData& model);
    ~ZelMidiFX_Velo() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void resetToDefaults() override;
    void appendStateTo (juce::ValueTree& parent) override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    void updateColourMode() override;
    void timerCallback (int timerId) override;

    void setCurveTable (const juce::Array<float>& table) override;

    // 0%, 100%: the random level in whole percent.
    static juce::String randomText (double value);
    // 127, 63, 0: a window limit as a velocity.
    static juce::String rangeText (double value);
    // Whether a stored curve can be drawn: at least its two ends, every
    // point with finite factors.
    static bool isUsableCurve (const juce::ValueTree& curve);

    juce::SharedResourcePointer<ZelCLAF_MinMaxNumbBoxSlider> boxLook;
    VeloShapePanel shapePanel;
    juce::Label rndLabel { {}, "Rnd" }, rangeLabel { {}, "Target Velo Range:" };
    ZelModulatableNumbBox rndBox { "----", 2 };
    std::array<ZelModulatableNumbBox, 2> rangeBoxes { ZelModulatableNumbBox { "----", 2 },
                                                      ZelModulatableNumbBox { "----", 2 } };
    std::array<juce::Label, 2> rangeLabels { juce::Label ({}, "Hi"), juce::Label ({}, "Lo") };
    juce::Array<float> pendingTable;

protected:
    void layoutBody() override;

private:
    juce::Array<juce::Label*> labels();
    juce::Array<ZelModulatableNumbBox*> boxes();

    juce::UndoManager* undoManager;
    MidiFxVeloData& veloData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_Velo)
};
