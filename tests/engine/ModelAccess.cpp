/*
 * Builds the models on the heap and reads or changes them through plain functions, so callers need
 * only forward declarations; each pointer from a create function belongs to the caller until it
 * goes to the matching destroy function.
 */
#include "ModelAccess.h"

#include "midifx/MidiRecData.h"

namespace enginetest
{
MidiRecData* createRecData()
{
    auto* d = new MidiRecData();
    d->initialise();
    return d;
}

void destroyRecData (MidiRecData* d) { delete d; }
void setArmed (MidiRecData& d, bool armed) { d.armed.exchange (armed); }
bool isArmed (const MidiRecData& d) { return d.armed.load(); }
bool isTakeReady (const MidiRecData& d) { return d.takeReady.load(); }
void setRecordLength (MidiRecData& d, int bars) { d.handleParameterChange ("record_leng", (float) bars); }
int recordingStateValue (const MidiRecData& d) { return (int) d.recordingState.getValue(); }
} // namespace enginetest

#include "core/EffectAndModulationModels.h"

namespace enginetest
{
MidiFxModels* createMidiFxModels()
{
    auto* m = new MidiFxModels();
    m->rec.initialise();
    return m;
}

void destroyMidiFxModels (MidiFxModels* m) { delete m; }
ModulationSettings* createModulationSettings() { return new ModulationSettings(); }
void destroyModulationSettings (ModulationSettings* m) { delete m; }
// The recorder is a member of m: the reference ends with destroyMidiFxModels and must not go to
// destroyRecData.
MidiRecData& recorderModelOf (MidiFxModels& m) { return m.rec; }
} // namespace enginetest
