/*
 * Copies the addresses of members inside the data groups into a MainEngineLinks, so the engine
 * reaches each model directly. The links own nothing, so the groups must outlive them and stay put
 * in memory. linkModels accepts missing groups, while linkSequencerBlocks needs its group; neither
 * sets chainer, midiTrig or the two position values.
 */
#include "engine/MainEngineLinks.h"

#include "core/EffectAndModulationModels.h"
#include "core/SequencerBlocks.h"
#include "core/ModUnitLevels.h"

void linkModels (MainEngineLinks& links, ModulationSettings* modulation, ModUnitLevels* levels,
                 MidiFxModels* midiFx)
{
    // A null group leaves its links as they were instead of resetting them to null.
    if (modulation != nullptr)
    {
        auto& m = links.modulation;
        m.units = &modulation->unit;
        m.macros = &modulation->macro;
        for (int u = 0; u < ModulationSettings::numUnits; ++u)
        {
            m.lfo[u] = &modulation->lfo[(size_t) u];
            m.probLfo[u] = &modulation->probLfo[(size_t) u];
            m.stepLfo[u] = &modulation->stepLfo[(size_t) u];
            m.mpe[u] = &modulation->mpe[(size_t) u];
            m.sah[u] = &modulation->sah[(size_t) u];
        }
    }

    if (levels != nullptr)
        links.modulation.unitLevels = levels;

    if (midiFx != nullptr)
    {
        auto& fx = links.midiFx;
        fx.oct = &midiFx->oct;
        fx.transp = &midiFx->transp;
        fx.harmonizer = &midiFx->harmonizer;
        fx.scale = &midiFx->scale;
        fx.velo = &midiFx->velo;
        fx.noteChance = &midiFx->noteChance;
        fx.noteEcho = &midiFx->noteEcho;
        fx.midiCtrl = &midiFx->midiCtrl;
        fx.cc = &midiFx->cc;
        fx.scale2 = &midiFx->scale2;
        // The recorder comes from the same group but is linked beside the rack, not inside it.
        links.recorder = &midiFx->rec;
    }
}

void linkSequencerBlocks (MainEngineLinks& links, SequencerBlocks& blocks)
{
    links.seqCtrl = &blocks.seqCtrl;
    links.acid = &blocks.acid;
    links.dark = &blocks.dark;
    links.m5816 = &blocks.m5816;
    links.step16 = &blocks.step16;
    links.hexa = &blocks.hexa;
    links.euclid = &blocks.euclid;
}
