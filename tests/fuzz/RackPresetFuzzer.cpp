#include "FuzzSupport.h"

#include "gui/editor/MainPanel.h"
#include "gui/midifx/MidiFxPresetFiles.h"

// A rack preset file as the rack's menu loads it, then the rack laid out.
namespace
{
zqfuzz::OpenEditor* open = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    open = new zqfuzz::OpenEditor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = zqfuzz::writeScratchFile (data, size, "rack.midifxrack");

    if (const auto document = MidiFxPresetFiles::readPreset (file, "MidiFxRack"))
    {
        auto& rack = open->editor->getMainPanel()->getRackPanel().getRackContent();
        rack.loadRackPreset (juce::ValueTree::fromXml (*document));
        rack.setSize (1000, 400);
        zqfuzz::settle (*open->processor);
    }

    return 0;
}
