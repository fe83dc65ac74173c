#include "FuzzSupport.h"

#include "gui/midifx/MidiFxPresetFiles.h"
#include "gui/modulation/MpeEnvelopePoints.h"
#include "gui/modulation/MpePanel.h"
#include "gui/modulation/StepLfoPanel.h"

// A modulation unit's preset file as its pages load it: the MPE envelope's
// points and the step LFO's page.
namespace
{
struct Pages
{
    ModMpeData mpeData;
    ModStepLfoData stepLfoData;
    ZelMod2_MpePanel mpe { mpeData, 0 };
    ZelMod_StepLfoPanel stepLfo { stepLfoData, 0 };
};

Pages* pages = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    pages = new Pages();
    pages->mpe.setSize (600, 300);
    pages->stepLfo.setSize (600, 300);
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
