#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/sequencers/StepActionControls.h"
#include "gui/sequencers/StepColumns.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>
#include <memory>

// One step's cell in the M5816 step-action row: the step count as text over
// its sub-steps drawn as small bars. A click with any button opens the
// step-action editor window in a call-out box at the cell. Its controls are
// hidden models bound to the step's parameters; any change redraws the cell
// 100 ms after the last one.
class M5816Seq_StepActUnit : public ZelQuintara2_GuiBase
{
public:
    class StepActPopupWndw;

    explicit M5816Seq_StepActUnit (int stepIndex);
    ~M5816Seq_StepActUnit() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int step);

    // Geometry of the picture from the cell's size, then a new image and picture.
    void layoutPicture();
    // The image of the sub-step bars at the display scale.
    void renderSubSteps();
    // Image, text and, while pressed, the highlight.
    void rebuildPicture();

    void timerCallback (int timerId) override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void updateColourMode() override;

    // The editor window's size for the cell as it is shown (its bounds in the
    // coordinates the window opens in).
    static juce::Rectangle<int> windowSizeFor (juce::Rectangle<int> shownCell);

    // "Count " followed by the selected item's name.
    juce::String countText() const { return "Count " + StepActionRuns::itemName (controls.itemId()); }
    // The drawing colour of the bars for the colour mode.
    juce::Colour barColour() const;
    bool isPressed() const noexcept { return pressed; }
    bool hasHighlight() const noexcept { return highlight.getParentComponent() != nullptr; }

    const int stepIndex;
    StepActionControls controls;

    // Geometry of the last layout, in the cell's coordinates (blocks at the display scale).
    juce::Path outlinePath, textPath;
    juce::Rectangle<float> textArea, blockArea;
    juce::Array<juce::Rectangle<double>> blockRects;
    float displayScale = 1.0f;
    juce::Rectangle<int> windowSize;
    juce::Image image;

private:
    // The layout at a density (device pixels per unit), then the picture.
    void layoutPictureAt (float scale);

    juce::DrawableComposite picture;
    juce::DrawableImage pictureImage;
    juce::DrawablePath textDrawable, highlight;
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_StepActUnit)
};

// The M5816 page's step-action row: sixteen cells in the page's step columns.
class M5816Seq_StepAct16Panel : public ZelQuintara2_GuiBase
{
public:
    M5816Seq_StepAct16Panel();
    ~M5816Seq_StepAct16Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Every step action one step left (0) or right (any other value).
    void shiftSteps (int direction);

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    juce::Array<juce::Rectangle<int>> columnRects;
    std::array<std::unique_ptr<M5816Seq_StepActUnit>, StepColumns::numSteps> cells;

private:
    std::array<StepActionControls::Record, StepColumns::numSteps> shiftBuffer;
    juce::CriticalSection stripLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_StepAct16Panel)
};
