#pragma once

#include <cstdint>

// One sequencer note that ends in the current block: where the main engine
// writes its Note Off, the id of the step event that started it, and the
// channel it started on (its Note Off goes there, even after a channel change).
struct EndedNote
{
    int32_t note = 0;
    int32_t samplePosition = 0;
    int32_t eventId = 0;
    int32_t channel = 1;
};

// One echo note that ends in the current block (filled by the effects rack).
struct EchoEnd
{
    int32_t samplePosition = 0;
    int32_t echoId = 0;
};
