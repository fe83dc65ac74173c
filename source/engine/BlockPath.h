#pragma once

#include <cstddef>

// Marks the functions every audio block runs. The compiler places them
// together in the binary (.text.hot), so a block whose code a busy host has
// pushed out of the caches reads it from a few pages, not from dozens spread
// over the library: a page's first touch after that costs far more than a line.
#if defined(__GNUC__)
 #define ZQ_BLOCK_PATH __attribute__ ((hot))
#else
 #define ZQ_BLOCK_PATH
#endif

// A block that stores a value its slot already holds still dirties the
// line, and the next core to run the block must fetch it back: a host
// hands each block to whichever of its threads is free. These write only
// what changes.
template <typename T, typename V>
inline void storeIfChanged (T& slot, V value) noexcept
{
    if (slot != value)
        slot = value;
}

// A MidiBuffer's clear() writes its size even when that is 0 already.
template <typename Buffer>
inline void clearIfFilled (Buffer& buffer) noexcept
{
    if (! buffer.isEmpty())
        buffer.clear();
}

// Asks for the lines of [p, p + bytes) without waiting for them. A block's
// own data sits on lines another core wrote last (a host runs each block on
// whichever thread is free), and each object it reads names the next: read
// one after the other, each line waits for the one before. Asked for all at
// the start, they arrive together.
inline void prefetchLines (const void* p, size_t bytes) noexcept
{
#if defined(__GNUC__)
    if (p == nullptr)
        return;
    const auto* c = static_cast<const char*> (p);
    for (size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch (c + offset);
#else
    (void) p;
    (void) bytes;
#endif
}

// The same for the members of one object from `from` up to `to`.
inline void prefetchSpan (const void* from, const void* to) noexcept
{
    const auto* a = static_cast<const char*> (from);
    const auto* b = static_cast<const char*> (to);
    if (a < b)
        prefetchLines (a, static_cast<size_t> (b - a));
}

// Asks for the code every default block runs, into the core's second-level
// cache: the sections the link order puts between two markers. Between two
// long periods a host runs other work and the code leaves the core's caches;
// asked for at once it arrives together, not a line at a time as the block
// runs into it. A link that did not order the sections leaves the markers
// side by side, and a line or two is asked for.
void prefetchBlockCode() noexcept;

#if defined(__SSE__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 1)
 #include <xmmintrin.h>

// Denormals flushed to zero for a block, as juce::ScopedNoDenormals does, but
// inline: JUCE's lies on a page of its own that every block would touch.
class BlockDenormalGuard
{
public:
    BlockDenormalGuard() noexcept : saved (_mm_getcsr()) { _mm_setcsr (saved | flushAndTreatAsZero); }
    ~BlockDenormalGuard() noexcept { _mm_setcsr (saved); }

    BlockDenormalGuard (const BlockDenormalGuard&) = delete;
    BlockDenormalGuard& operator= (const BlockDenormalGuard&) = delete;

private:
    static constexpr unsigned int flushAndTreatAsZero = 0x8040; // FTZ and DAZ
    unsigned int saved;
};
#else
 #include <juce_audio_basics/juce_audio_basics.h>
using BlockDenormalGuard = juce::ScopedNoDenormals;
#endif
