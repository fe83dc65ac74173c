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

// A page whose per-step velocity and gate rows follow the Global/Step mode.
class VeloGatePagePlaceholder : public SeqPagePlaceholder
{
public:
    VeloGatePagePlaceholder (const juce::String& caption, const juce::String& idPrefix, juce::Value step);
    void resized() override;

    ControlPlaceholder veloRow, gateRow;
};

};
