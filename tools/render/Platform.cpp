#include "Platform.h"

#include <cstdio>
#include <cstdlib>

#if defined (_WIN32)
 #include <fcntl.h>
 #include <io.h>
 #include <windows.h>
#else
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
    const auto set = [&folder] (const char* variable, const char* relative)
    {
        const auto path = folder.getChildFile (relative);
        return path.createDirectory().wasOk() && setenv (variable, path.getFullPathName().toRawUTF8(), 1) == 0;
    };

    return set ("HOME", ".") && set ("XDG_CONFIG_HOME", ".config") && set ("XDG_DATA_HOME", ".local/share")
        && set ("XDG_CACHE_HOME", ".cache") && set ("XDG_STATE_HOME", ".local/state");
   #endif
}

namespace
{
#if defined (_WIN32)
LONG WINAPI sayWhyBeforeCrashing (EXCEPTION_POINTERS* info)
{
    std::fprintf (stderr, "render: crashed (exception 0x%08lX at %p)\n",
                  static_cast<unsigned long> (info->ExceptionRecord->ExceptionCode),
                  info->ExceptionRecord->ExceptionAddress);
    std::fflush (stderr);
    return EXCEPTION_CONTINUE_SEARCH;
}
#else
// Only async-signal-safe calls: the text is put together by hand.
void sayWhyBeforeCrashing (int signal)
{
    const char* name = signal == SIGSEGV ? "SIGSEGV" : signal == SIGBUS ? "SIGBUS" : signal == SIGILL ? "SIGILL"
                     : signal == SIGFPE ? "SIGFPE" : "SIGABRT";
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
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset (&action.sa_mask);

    for (const auto signal : { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT })
        sigaction (signal, &action, nullptr);
   #endif
}

} // namespace zqrender::platform
