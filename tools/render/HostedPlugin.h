#pragma once

#include "StateFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

namespace zqrender
{

// A plug-in file loaded through JUCE's own hosting (VST3 bundle or VST2
// library), with the lookups the command line needs: parameters by ID,
// the plug-in's own state bytes, and a description of what it is.
class HostedPlugin
{
public:
    enum class Format { vst3, vst2 };

    static std::unique_ptr<HostedPlugin> load (const juce::File& file, double sampleRate, int blockSize,
                                               juce::String& error);
    ~HostedPlugin();

    juce::AudioPluginInstance& instance() noexcept { return *plugin; }
    Format format() const noexcept { return pluginFormat; }

    juce::StringArray describe() const;        // "key: value" lines
    // One tab-separated line per parameter: index, ID, name, default as shown,
    // default normalised, automatable, minimum, maximum, step, choices ("|"
    // between them). Shown texts are probed; a VST2 plug-in's are read by
    // setting each value in turn, so its values are left changed.
    juce::StringArray listParameters();

    // Sets a parameter from a value in the units the plug-in shows, which
    // the plug-in reads as a host's typed text. A warning is filled when the
    // value it shows afterwards is not the one given (clamped, rounded, read otherwise).
    bool setShownValue (const juce::String& id, const juce::String& value,
                        juce::String& warning, juce::String& error);
    // Sets a parameter's normalised value (0..1), as a host automates it.
    bool setNormalisedValue (const juce::String& id, float value, juce::String& error);

    // The plug-in's own state bytes, without the host format's wrapping.
    bool loadState (const juce::MemoryBlock& bytes, juce::String& error);
    juce::MemoryBlock saveState();

    // How the plug-in keeps its state, as a fresh instance saved it.
    const StateKind& stateKind() const noexcept { return ownStateKind; }

    // Parameters of the plug-in itself: the VST3 wrapper's added bypass and
    // MIDI-controller stand-ins are not counted.
    int countOwnParameters() const;
    bool isWrapperParameter (const juce::AudioProcessorParameter&) const;

    // A parameter of the plug-in by its ID, or nullptr.
    juce::AudioProcessorParameter* findParameter (const juce::String& id) const;

private:
    HostedPlugin() = default;

    // The same, with a message for an ID the plug-in does not have.
    juce::AudioProcessorParameter* findParameter (const juce::String& id, juce::String& error) const;

    juce::String idOf (const juce::AudioProcessorParameter&) const;
    void learnIdsFromState();
    float defaultValueOf (const juce::AudioProcessorParameter&) const;
    juce::String textFor (juce::AudioProcessorParameter&, float normalised);

    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::PluginDescription description;
    Format pluginFormat = Format::vst3;
    std::map<juce::String, juce::String> idsByHostId;   // VST3 only: learned from the state document
    std::vector<float> initialValues;                    // VST2 has no defaults: a fresh instance's values
    StateKind ownStateKind;
};

// Strips the trailer that JUCE's wrappers append to a plug-in's state; the
// rest is what the plug-in's own getStateInformation wrote.
juce::MemoryBlock withoutWrapperTrailer (const juce::MemoryBlock& bytes);

// The VST3 parameter ID that JUCE's VST3 wrapper derives from a parameter ID.
juce::uint32 vst3ParamIdFor (const juce::String& parameterId, bool clearTopBit);

} // namespace zqrender
