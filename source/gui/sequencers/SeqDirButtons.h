#pragma once

#include "gui/controls/ModulatableNumbBox.h"
#include "gui/controls/RadioSelector.h"

// A direction-like selector with the two modulation slots of its parameter
// at its right: the buttons take the rest of the width, in one or two rows.
class SeqDirSelectorBase : public ZelRadioSelector
{
public:
    // Binds the buttons and the slots to the parameter's modulation.
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId) override;

    void updateColourMode() override;
    void resized() override;
    void layoutChildren() override;

    juce::Array<juce::Rectangle<int>> buttonRects;
    juce::Rectangle<int> slotRect;
    ZelPairOfModKnobs slots;

protected:
    // slotShare: the slots' share of the width; twoRows: three buttons a row.
    SeqDirSelectorBase (const juce::StringArray& texts, const juce::String& tooltip, float slotShare, bool twoRows,
                        bool slotsSideBySide);

private:
    const float slotShare;
    const bool twoRows;
};

// The running direction of the Acid and M5816 sequencers ("seq_dir"):
// ">", "<", "><1", "><2", "R1", "R2", in two rows of three.
class SeqDirButton : public SeqDirSelectorBase
{
public:
    SeqDirButton();
};

// One of the Dark control panel's three-way selectors: a half's running
// direction (">", "<", "?") or, in octave mode, its octave ("-1", "0", "+1").
class DarkSeqDirTpButton : public SeqDirSelectorBase
{
public:
    DarkSeqDirTpButton();

    // true: direction texts and tooltips; false: octave ones. The binding stays.
    void setDirectionMode (bool isDirection);
    bool isDirectionMode() const noexcept { return directionMode; }

private:
    bool directionMode = true;
};
