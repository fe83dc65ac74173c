#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/MappableControls.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/sequencers/RowRandomiseButton.h"
#include "gui/theme/ArrowWindowButtonLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The strip at the left of each half of the Dark page: "R" buttons for the
// half's pitches ("Pitch"), trigger buttons ("Button1") and flow buttons
// ("Button2") with their row locks; the upper half adds "All", the lower
// half the two arrows that rotate all sixteen steps.
class DarkSeq_RndPanel : public ZelQuintara2_GuiBase
{
public:
    using ZelRndRstButton = RowRandomiseButton;

    explicit DarkSeq_RndPanel (bool isUpper);
    ~DarkSeq_RndPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // The row's "R" button shows exactly while its lock is off.
    void updateRowButton (int row);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    static constexpr int numRows = 4, numLockedRows = 3;
    // "paramhorilock" followed by these, for rows 0 to 2 (both halves).
    static constexpr int lockNumbers[numLockedRows] = { 1, 5, 6 };

    const bool isUpper;

private:
    void rotate (int direction);

    juce::SharedResourcePointer<ZelCLAF_RcButton2> randomiseLook;
    juce::SharedResourcePointer<ZelCLAF_FxArrowButton> arrowLook;
    juce::SharedResourcePointer<ZelCLAF_StepLabel2> labelLook;
    juce::SharedResourcePointer<ZelCLAF_HoriLockButton> lockLook;

public:
    std::array<ZelRndRstButton, numRows> rowButtons;
    std::array<juce::Label, numRows> rowLabels;
    std::array<MappableButton, 2> shiftButtons;
    std::array<juce::TextButton, numLockedRows> rowLockButtons;

private:
    juce::OwnedArray<PolledButtonAttachment> rowLockAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_RndPanel)
};
