/*
 * Maps a type number to a concrete unit panel and later binds that panel to the parameters. The
 * two steps are separate calls: createRackUnit hands ownership to the caller, and attachRackUnit
 * then works on the finished panel. A new unit type needs both a case in the first and a branch in
 * the second.
 */
#include "gui/midifx/RackUnitFactory.h"

#include "core/EffectAndModulationModels.h"
#include "gui/midifx/HarmonizerUnitPanel.h"
#include "gui/midifx/MidiCcUnitPanel.h"
#include "gui/midifx/MidiCtrlUnitPanel.h"
#include "gui/midifx/NoteChanceUnitPanel.h"
#include "gui/midifx/NoteEchoUnitPanel.h"
#include "gui/midifx/OctaveUnitPanel.h"
#include "gui/midifx/Scale2UnitPanel.h"
#include "gui/midifx/ScalerUnitPanel.h"
#include "gui/midifx/TransposeUnitPanel.h"
#include "gui/midifx/VelocityUnitPanel.h"

std::unique_ptr<ZelMidiFxPanelBase> createRackUnit (int unitType, const RackUnitSources& s)
{
    auto& m = s.models;

    // The numbers must agree with those the insert menu sends; its "Scaler2" entry, for example,
    // sends 9 and ends in the last case. The trees are passed as ValueTree handles, so a panel
    // works on the same underlying data as the sources.
    switch (unitType)
    {
        case 0: return std::make_unique<ZelMidiFX_Oct> (m.oct);
        case 1: return std::make_unique<ZelMidiFX_Transp> (m.transp, s.midiMapTree);
        case 2: return std::make_unique<ZelMidiFX_Harmonizer> (m.harmonizer);
        case 3: return std::make_unique<ZelMidiFX_Scaler> (s.scaleTree, m.scale);
        case 4: return std::make_unique<ZelMidiFX_Velo> (s.veloCurveTree, &s.undoManager, m.velo);
        case 5: return std::make_unique<ZelMidiFX_TrigChance> (m.noteChance);
        case 6: return std::make_unique<ZelMidiFX_NoteEcho> (m.noteEcho);
        case 7: return std::make_unique<ZelMidiFX_MidiCtrl> (m.midiCtrl);
        case 8: return std::make_unique<ZelMidiFX_CC> (m.cc);
        case 9: return std::make_unique<ZelMidiFX_Scaler3> (m.scale2, s.scale2Tree, &s.undoManager);
        default: return nullptr;
    }
}

void attachRackUnit (ZelMidiFxPanelBase& unit, const RackUnitSources& s)
{
    auto& state = s.state;

    // The base reference does not tell which panel it is, so the casts find the concrete class
    // whose attachParameters is to be called. The first match wins, and a class with no branch
    // here is left unbound without any message.
    if (auto* u = dynamic_cast<ZelMidiFX_Oct*> (&unit)) u->attachParameters (state);
    else if (auto* t = dynamic_cast<ZelMidiFX_Transp*> (&unit)) t->attachParameters (state);
    else if (auto* h = dynamic_cast<ZelMidiFX_Harmonizer*> (&unit)) h->attachParameters (state);
    else if (auto* sc = dynamic_cast<ZelMidiFX_Scaler*> (&unit)) sc->attachParameters (state);
    else if (auto* c = dynamic_cast<ZelMidiFX_TrigChance*> (&unit)) c->attachParameters (state);
    else if (auto* e = dynamic_cast<ZelMidiFX_NoteEcho*> (&unit)) e->attachParameters (state);
    else if (auto* mc = dynamic_cast<ZelMidiFX_MidiCtrl*> (&unit)) mc->attachParameters (state);
    else if (auto* v = dynamic_cast<ZelMidiFX_Velo*> (&unit)) v->attachParameters (state);
    else if (auto* cc = dynamic_cast<ZelMidiFX_CC*> (&unit)) cc->attachParameters (state);
    else if (auto* s2 = dynamic_cast<ZelMidiFX_Scaler3*> (&unit)) s2->attachParameters (state);
}
