#pragma once

#include <cstdint>

// One sequencer note that ends in the current block: where the main engine
// writes its Note Off, and the id of the step event that started it.
struct EndedNote
{
    int32_t note = 0;
    int32_t samplePosition = 0;
    int32_t eventId = 0;
};

// One echo note that ends in the current block (filled by the effects rack).
struct EchoEnd
{
    int32_t samplePosition = 0;
    int32_t echoId = 0;
};
