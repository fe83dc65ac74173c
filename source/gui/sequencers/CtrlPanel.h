#pragma once

#include "gui/editor/PlaceholderPanel.h"
#include "gui/sequencers/GlobalStepButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The engine control panels of the six sequencers, placeholders until their
// knobs come: each binds what the sequencer-mode panel relies on.
class SeqCtrlPanelPlaceholder : public PlaceholderPanel
{
public:
    using PlaceholderPanel::PlaceholderPanel;
    virtual void attachParameters (juce::AudioProcessorValueTreeState&) {}
};

class AcidSeq_CtrlPanel : public SeqCtrlPanelPlaceholder
{
public:
    AcidSeq_CtrlPanel() : SeqCtrlPanelPlaceholder ("Acid Ctrl") {}
};

class HexaSeq_CtrlPanel : public SeqCtrlPanelPlaceholder
{
public:
    HexaSeq_CtrlPanel() : SeqCtrlPanelPlaceholder ("Hexa Ctrl") {}
};

// The Dark panel's mouse-wheel pitch-snap toggle ("darkseq_mwsnap").
class DarkSeq_CtrlPanel : public SeqCtrlPanelPlaceholder
{
public:
    DarkSeq_CtrlPanel();
    ~DarkSeq_CtrlPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState&) override;
    void resized() override;
    bool isPitchSnapOn() const { return pitchSnapButton.getToggleState(); }

    juce::TextButton pitchSnapButton { "MW Snap" };

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> pitchSnapAttachment;
};

// The panels whose velocity and gate come globally or per step.
class GlobalStepCtrlPanel : public SeqCtrlPanelPlaceholder
{
public:
    GlobalStepCtrlPanel (const juce::String& caption, const juce::String& stepText);

    void attachParameters (juce::AudioProcessorValueTreeState&) override;
    void resized() override;
    void updateColourMode() override;

    GlobalStepButton veloGlobalStep, gateGlobalStep;
};

class M5816Seq_CtrlPanel : public GlobalStepCtrlPanel
{
public:
    M5816Seq_CtrlPanel() : GlobalStepCtrlPanel ("M5816 Ctrl", "Step") {}
};

class Step16Seq_CtrlPanel : public GlobalStepCtrlPanel
{
public:
    Step16Seq_CtrlPanel() : GlobalStepCtrlPanel ("Step16 Ctrl", "Step") {}
};

class EuclidSeq_CtrlPanel : public GlobalStepCtrlPanel
{
public:
    EuclidSeq_CtrlPanel() : GlobalStepCtrlPanel ("Euclid Ctrl", "Track") {}
};

// The engine control strip: one tab per engine, the tab bar hidden; the
// sequencer-mode panel shows the tab of the visible page.
class CtrlPanel : public juce::TabbedComponent
{
public:
    CtrlPanel();
    ~CtrlPanel() override;

    void updateColourMode();

    int colourMode = 0;
    AcidSeq_CtrlPanel acid;
    DarkSeq_CtrlPanel dark;
    M5816Seq_CtrlPanel m5816;
    Step16Seq_CtrlPanel step16;
    HexaSeq_CtrlPanel hexa;
    EuclidSeq_CtrlPanel euclid;

private:
    juce::SharedResourcePointer<ColourTheme> theme;
    std::array<SeqCtrlPanelPlaceholder*, 6> panels() noexcept { return { &acid, &dark, &m5816, &step16, &hexa, &euclid }; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlPanel)
};
