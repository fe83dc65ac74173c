#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/MappableControls.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/sequencers/StepColumns.h"
#include "gui/theme/StepButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// Sixteen step toggles (accent, slide, on/off, skip, lock) bound to a
// prefix's family. The row takes the mouse for its buttons: a press flips
// the button under it and a sideways drag paints that new state into every
// button it crosses, at any height. A "Lock" row keeps its page's step locks
// equal to its toggles.
class Buttonx16Panel : public ZelQuintara2_GuiBase,
                       public juce::SettableTooltipClient
{
public:
    Buttonx16Panel (int kind, const juce::String& rowText, const juce::String& tooltip);
    ~Buttonx16Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& idPrefix);
    void shiftSteps (int direction);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // The first button whose bounds hold the point, or none.
    MappableButton* buttonAt (juce::Point<int> point);

    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Array<juce::Rectangle<int>> buttonRects;
    const int kind;
    const juce::String rowText;
    std::array<MappableButton, StepColumns::numSteps> buttons;
    MappableButton* currentButton = nullptr;
    bool paintState = false;
    int rowCentre = 0;

private:
    bool isLockRow() const { return rowText == "Lock"; }
    void copyLock (int step);
    void setHover (MappableButton* button, bool over);

    juce::SharedResourcePointer<ZelCLAF_StepButton> look;
    juce::OwnedArray<PolledButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Buttonx16Panel)
};
