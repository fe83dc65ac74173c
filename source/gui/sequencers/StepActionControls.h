#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/PolledAttachments.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/sequencers/StepActionRuns.h"

#include <array>
#include <memory>

// The controls of one M5816 step action: the step-count box ("/4" to "x4")
// and the toggles of the four sub-steps and the three joins, bound to the
// step's eight parameters. The step-action cell keeps them hidden as its
// model; the step-action editor window shows them.
struct StepActionControls
{
    StepActionControls();
    ~StepActionControls();

    // Binds the controls to step s (0 to 15): "m5816_scount" s + 1, its
    // "_subonoff" 1 to 4 and "_subconnect" 1 to 3.
    void attach (juce::AudioProcessorValueTreeState& state, int step);
    void detach();
    bool isAttached() const noexcept { return countAttachment != nullptr; }

    // The selected item, 1 to 7 (1 when none is selected).
    int itemId() const { return StepActionRuns::clampItem (stepCount.getSelectedId()); }
    int subStepCount() const { return StepActionRuns::subStepCount (itemId()); }
    std::array<bool, StepActionRuns::maxSubSteps> onFlags() const;
    std::array<bool, StepActionRuns::numJoins> joinFlags() const;
    StepActionRuns::Runs runs() const { return StepActionRuns::group (subStepCount(), onFlags(), joinFlags()); }

    // Everything the step shift moves.
    struct Record
    {
        int itemId = 4;
        std::array<bool, StepActionRuns::maxSubSteps> on {};
        std::array<bool, StepActionRuns::numJoins> joins {};
    };
    Record record() const { return { itemId(), onFlags(), joinFlags() }; }
    // The item asynchronously, the toggles at once; the attachments carry them on.
    void write (const Record& r);

    ZelComboBox stepCount;
    std::array<juce::TextButton, StepActionRuns::maxSubSteps> onButtons;
    std::array<juce::TextButton, StepActionRuns::numJoins> joinButtons;

private:
    std::unique_ptr<PolledComboBoxAttachment> countAttachment;
    juce::OwnedArray<PolledButtonAttachment> buttonAttachments;

    JUCE_DECLARE_NON_COPYABLE (StepActionControls)
};

namespace StepActionRuns
{
    // Draws the runs over the blocks (block rectangles in drawing
    // coordinates): outlines first, with the line width, then the filled bars.
    void paint (juce::Graphics& g, const Runs& runs, const juce::Array<juce::Rectangle<float>>& blocks,
                juce::Colour colour, float lineWidth);
} // namespace StepActionRuns
