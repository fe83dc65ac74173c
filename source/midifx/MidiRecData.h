#pragma once

#include "midifx/MidiFxDataModelBase.h"

// The MIDI recorder's settings and flags. It has no tree of its own: its one
// parameter is saved with the others.
class MidiRecData : public MidiFxDataModelBase
{
public:
    MidiRecData() = default;

    void initialise() override;

    // Bars per take, 0 to 128 (0 takes the longest, 128 bars).
    std::atomic<int> recordLength { 0 };
    std::atomic<bool> armed { false };
    // Set by the recorder when it clears `armed` at a take's end; the message
    // thread then turns "rec_arm" off as well.
    std::atomic<bool> disarmedByRecorder { false };
    std::atomic<bool> takeReady { false };
    juce::Value recordingState;

protected:
    void setParameterAt (int index, float value) override;
};
