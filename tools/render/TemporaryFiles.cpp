/*
 * Keeps the paths of files to delete in a fixed table that a signal handler can walk. remember()
 * copies a path into a free slot, forget() gives the slot back, and removeWhenStopped() ties
 * removeAll() to the stop signals and to normal exit.
 */
#include "TemporaryFiles.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#if defined (_WIN32)
 #include <wchar.h>
#else
 #include <unistd.h>
#endif

namespace zqrender::temporaryFiles
{

namespace
{
#if defined (_WIN32)
using PathChar = wchar_t;
#else
using PathChar = char;
#endif

// Fixed storage: a signal handler may neither allocate nor lock.
constexpr int numSlots = 8;
constexpr size_t maxPathChars = 4096;
PathChar paths[numSlots][maxPathChars];
std::atomic<bool> claimed[numSlots]; // taken by remember(), until forget()
std::atomic<bool> inUse[numSlots];   // filled, for a handler to remove

void removeAll() noexcept
{
    for (int i = 0; i < numSlots; ++i)
    {
        // Clearing the flag while reading it means a path is removed once, even if a signal
        // interrupts the exit callback.
        if (! inUse[i].exchange (false))
            continue;

       #if defined (_WIN32)
        _wremove (paths[i]);
       #else
        ::unlink (paths[i]);
       #endif
    }
}

extern "C" void removeAndStop (int signalNumber)
{
    removeAll();
    // With the default action restored, raising the signal again ends the process as stopped by
    // that signal.
    std::signal (signalNumber, SIG_DFL);
    std::raise (signalNumber);
}
} // namespace

void removeWhenStopped()
{
    for (int s : { SIGINT, SIGTERM
                  #if ! defined (_WIN32)
                   , SIGHUP
                  #endif
                 })
        std::signal (s, removeAndStop);

    std::atexit ([] { removeAll(); });
}

int remember (const juce::File& file)
{
   #if defined (_WIN32)
    const auto* text = file.getFullPathName().toWideCharPointer();
   #else
    const auto* text = file.getFullPathName().toRawUTF8();
   #endif

    size_t length = 0;

    while (text[length] != 0)
        ++length;

    // The closing zero needs a place too, so the longest path that fits has 4095 characters.
    if (length >= maxPathChars)
        return -1;

    for (int i = 0; i < numSlots; ++i)
    {
        // Claimed first, filled next, and only then marked in use for a handler.
        if (claimed[i].exchange (true))
            continue;

        for (size_t c = 0; c <= length; ++c)
            paths[i][c] = (PathChar) text[c];

        inUse[i].store (true);
        return i;
    }

    return -1;
}

void forget (int slot) noexcept
{
    if (slot < 0 || slot >= numSlots)
        return;

    // Released last: were claimed cleared first, another remember() could fill the slot and then
    // lose its inUse mark here.
    inUse[slot].store (false);
    claimed[slot].store (false);
}

} // namespace zqrender::temporaryFiles
