/*
 * Wraps the recorder's model in plain functions so that tests can create, arm and read it without
 * including its header. createRecData initialises the object; its caller ends it with
 * destroyRecData.
 */
#include "RecDataAccess.h"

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
