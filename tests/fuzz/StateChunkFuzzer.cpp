#include "FuzzSupport.h"

// A host's state chunk as the wrapper hands it to setStateInformation, then
// the state saved, loaded again and saved once more: the second save is the
// first. Built once for the VST3 path and once for the VST2 one.
namespace
{
ZelQuintara2AudioProcessor* processor = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    processor = zqfuzz::makeProcessor (ZQ_FUZZ_WRAPPER).release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = *processor;
    p.setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));
    zqfuzz::settle (p);

    const auto saved = zqfuzz::stateOf (p);
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    zqfuzz::settle (p);
    const auto again = zqfuzz::stateOf (p);

    if (saved != again)
    {
        const auto first = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        const auto second = juce::AudioProcessor::getXmlFromBinary (again.getData(), (int) again.getSize());
        zqfuzz::check (first != nullptr && second != nullptr && first->isEquivalentTo (second.get(), false),
                       "the state saved after loading a saved state differs from it");
    }

    return 0;
}
