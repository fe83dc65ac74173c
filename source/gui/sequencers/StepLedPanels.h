#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/controls/AreaDrawablePath.h"
#include "gui/controls/ShowingTimerGate.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <optional>

// The band above a page's step columns: step numbers 1 to 16, thin frames
// around steps 1, 5, 9 and 13, and one light over the playing step. The light
// follows the current-step value the engine side publishes on the message
// thread, and only while the band is showing.
class StepLedPanelBase : public ZelQuintara2_GuiBase
{
public:
    explicit StepLedPanelBase (juce::Value& currentStepToFollow);
    ~StepLedPanelBase() override;

    // The light a published value asks for: -1 off, steps clamped to 0..15;
    // nothing for a value that is not a number.
    static std::optional<int> lightIndexOf (const juce::var& value);

    // Puts the light over the step's column (none for -1).
    void showStep (int step);

    void resized() override;
    void updateColourMode() override;
    void valueChanged (juce::Value&) override;

    const juce::Path& getLightPath() const noexcept { return ledDrawable.getPath(); }
    juce::Colour getLedColour() const noexcept { return ledColour; }

    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Array<juce::Rectangle<float>> ledRects;

protected:
    juce::Value currentStep;
    juce::Colour ledColour { 0xff202020 };
    juce::Path stepNumberPath;
    juce::DrawablePath stepNumberDrawable;
    AreaDrawablePath ledDrawable;

private:
    void showStepNumbers();

    // Shown again (a page brought back, an editor opened while playing), the
    // light reads the step as it is now: it missed the changes while hidden.
    ShowingTimerGate shownAgain { *this, [this] (bool showing) { if (showing) valueChanged (currentStep); } };
};

// On the Acid page: the page's background shows through.
class AcidSeq_StepLedPanel : public StepLedPanelBase
{
public:
    using StepLedPanelBase::StepLedPanelBase;
};

// On the M5816 page: covers its area with its background colour.
class M5816Seq_StepLedPanel : public StepLedPanelBase
{
public:
    using StepLedPanelBase::StepLedPanelBase;
    void paint (juce::Graphics& g) override { g.fillAll (backgroundColour); }
};

// On the Step16 page: as on the M5816 page.
class Step16Seq_StepLedPanel : public M5816Seq_StepLedPanel
{
public:
    using M5816Seq_StepLedPanel::M5816Seq_StepLedPanel;
};
