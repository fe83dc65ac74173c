#pragma once

#include <cstdint>

// One sequencer note that ends in the current block: where the main engine
// writes its Note Off, the id of the step event that started it, the channel
// it started on (its Note Off goes there, even after a channel change) and the
// token its Note On was written with.
struct EndedNote
{
    int32_t note = 0;
    int32_t samplePosition = 0;
    int32_t eventId = 0;
    int32_t channel = 1;
    uint32_t token = 0;
};

// What the main engine made of one step event: the id of the sounding note
// that carries it (its own id when it starts a note, the id of the sliding
// note it was tied into), or -1 when it sounds nothing.
struct StepEventFate
{
    int32_t eventId = -1;
    int32_t soundingId = -1;
};

// One echo note that ends in the current block (filled by the effects rack);
// a samplePosition of the block's length is the next block's first sample.
struct EchoEnd
{
    int32_t samplePosition = 0;
    int32_t echoId = 0;
};
