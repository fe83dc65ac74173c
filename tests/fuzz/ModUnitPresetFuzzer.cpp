#include "FuzzSupport.h"

#include "gui/midifx/MidiFxPresetFiles.h"
#include "ModulationPages.h"
#include "gui/modulation/MpeEnvelopePoints.h"

// A modulation unit's preset file as its pages load it: the MPE envelope's
// points and the step LFO's page.
namespace
{
zqfuzz::ModulationPages* pages = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    pages = new zqfuzz::ModulationPages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = zqfuzz::writeScratchFile (data, size, "unit.zelmpe");

    if (const auto document = MidiFxPresetFiles::readPreset (file, {}))
    {
        if (MpeEnvelopePoints::isEnvelopeDocument (*document))
            pages->mpe.envPanel.pointsField.readPointsTree (document.get());

        pages->stepLfo.applyPreset (*document);
    }

    return 0;
}
