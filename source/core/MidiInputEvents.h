#pragma once

#include <cstdint>

// One sorted incoming note handed to the main engine and to the message thread.
struct MidiInputEvent
{
    enum Kind : int32_t { transposeKey = 0, snapshotKey = 1, triggerKey = 2 };

    int32_t kind = 0;
    int32_t samplePosition = 0;
    int32_t isNoteOn = 0;
    int32_t noteNumber = 0;
};

inline bool operator== (const MidiInputEvent& a, const MidiInputEvent& b) noexcept
{
    return a.kind == b.kind && a.samplePosition == b.samplePosition
        && a.isNoteOn == b.isNoteOn && a.noteNumber == b.noteNumber;
}

// One message of a learned controller. The audio thread knows parameters by
// index only; the ID text stays on the message thread.
struct CcInputEvent
{
    float value = 0.0f;
    int32_t parameterIndex = -1;

    // Exactly 1.0 for 127 alone: actions compare against it.
    static float scaleControllerValue (int controllerValue) noexcept
    {
        return controllerValue == 127 ? 1.0f : (float) controllerValue * 0.00787401f;
    }
};

// A controller bound while learning was armed, for the message thread to record.
struct LearnedController
{
    int32_t controllerNumber = -1;
    int32_t parameterIndex = -1;
};
