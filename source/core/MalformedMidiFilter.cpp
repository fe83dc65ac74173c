#include "core/MalformedMidiFilter.h"
#include "engine/BlockPath.h"

#include <cstring>

namespace
{
// JUCE's MidiBuffer layout: per event an int32 sample position, a uint16 size, then the bytes.
constexpr int eventHeaderSize = (int) (sizeof (juce::int32) + sizeof (juce::uint16));

int eventSize (const juce::uint8* event) noexcept
{
    return eventHeaderSize + juce::readUnaligned<juce::uint16> (event + sizeof (juce::int32));
}
} // namespace

bool isMalformedChannelMessage (const juce::uint8* data, int numBytes) noexcept
{
    if (numBytes < 1 || data[0] < 0x80 || data[0] >= 0xf0)
        return false;

    for (int i = 1; i < numBytes; ++i)
        if (data[i] > 127)
            return true;

    return false;
}

ZQ_BLOCK_PATH int dropMalformedChannelMessages (juce::MidiBuffer& midi) noexcept
{
    int malformed = 0;

    for (const auto meta : midi)
        if (isMalformedChannelMessage (meta.data, meta.numBytes))
            ++malformed;

    if (malformed == 0)
        return 0;

    // Compact the events that stay towards the front of the buffer's own storage.
    auto& bytes = midi.data;
    auto* raw = bytes.getRawDataPointer();
    const int total = bytes.size();
    int kept = 0;

    for (int read = 0; read < total;)
    {
        const int size = eventSize (raw + read);

        if (! isMalformedChannelMessage (raw + read + eventHeaderSize, size - eventHeaderSize))
        {
            if (kept != read)
                std::memmove (raw + kept, raw + read, (size_t) size);

            kept += size;
        }

        read += size;
    }

    // Removing the tail through the array may shrink (reallocate) its storage;
    // emptying it keeps the storage, and the kept bytes are put back in place.
    bytes.clearQuick();

    for (int i = 0; i < kept; ++i)
    {
        const auto b = raw[i];
        bytes.add (b);
    }

    return malformed;
}
