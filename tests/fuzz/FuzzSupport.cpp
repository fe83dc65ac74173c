#include "FuzzSupport.h"

#include "../support/SettleJobs.h"
#include "core/PluginSettingState.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace zqfuzz
{
namespace
{
juce::File& scratchFolder()
{
    static juce::File folder;
    return folder;
}
} // namespace

void initialise()
{
    // Settings files and preset folders of a scratch HOME, never the user's.
    std::string base = std::getenv ("TMPDIR") != nullptr ? std::getenv ("TMPDIR") : "/tmp";
    std::string home = base + "/zq-fuzz-XXXXXX";

    if (mkdtemp (home.data()) == nullptr)
        fail ("no scratch folder");

    setenv ("HOME", home.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    scratchFolder() = juce::File (home).getChildFile ("scratch");
    scratchFolder().createDirectory();

    // Never shut down: at exit JUCE's own lists may already be gone.
    new juce::ScopedJuceInitialiser_GUI();
}

void fail (const juce::String& what)
{
    std::fprintf (stderr, "\n==fuzz== invariant broken: %s\n", what.toRawUTF8());
    std::fflush (stderr);
    std::abort();
}

juce::File writeScratchFile (const uint8_t* data, size_t size, const juce::String& name)
{
    auto file = scratchFolder().getChildFile (name);
    file.replaceWithData (data, size);
    return file;
}

std::unique_ptr<ZelQuintara2AudioProcessor> makeProcessor (juce::AudioProcessor::WrapperType wrapper,
                                                           double sampleRate, int maxBlock)
{
    PluginSettingState::getSettingsFile().deleteFile();
    // Both as the wrapper sets them: the host type for what asks JUCE which
    // format runs, the processor's own wrapper type for what the processor
    // decides by it (the VST3 event limit).
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = wrapper;
    juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    check (p->wrapperType == wrapper, "the processor was made for another wrapper");
    check (p->getOutputEventLimit() == (wrapper == juce::AudioProcessor::wrapperType_VST3 ? HostMidiOutput::vst3EventsPerBlock
                                                                                          : HostMidiOutput::noEventLimit),
           "the processor passes another number of events a block than its wrapper");
    // Chance and shuffles drawn from a fixed seed, not the clock: a finding
    // replays alone as it ran.
    p->getMainEngine().setRandomSeed (1);
    p->prepareToPlay (sampleRate, maxBlock);
    p->getJobs().runNow (ZelQuintara2AudioProcessor::firstLoadWindowJob);
    settle (*p);
    return p;
}

void settle (ZelQuintara2AudioProcessor& p)
{
    zqtest::settleJobs (p);
}

juce::MemoryBlock stateOf (ZelQuintara2AudioProcessor& p)
{
    juce::MemoryBlock state;
    p.getStateInformation (state);
    return state;
}

OpenEditor::OpenEditor()
    : processor (makeProcessor (juce::AudioProcessor::wrapperType_VST3)),
      editor (dynamic_cast<ZelQuintara2AudioProcessorEditor*> (processor->createEditor()))
{
    check (editor != nullptr, "no editor");
    settle (*processor);
}

OpenEditor& sharedEditor()
{
    static auto* open = new OpenEditor();
    return *open;
}

OpenEditor::~OpenEditor()
{
    editor.reset();
    processor.reset();
}
} // namespace zqfuzz
