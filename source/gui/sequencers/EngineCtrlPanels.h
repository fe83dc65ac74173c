#pragma once

#include "gui/controls/MappableControls.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/sequencers/GlobalStepButton.h"
#include "gui/sequencers/ResetKnob.h"
#include "gui/sequencers/SeqDirButtons.h"
#include "gui/theme/StepModeButtonLookAndFeels.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// What every sequencer's control panel shares: the knobs of the global
// sequencer controls, set up alike (caption, look, colours, modulation slots,
// value text), and the colour and binding order. A panel keeps no state of
// its own: every control is bound to a parameter.
class SeqCtrlPanelBase : public ZelQuintara2_GuiBase
{
public:
    ~SeqCtrlPanelBase() override;

    // Binds the knobs in table order, then the panel's selectors and buttons;
    // each knob shows its parameter's own value text.
    virtual void attachParameters (juce::AudioProcessorValueTreeState& state);

    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    struct KnobEntry
    {
        ZelModulatableKnob* knob;
        juce::String parameterId;
    };
    const std::vector<KnobEntry>& getKnobs() const noexcept { return knobs; }
    // The knob captioned so ("Shuffle", "Reset", ...), or nullptr.
    ZelModulatableKnob* findKnob (const juce::String& caption) const;

    // Two knob columns: the left at x0, the right at (w - g) + x0, both
    // `width` wide; the first row's right knob is `firstRightWidth` wide.
    struct Columns
    {
        int left, right, width, firstRightWidth;
    };
    static Columns columnsFor (int w, float inset);

    // One row of knobs; an empty cell is nullptr.
    struct KnobRow
    {
        juce::Component* left;
        juce::Component* right;
    };
    // Lays rows R high and `gap` apart from `top` (the very first row's right
    // knob firstRightWidth wide); returns where the next row would start.
    static int layoutRows (const Columns& c, int top, int R, int gap, std::initializer_list<KnobRow> rows,
                           bool firstRowOfPanel = true);

protected:
    explicit SeqCtrlPanelBase (const juce::String& name);

    // The shared knob set-up; stripLayout puts the slots beside the knob.
    void addKnob (ZelModulatableKnob& knob, const juce::String& caption, const juce::String& tooltip,
                  const juce::String& parameterId, bool stripLayout);
    void applyKnobColours (ZelModulatableKnob& knob);
    // Shuffle, Velo, Gate, Reset and P-Shift, which every panel has.
    void addSharedKnobs (bool stripLayout);

    virtual void attachSelectors (juce::AudioProcessorValueTreeState&) {}
    virtual void updateSelectorColours() {}

    static juce::String commonTooltip (const juce::String& caption);

    juce::SharedResourcePointer<ZelCLAF_SeqCtrlKnob> knobLook;

public:
    ZelModulatableKnob shuffle, velo, gate, pshift;
    ResetKnob reset;

private:
    std::vector<KnobEntry> knobs;
};

// The Acid panel: direction, Shuffle, Start, Size, Velo, Gate, Acc, Reset, P-Shift.
class AcidSeq_CtrlPanel : public SeqCtrlPanelBase
{
public:
    AcidSeq_CtrlPanel();
    void resized() override;

    SeqDirButton direction;
    ZelModulatableKnob start, size, acc;

protected:
    void attachSelectors (juce::AudioProcessorValueTreeState&) override;
    void updateSelectorColours() override;
};

// The Hexa panel: Shuffle, Velo, Gate, Acc, Reset, P-Shift.
class HexaSeq_CtrlPanel : public SeqCtrlPanelBase
{
public:
    HexaSeq_CtrlPanel();
    void resized() override;

    ZelModulatableKnob acc;
};

// The panels whose velocity and gate come from the global knob or from the
// page's per-step controls, chosen by two Global/Step selectors.
class GlobalStepCtrlPanel : public SeqCtrlPanelBase
{
public:
    // kind 0 velocity, 1 gate.
    void enableGlobalKnob (int kind, bool enabled);

    GlobalStepButton veloGlobalStep, gateGlobalStep;

protected:
    GlobalStepCtrlPanel (const juce::String& name, const juce::String& stepText);
    void attachSelectors (juce::AudioProcessorValueTreeState&) override;
    void updateSelectorColours() override;
    // The two selectors side by side in the band from `top`, B high.
    void layoutSelectorBand (const Columns& c, int top, int bandHeight, int selectorWidth);
};

// The M5816 panel: direction, Shuffle, Start, Size, Velo, Gate, Reset,
// P-Shift and the Global/Step selectors.
class M5816Seq_CtrlPanel : public GlobalStepCtrlPanel
{
public:
    M5816Seq_CtrlPanel();
    void resized() override;

    SeqDirButton direction;
    ZelModulatableKnob start, size;

protected:
    void attachSelectors (juce::AudioProcessorValueTreeState&) override;
    void updateSelectorColours() override;
};

// The Step16 panel: Shuffle, Velo, Gate, Reset, P-Shift, the reverse-skip
// mode button and the Global/Step selectors.
class Step16Seq_CtrlPanel : public GlobalStepCtrlPanel
{
public:
    Step16Seq_CtrlPanel();
    ~Step16Seq_CtrlPanel() override;
    void resized() override;

protected:
    void attachSelectors (juce::AudioProcessorValueTreeState&) override;
    void updateSelectorColours() override;

private:
    juce::SharedResourcePointer<ZelCLAF_Step16SkipModeButton> skipLook;

public:
    MappableButton reverseSkip;

private:
    std::unique_ptr<PolledButtonAttachment> reverseSkipAttachment;
};

// The Euclid panel: Shuffle, Velo, Gate, Reset, P-Shift and the selectors,
// which read "Global" and "Track".
class EuclidSeq_CtrlPanel : public GlobalStepCtrlPanel
{
public:
    EuclidSeq_CtrlPanel();
    void resized() override;
};
