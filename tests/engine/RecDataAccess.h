#pragma once

// The recorder's data model, reached through functions: its header cannot share
// a translation unit with the sequencer data headers (both define a type named
// ModulatedValue).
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
