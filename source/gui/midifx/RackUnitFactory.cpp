#include "gui/midifx/RackUnitFactory.h"

#include "core/EffectAndModulationModels.h"
#include "gui/midifx/HarmonizerUnitPanel.h"
#include "gui/midifx/MidiCtrlUnitPanel.h"
#include "gui/midifx/NoteChanceUnitPanel.h"
#include "gui/midifx/NoteEchoUnitPanel.h"
#include "gui/midifx/OctaveUnitPanel.h"
#include "gui/midifx/PendingUnitPanel.h"
#include "gui/midifx/ScalerUnitPanel.h"
#include "gui/midifx/TransposeUnitPanel.h"

std::unique_ptr<ZelMidiFxPanelBase> createRackUnit (int unitType, const RackUnitSources& s)
{
    auto& m = s.models;

    switch (unitType)
    {
        case 0: return std::make_unique<ZelMidiFX_Oct> (m.oct);
        case 1: return std::make_unique<ZelMidiFX_Transp> (m.transp, s.midiMapTree);
        case 2: return std::make_unique<ZelMidiFX_Harmonizer> (m.harmonizer);
        case 3: return std::make_unique<ZelMidiFX_Scaler> (s.scaleTree, m.scale);
        case 4: return std::make_unique<PendingUnitPanel> (4, "Velocity", (double) 1.80198f, ".midifxvel", m.velo, "fx_vel_onoff");
        case 5: return std::make_unique<ZelMidiFX_TrigChance> (m.noteChance);
        case 6: return std::make_unique<ZelMidiFX_NoteEcho> (m.noteEcho);
        case 7: return std::make_unique<ZelMidiFX_MidiCtrl> (m.midiCtrl);
        case 8: return std::make_unique<PendingUnitPanel> (8, "Midi CC", (double) 1.460396f, ".midifxcc", m.cc, "fx_ccctrl_onoff");
        case 9: return std::make_unique<PendingUnitPanel> (9, "Scaler2", (double) 1.20297f, ".midifxscale2", m.scale2, "fx_scale2_onoff");
        default: return nullptr;
    }
}

void attachRackUnit (ZelMidiFxPanelBase& unit, const RackUnitSources& s)
{
    auto& state = s.state;

    if (auto* u = dynamic_cast<ZelMidiFX_Oct*> (&unit)) u->attachParameters (state);
    else if (auto* t = dynamic_cast<ZelMidiFX_Transp*> (&unit)) t->attachParameters (state);
    else if (auto* h = dynamic_cast<ZelMidiFX_Harmonizer*> (&unit)) h->attachParameters (state);
    else if (auto* sc = dynamic_cast<ZelMidiFX_Scaler*> (&unit)) sc->attachParameters (state);
    else if (auto* c = dynamic_cast<ZelMidiFX_TrigChance*> (&unit)) c->attachParameters (state);
    else if (auto* e = dynamic_cast<ZelMidiFX_NoteEcho*> (&unit)) e->attachParameters (state);
    else if (auto* mc = dynamic_cast<ZelMidiFX_MidiCtrl*> (&unit)) mc->attachParameters (state);
    else if (auto* p = dynamic_cast<PendingUnitPanel*> (&unit)) p->attachParameters (state);
}
