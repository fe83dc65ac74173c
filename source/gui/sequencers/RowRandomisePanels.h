#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/MappableControls.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/sequencers/RandomiseButton.h"
#include "gui/theme/ArrowWindowButtonLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <memory>
#include <vector>

// The narrow column at the left edge of a sequencer page: per parameter row
// an "R" button that randomises the row (left press) or initialises it (from
// its right-click menu) and a lock that keeps the row out of the all-rows
// action and hides the row's button; at the top the all-rows button and two
// arrows that shift the whole pattern one step. The column changes no step
// value itself: it asks its page, found among its parents when it acts.
class ZelQuintara2AudioProcessor;

class RowRandomisePanel : public ZelQuintara2_GuiBase
{
public:
    // A row's MIDI-learn ID and the row-lock parameter that guards it.
    struct Row
    {
        const char* learnId;
        const char* lockId;
    };

    // A row button: the pages' one "R" button with the row it stands for.
    class ZelRndRstButton : public SeqRandomiseButton
    {
    public:
        int rowIndex = 0;
    };

    ~RowRandomisePanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    // Asks the page above `from` for the row action; nothing without a page.
    virtual void requestRandomise (juce::Component& from, int row, int mode) = 0;
    // Asks the page above the panel for a one-step shift; nothing without a page.
    virtual void shiftSteps (int direction) = 0;

    // Last in the list: the all-rows button.
    std::vector<std::unique_ptr<ZelRndRstButton>> rowButtons;
    std::vector<std::unique_ptr<juce::TextButton>> lockButtons;
    MappableButton shiftLeft, shiftRight;
    juce::Label allLabel;

    // Rebuilt by every layout.
    juce::Array<juce::Rectangle<int>> rowRects, lockRects, arrowRects;
    juce::Rectangle<int> allLabelRect;

protected:
    RowRandomisePanel (std::vector<Row> rows, int accentThemeEntry);

    // The tops and heights of the rows' buttons, from the row height b.
    virtual void layoutRows (int height, int b) = 0;
    // The arrows' height, from the row height b.
    virtual int arrowHeight (int b) const = 0;

    const std::vector<Row> rows;

private:
    juce::SharedResourcePointer<ZelCLAF_RcButton2> rowLook;
    juce::SharedResourcePointer<ZelCLAF_FxArrowButton> arrowLook;
    juce::SharedResourcePointer<ZelCLAF_SeqPitchLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_HoriLockButton> lockLook;
    juce::OwnedArray<PolledButtonAttachment> lockAttachments;
    const int accentEntry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RowRandomisePanel)
};

// The Acid page's column: pitch, octave, accent, slide, trigger and probability.
class AcidSeq_RndPanel : public RowRandomisePanel
{
public:
    using ZelRndRstButton = RowRandomisePanel::ZelRndRstButton;

    AcidSeq_RndPanel();

    void requestRandomise (juce::Component& from, int row, int mode) override;
    void shiftSteps (int direction) override;

protected:
    void layoutRows (int height, int b) override;
    int arrowHeight (int b) const override { return b; }
};

// The M5816 page's column: pitch, octave, velocity, gate, step action,
// slide, skip, trigger and probability.
class M5816Seq_RndPanel : public RowRandomisePanel
{
public:
    using ZelRndRstButton = RowRandomisePanel::ZelRndRstButton;

    M5816Seq_RndPanel();

    void requestRandomise (juce::Component& from, int row, int mode) override;
    void shiftSteps (int direction) override;

protected:
    void layoutRows (int height, int b) override;
    int arrowHeight (int b) const override { return (int) (0.8f * (float) b); }
};
