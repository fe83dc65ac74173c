#include "FuzzSupport.h"

#include "gui/editor/MainPanel.h"
#include "gui/midifx/MidiFxPresetFiles.h"

// A rack preset file as the rack's menu loads it, then the rack laid out.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    zqfuzz::sharedEditor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = zqfuzz::writeScratchFile (data, size, "rack.midifxrack");

    if (const auto document = MidiFxPresetFiles::readPreset (file, "MidiFxRack"))
    {
        auto& rack = zqfuzz::sharedEditor().editor->getMainPanel()->getRackPanel().getRackContent();
        rack.loadRackPreset (juce::ValueTree::fromXml (*document));
        rack.setSize (1000, 400);
        zqfuzz::settle (*zqfuzz::sharedEditor().processor);
    }

    return 0;
}
