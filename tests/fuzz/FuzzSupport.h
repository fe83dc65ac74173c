#pragma once

#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// What every fuzz target shares: JUCE set up once per process, settings and
// presets in a scratch home, the processor as a host makes it, and a fault
// that stops the run so that libFuzzer keeps the input.
namespace zqfuzz
{
// JUCE's message manager and a scratch HOME; call once, first.
void initialise();

// Stops the run: an invariant did not hold.
[[noreturn]] void fail (const juce::String& what);

inline void check (bool holds, const juce::String& what)
{
    if (! holds)
        fail (what);
}

// The fuzzer's bytes as a file of the given name in the scratch folder.
juce::File writeScratchFile (const uint8_t* data, size_t size, const juce::String& name);

// A processor as the VST3 or the VST2 wrapper makes it, prepared and past its
// first-load window.
std::unique_ptr<ZelQuintara2AudioProcessor> makeProcessor (juce::AudioProcessor::WrapperType wrapper,
                                                           double sampleRate = 48000.0, int maxBlock = 8192);

// Runs every armed job of the message thread now, and the messages they post.
void settle (ZelQuintara2AudioProcessor& p);

juce::MemoryBlock stateOf (ZelQuintara2AudioProcessor& p);

// The processor with its editor open, without a window, as a host shows it.
struct OpenEditor
{
    OpenEditor();
    ~OpenEditor();

    std::unique_ptr<ZelQuintara2AudioProcessor> processor;
    std::unique_ptr<ZelQuintara2AudioProcessorEditor> editor;
};

// One open editor for the whole run, made on first use.
OpenEditor& sharedEditor();
} // namespace zqfuzz
