#pragma once

#include "gui/editor/PlaceholderPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The sequencer pages, placeholders until their controls come: each shows
// the playing step and offers what the sequencer-mode panel and the editor
// call on it.
class SeqPagePlaceholder : public PlaceholderPanel
{
public:
    SeqPagePlaceholder (const juce::String& caption, juce::Value currentStep);
    ~SeqPagePlaceholder() override;

    void paint (juce::Graphics&) override;
    // Only the step display follows the playing step.
    void valueChanged (juce::Value&) override { repaint (stepDisplayArea()); }

    virtual void attachParameters (juce::AudioProcessorValueTreeState&) {}
    // Relabels the pitch controls with note names.
    virtual void updatePitchNoteNames() { ++refreshCount; }
    // Shifts the sixteen steps one place left (0) or right (1).
    virtual void shiftSteps (int /*direction*/) {}

protected:
    // The area below the step display, free for rows.
    juce::Rectangle<int> rowsArea() const;

private:
    juce::Rectangle<int> stepDisplayArea() const;

    juce::Value currentStep;
};

class ZelQuin2_HexaPanel : public SeqPagePlaceholder
{
public:
    explicit ZelQuin2_HexaPanel (juce::Value step) : SeqPagePlaceholder ("Hexa", step) {}
};

// One half of the Dark page (eight steps).
class DarkSeq_UpperBottomPanel : public PlaceholderPanel
{
public:
    using PlaceholderPanel::PlaceholderPanel;

    // The mouse-wheel pitch snap of the half's step knobs.
    void setPitchSnap (bool on) { pitchSnap = on; }
    bool isPitchSnapOn() const noexcept { return pitchSnap; }

private:
    bool pitchSnap = false;
};

class ZelQuin2_DarkPanel : public SeqPagePlaceholder
{
public:
    explicit ZelQuin2_DarkPanel (juce::Value step);
    void resized() override;

    DarkSeq_UpperBottomPanel upper { "Upper" }, bottom { "Bottom" };
};

// The pages whose per-step velocity and gate rows follow the Global/Step mode.
class VeloGatePagePlaceholder : public SeqPagePlaceholder
{
public:
    VeloGatePagePlaceholder (const juce::String& caption, const juce::String& idPrefix, juce::Value step);
    void resized() override;

    ControlPlaceholder veloRow, gateRow;
};

class ZelQuin2_M5816Panel : public VeloGatePagePlaceholder
{
public:
    explicit ZelQuin2_M5816Panel (juce::Value step) : VeloGatePagePlaceholder ("M5816", "m5816", step) {}
};

class ZelQuin2_Step16Panel : public VeloGatePagePlaceholder
{
public:
    explicit ZelQuin2_Step16Panel (juce::Value step) : VeloGatePagePlaceholder ("Step16", "step16", step) {}
};
