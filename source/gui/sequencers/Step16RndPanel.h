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

// The narrow strip at the left of the Step16 page: per value row (pitch,
// octave, velocity, gate, step action, probability) an "R" button and a row
// lock that hides it and keeps the row out of "All"; at the top "All" with
// its "R" button and the two arrows that shift the whole page one step.
class Step16Seq_RndPanel : public ZelQuintara2_GuiBase
{
public:
    using ZelRndRstButton = RowRandomiseButton;

    Step16Seq_RndPanel();
    ~Step16Seq_RndPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // The row's "R" button shows exactly while its lock is off.
    void updateRowButton (int row);
    void onRowLockClicked (int row) { updateRowButton (row); }
    void onShiftLeft() { shift (0); }
    void onShiftRight() { shift (1); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    static constexpr int numValueRows = 6;
    static constexpr int allRow = 6;
    // "paramhorilock" followed by these, for rows 0 to 5.
    static constexpr int lockNumbers[numValueRows] = { 1, 2, 3, 4, 5, 9 };

private:
    void shift (int direction);

    juce::SharedResourcePointer<ZelCLAF_RcButton2> randomiseLook;
    juce::SharedResourcePointer<ZelCLAF_FxArrowButton> arrowLook;
    juce::SharedResourcePointer<ZelCLAF_SeqPitchLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_HoriLockButton> lockLook;

public:
    std::array<ZelRndRstButton, numValueRows + 1> rowButtons;
    MappableButton shiftLeft, shiftRight;
    std::array<juce::TextButton, numValueRows> rowLocks;
    juce::Label allLabel;

private:
    juce::OwnedArray<PolledButtonAttachment> lockAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_RndPanel)
};
