#include "FuzzSupport.h"

#include "gui/editor/MainPanel.h"
#include "gui/midifx/MidiFxPresetFiles.h"
#include "midifx/MidiFxDataModelBase.h"

// An effect unit's preset file as the unit's menu loads it: read with the
// unit's own root and handed to the unit, for each of the ten units.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    zqfuzz::sharedEditor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = zqfuzz::writeScratchFile (data, size, "unit.preset");
    auto& rack = zqfuzz::sharedEditor().editor->getMainPanel()->getRackPanel().getRackContent();

    for (int type = 0; type < ZelMidiFX_RackContentPanel::numUnitTypes; ++type)
    {
        auto& unit = rack.unitOfType (type);
        const auto rootTag = unit.dataModel != nullptr ? unit.dataModel->state.getType().toString() : juce::String();

        if (const auto document = MidiFxPresetFiles::readPreset (file, rootTag))
            unit.restoreState (juce::ValueTree::fromXml (*document));
    }

    zqfuzz::settle (*zqfuzz::sharedEditor().processor);
    return 0;
}
