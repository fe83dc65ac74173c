/*
 * Gives the rest of the tool one set of calls over the Windows and POSIX interfaces for terminals,
 * standard output, per-user folders, file times and crashes. The functions keep no state of their
 * own, but several change the whole process: the mode of standard output, the environment, the
 * crash handlers. Modification times are plain integers in the system's own unit and origin, so a
 * value from modificationTime() is meant to be handed back to setModificationTime() on the same
 * system.
 */
#include "Platform.h"

#include <cstdio>
#include <cstdlib>

#if defined (_WIN32)
 #include <fcntl.h>
 #include <io.h>
 #include <windows.h>
#else
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <csignal>
 #include <initializer_list>
 #include <cstring>
 #include <unistd.h>
#endif

namespace zqrender::platform
{

namespace
{
bool isTerminal (std::FILE* stream) noexcept
{
   #if defined (_WIN32)
    return _isatty (_fileno (stream)) != 0;
   #else
    return isatty (fileno (stream)) != 0;
   #endif
}
} // namespace

bool standardErrorIsTerminal() noexcept { return isTerminal (stderr); }
bool standardInputIsTerminal() noexcept { return isTerminal (stdin); }

void makeStandardOutputBinary() noexcept
{
   #if defined (_WIN32)
    _setmode (_fileno (stdout), _O_BINARY);
   #endif
}

bool moveUserFoldersInto (const juce::File& folder)
{
   #if defined (_WIN32)
    // JUCE asks the shell for these folders, never the environment.
    juce::ignoreUnused (folder);
    return false;
   #else
    // Each folder is made before its variable points to it, starting with "." for the folder
    // itself. The chain below stops at the first failure, leaving the variables set up to then as
    // they are. setenv() must not run while another thread reads the environment.
    const auto set = [&folder] (const char* variable, const char* relative)
    {
        const auto path = folder.getChildFile (relative);
        return path.createDirectory().wasOk() && setenv (variable, path.getFullPathName().toRawUTF8(), 1) == 0;
    };

    return set ("HOME", ".") && set ("XDG_CONFIG_HOME", ".config") && set ("XDG_DATA_HOME", ".local/share")
        && set ("XDG_CACHE_HOME", ".cache") && set ("XDG_STATE_HOME", ".local/state");
   #endif
}

#if defined (_WIN32)
namespace
{
// A handle for reading or writing times only; a folder needs backup semantics to open at all.
HANDLE openForTimes (const juce::File& file, DWORD access)
{
    return CreateFileW (file.getFullPathName().toWideCharPointer(), access,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}
} // namespace

std::optional<juce::int64> modificationTime (const juce::File& file)
{
    const auto handle = openForTimes (file, FILE_READ_ATTRIBUTES);

    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;

    FILETIME written {};
    // The result is kept rather than returned at once, so the handle is closed on both paths.
    const bool read = GetFileTime (handle, nullptr, nullptr, &written) != 0;
    CloseHandle (handle);

    if (! read)
        return std::nullopt;

    // The high half is widened before the shift, since shifting a 32-bit value by 32 bits is
    // undefined.
    return (juce::int64) (((juce::uint64) written.dwHighDateTime << 32) | written.dwLowDateTime);
}

bool setModificationTime (const juce::File& file, juce::int64 time)
{
    const auto handle = openForTimes (file, FILE_WRITE_ATTRIBUTES);

    if (handle == INVALID_HANDLE_VALUE)
        return false;

    FILETIME written {};
    written.dwLowDateTime = (DWORD) ((juce::uint64) time & 0xffffffffu);
    written.dwHighDateTime = (DWORD) ((juce::uint64) time >> 32);
    const bool set = SetFileTime (handle, nullptr, nullptr, &written) != 0;
    CloseHandle (handle);
    return set;
}
#else
std::optional<juce::int64> modificationTime (const juce::File& file)
{
    struct stat info {};

    if (stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return std::nullopt;

    return (juce::int64) info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec;
}

bool setModificationTime (const juce::File& file, juce::int64 time)
{
    constexpr juce::int64 perSecond = 1000000000;
    auto seconds = time / perSecond, rest = time % perSecond;

    // Division rounds towards zero, but tv_nsec must lie between 0 and 999999999. A time of -1
    // gives 0 seconds and a rest of -1, which becomes second -1 with 999999999 ns: the same
    // instant.
    if (rest < 0) // before 1970
    {
        rest += perSecond;
        --seconds;
    }

    // The first entry is the access time, which UTIME_OMIT leaves untouched.
    const timespec times[2] = { { 0, UTIME_OMIT }, { (time_t) seconds, (long) rest } };
    return utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0) == 0;
}
#endif

namespace
{
#if defined (_WIN32)
LONG WINAPI sayWhyBeforeCrashing (EXCEPTION_POINTERS* info)
{
    std::fprintf (stderr, "render: crashed (exception 0x%08lX at %p)\n",
                  static_cast<unsigned long> (info->ExceptionRecord->ExceptionCode),
                  info->ExceptionRecord->ExceptionAddress);
    std::fflush (stderr);
    // Passes the exception on, so the system still ends the process with it.
    return EXCEPTION_CONTINUE_SEARCH;
}
#else
// Only async-signal-safe calls: the text is put together by hand.
void sayWhyBeforeCrashing (int signal)
{
    const char* name = signal == SIGSEGV ? "SIGSEGV" : signal == SIGBUS ? "SIGBUS" : signal == SIGILL ? "SIGILL"
                     : signal == SIGFPE ? "SIGFPE" : "SIGABRT";
    // The longest text is 26 characters and its terminator, well inside the 64; a longer name or
    // message has to stay within that.
    char text[64] = "render: crashed (";
    std::strcat (text, name);
    std::strcat (text, ")\n");
    [[maybe_unused]] const auto written = write (STDERR_FILENO, text, std::strlen (text));
    std::raise (signal); // the handler was reset: the process ends as it would have
}
#endif
} // namespace

void sayWhyOnCrash() noexcept
{
   #if defined (_WIN32)
    SetUnhandledExceptionFilter (sayWhyBeforeCrashing);
   #else
    struct sigaction action {};
    action.sa_handler = sayWhyBeforeCrashing;
    // SA_RESETHAND puts the default action back on entry, so raise() in the handler ends the
    // process instead of coming back here. SA_NODEFER leaves the signal unblocked, so that raise()
    // takes effect at once.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset (&action.sa_mask);

    for (const auto signal : { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT })
        sigaction (signal, &action, nullptr);
   #endif
}

} // namespace zqrender::platform
