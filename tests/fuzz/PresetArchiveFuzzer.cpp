#include "FuzzSupport.h"

#include "gui/editor/PresetArchive.h"

// A preset file as the editor opens it, and the document it holds applied to
// the processor as the editor applies it.
namespace
{
ZelQuintara2AudioProcessor* processor = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    processor = zqfuzz::makeProcessor (juce::AudioProcessor::wrapperType_VST3).release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = zqfuzz::writeScratchFile (data, size, "preset.zip");

    if (const auto document = PresetArchive::read (file))
    {
        processor->applyStateXml (document.get());
        zqfuzz::settle (*processor);
        // What was taken saves as a document the check reads back.
        const auto state = zqfuzz::stateOf (*processor);
        zqfuzz::check (juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()) != nullptr,
                       "the state after a preset is no document");
    }

    return 0;
}
