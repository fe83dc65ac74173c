#include "FuzzSupport.h"

#include "StateFile.h"

// A state file given to the render tool: what the tool takes for the plug-in,
// the plug-in's own reader takes too, before and after the tool sets MIDI thru.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace zqrender;
    const juce::MemoryBlock contents (data, size);
    juce::MemoryBlock state;
    juce::String error;

    // A plug-in that keeps bytes of its own: checked as well, never taken for ours.
    if (stateFromFileContents (contents, StateKind(), state, error))
        zqfuzz::check (! state.isEmpty(), "an empty state taken");

    if (! stateFromFileContents (contents, StateKind { true, "ZELQUINTARA2" }, state, error))
        return 0;

    zqfuzz::check (stateKindOf (state).rootTag == "ZELQUINTARA2", "the state taken has another root");
    zqfuzz::check (parseFramedState (state) != nullptr, "the tool took a state its own reader refuses");
    zqfuzz::check (juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()) != nullptr,
                   "the tool took a state that JUCE's reader refuses");

    auto changed = state;

    if (setChildAttribute (changed, "uistate", "midithru", "1"))
    {
        const auto document = parseFramedState (changed);
        zqfuzz::check (document != nullptr && document->getChildByName ("uistate") != nullptr
                           && document->getChildByName ("uistate")->getStringAttribute ("midithru") == "1",
                       "MIDI thru set in the state does not read back");
        zqfuzz::check (! statesAreEquivalent (state, changed)
                           || parseFramedState (state)->getChildByName ("uistate")->getStringAttribute ("midithru") == "1",
                       "a changed state compares as the same");
    }

    return 0;
}
