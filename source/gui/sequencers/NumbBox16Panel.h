#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/ModulatableNumbBox.h"
#include "gui/sequencers/StepColumns.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>
#include <memory>

// Sixteen number boxes (step octave, velocity or gate), each with one
// modulation slot. Dragging one box with Shift held moves every other
// unlocked box of the row by the same amount, once the drag pauses 100 ms.
class NumbBox16Panel : public ZelQuintara2_GuiBase
{
public:
    NumbBox16Panel (const juce::String& rowName, const juce::String& tooltip);
    ~NumbBox16Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& idPrefix, double defaultValue);
    void shiftSteps (int direction);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;
    void timerCallback (int timerId) override;

    // A box's value and the source and depth of each slot it has.
    struct StepRecord
    {
        double value = 0.0, source1 = 0.0, depth1 = 0.0, source2 = 0.0, depth2 = 0.0;
    };

    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Array<juce::Rectangle<int>> boxRects;
    const juce::String rowName;
    std::array<std::unique_ptr<ZelModulatableNumbBox>, StepColumns::numSteps> boxes;
    double defaultValue = 0.0;
    int draggedBox = 0;
    double lastValue = 0.0;
    juce::Array<double> pendingChanges;
    double rangeMinimum = 0.0, rangeMaximum = 1.0;

private:
    void dragStarted (int index);
    void shiftDragChanged (int index);
    void applyPendingChanges();

    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumbBox16Panel)
};
