#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/BareSlider.h"
#include "gui/controls/LinearSliderLookAndFeels.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/theme/FlatMacroButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>
#include <memory>
#include <vector>

// One row of the Note Echo step block: eight controls, one per echo step,
// placed at the columns the unit gives, enabled up to the active step count.
class NoteEchoStepRow : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numSteps = 8;

    void setColumns (const juce::Array<juce::Rectangle<int>>& newColumns) { columns = newColumns; }
    // Controls 1..n enabled, the rest disabled.
    void setActiveStepCount (int n);
    // Each control to parameterId + its step number.
    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    // The steps the tree holds under parameterId + step number.
    void restoreSteps (const juce::ValueTree& tree, const juce::String& parameterId);

    void paint (juce::Graphics&) override;
    void resized() override;

    // The first control whose bounds contain the point, or none.
    int stepAt (juce::Point<int> point) const;

    juce::Array<juce::Rectangle<int>> columns;

protected:
    NoteEchoStepRow() = default;

    // The derived row's controls, once they exist: named "1".."8" and shown.
    void addControls (std::array<juce::Component*, numSteps> rowControls);
    // Before the derived row's controls go: their attachments and looks.
    void releaseControls();

    virtual void setStepValue (int step, float value) = 0;

    std::array<juce::Component*, numSteps> controls {};
    juce::OwnedArray<PolledSliderAttachment> sliderAttachments;
    juce::OwnedArray<PolledButtonAttachment> buttonAttachments;
};

// The velocity bars, drawn across with the pointer: each drag event gives the
// bar under the pointer's column the pointer's height.
class NoteEcho_MsliderPanel : public NoteEchoStepRow
{
public:
    NoteEcho_MsliderPanel();
    ~NoteEcho_MsliderPanel() override;

    void resized() override;
    void updateColourMode() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // Forgets the bar receiving the pointer (after the unit was minimised or expanded).
    void releaseMouseTarget();

    juce::SharedResourcePointer<ZelCLAF_MSlider> look;
    std::array<BareSlider, numSteps> bars;
    int dragMinX = 0, dragMaxX = 0;

private:
    void setStepValue (int step, float value) override;
    void endTargetGesture (const juce::MouseEvent&);
    void startGestureOn (int step, const juce::MouseEvent&);

    juce::Slider* mouseTarget = nullptr;
    juce::CriticalSection mouseTargetLock;
};

// The step on/off buttons, painted across with the pointer: a press toggles a
// step, a drag then sets every further step whose column it crosses, at any
// height, to that state. Disabled steps toggle too.
class NoteEcho_Buttonx16 : public NoteEchoStepRow
{
public:
    NoteEcho_Buttonx16();
    ~NoteEcho_Buttonx16() override;

    void updateColourMode() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    juce::SharedResourcePointer<ZelCLAF_NoteEchoOnOffButton> look;
    std::array<juce::TextButton, numSteps> buttons;
    bool paintState = false;

private:
    void setStepValue (int step, float value) override;
    void hoverOn (juce::TextButton* button);

    juce::TextButton* mouseTarget = nullptr;
};

// The per-step delay shift knobs.
class NoteEcho_StepShiftPanel : public NoteEchoStepRow
{
public:
    NoteEcho_StepShiftPanel();
    ~NoteEcho_StepShiftPanel() override;

    void updateColourMode() override;

    juce::SharedResourcePointer<ZelCLAF_NoteEchoNumbBox> look;
    std::array<BareSlider, numSteps> knobs;

private:
    void setStepValue (int step, float value) override;
};

// The upper block of the Note Echo unit: velocity, on/off and shift rows.
class NoteEcho_StepCtrlPanel : public ZelQuintara2_GuiBase
{
public:
    NoteEcho_StepCtrlPanel();

    void setColumns (const juce::Array<juce::Rectangle<int>>& columns);
    void setActiveStepCount (int n);
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void restoreSteps (const juce::ValueTree& tree);
    // Velocities 1, all steps on, shifts 0.
    void resetSteps();

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    juce::Rectangle<double> background;
    NoteEcho_MsliderPanel velocityRow;
    NoteEcho_Buttonx16 onOffRow;
    NoteEcho_StepShiftPanel shiftRow;

private:
    NoteEchoStepRow* rows[3] = { &velocityRow, &onOffRow, &shiftRow };
};
