#pragma once

#include "SimulatedTransport.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace zqrender
{

// Everything the command line asks for, checked and in range.
struct RenderOptions
{
    juce::String pluginPath;
    bool showHelp = false;
    bool showInfo = false;
    bool listParams = false;
    bool assumeYes = false;   // a long render starts without asking

    std::vector<std::pair<juce::String, juce::String>> parameterSets;   // id, value in the units the plug-in shows
    std::vector<std::pair<juce::String, double>> normalisedSets;        // id, normalised value 0..1

    double bpm = 120.0;
    double sampleRate = 48000.0;
    int blockSize = 512;
    double bars = 1.0;
    double startPpq = 0.0;
    std::optional<SimulatedTransport::LoopRange> loop;
    std::vector<int> stopAtBars, restartAtBars;   // 1-based bars of the render timeline

    juce::String midiInPath, midiOutPath, textOutPath, statePath, saveStatePath;
    std::optional<bool> midiThru;   // the plug-in's own switch, set in the state it loads first
    int settleMs = -1;   // -1: the default, which depends on whether a state or values are given

    int effectiveSettleMs() const noexcept;
    // Before --save-state after the render: what the last blocks started on
    // the plug-in's message thread (keys shown in its parameters) lands first.
    int settleBeforeSaveMs() const noexcept;
    bool rendersToOutput() const noexcept { return ! showInfo && ! listParams; }
    SimulatedTransport::Settings transportSettings() const;
};

struct ParsedArguments
{
    RenderOptions options;
    juce::String error;   // empty when the arguments are usable
};

ParsedArguments parseArguments (const juce::StringArray& args);
juce::String helpText();

// Strict number reading: the whole text must be the number, finite and in range.
std::optional<double> parseNumber (const juce::String& text, double minimum, double maximum);
std::optional<int> parseWholeNumber (const juce::String& text, int minimum, int maximum);

} // namespace zqrender
