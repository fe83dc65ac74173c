#pragma once

// The MIDI FX models (the recorder's among them), reached through functions:
// their headers cannot share a translation unit with the sequencer data
// headers (both define a type named ModulatedValue).
class MidiRecData;

namespace enginetest
{
MidiRecData* createRecData();
void destroyRecData (MidiRecData*);
void setArmed (MidiRecData&, bool armed);
bool isArmed (const MidiRecData&);
bool isTakeReady (const MidiRecData&);
void setRecordLength (MidiRecData&, int bars);
int recordingStateValue (const MidiRecData&);
} // namespace enginetest

struct MidiFxModels;
struct ModulationSettings;

namespace enginetest
{
// The processor's model groups, built in a translation unit of their own.
MidiFxModels* createMidiFxModels();
void destroyMidiFxModels (MidiFxModels*);
ModulationSettings* createModulationSettings();
void destroyModulationSettings (ModulationSettings*);
MidiRecData& recorderModelOf (MidiFxModels&);
} // namespace enginetest
