/*
 * Asks the operating system for this process's memory and CPU use, with one set of functions for
 * Windows and another for the rest, chosen at compile time. No state is kept between calls, so a
 * caller measures a span by subtracting two CPU readings. A failed memory query gives -1, a failed
 * CPU query 0.0, which looks like a real reading.
 */
#include "ProcessUsage.h"

#if defined (_WIN32)
 #include <windows.h>
 #include <psapi.h>
#else
 #include <malloc.h>
 #include <sys/resource.h>
 #include <time.h>
 #include <unistd.h>
 #include <fstream>
#endif

namespace zqeditorhost::usage
{

#if defined (_WIN32)

namespace
{
double seconds (const FILETIME& kernel, const FILETIME& user)
{
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    const auto ticks = [] (const FILETIME& t) { return ((std::uint64_t) t.dwHighDateTime << 32) | t.dwLowDateTime; };
    // Ticks are 100 ns: 20000000 kernel plus 10000000 user ticks give 3.0 seconds.
    return (double) (ticks (kernel) + ticks (user)) * 1.0e-7;
}
} // namespace

std::int64_t residentBytes() noexcept
{
    PROCESS_MEMORY_COUNTERS counters {};
    return K32GetProcessMemoryInfo (GetCurrentProcess(), &counters, sizeof (counters))
               ? (std::int64_t) counters.WorkingSetSize
               : -1;
}

std::int64_t heapBytesInUse() noexcept { return -1; }

double threadCpuSeconds() noexcept
{
    FILETIME created, ended, kernel, user;
    return GetThreadTimes (GetCurrentThread(), &created, &ended, &kernel, &user) ? seconds (kernel, user) : 0.0;
}

double processCpuSeconds() noexcept
{
    FILETIME created, ended, kernel, user;
    return GetProcessTimes (GetCurrentProcess(), &created, &ended, &kernel, &user) ? seconds (kernel, user) : 0.0;
}

#else

std::int64_t residentBytes() noexcept
{
    // statm: total and resident size, in pages.
    std::ifstream statm ("/proc/self/statm");
    long long total = 0, resident = -1;

    // Tests the stream, not the numbers, since a failed parse can store 0.
    if (! (statm >> total >> resident))
        return -1;

    // For example, 2500 pages of 4096 bytes are 10240000 bytes.
    return (std::int64_t) resident * (std::int64_t) sysconf (_SC_PAGESIZE);
}

std::int64_t heapBytesInUse() noexcept
{
   #if defined (__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const auto info = mallinfo2();
    // Large blocks that malloc maps directly are counted only in hblkhd, so uordblks alone would
    // miss them.
    return (std::int64_t) (info.uordblks + info.hblkhd);
   #else
    return -1;
   #endif
}

double threadCpuSeconds() noexcept
{
    timespec t {};
    return clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t) == 0 ? (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9 : 0.0;
}

double processCpuSeconds() noexcept
{
    timespec t {};
    return clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t) == 0 ? (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9 : 0.0;
}

#endif

} // namespace zqeditorhost::usage
