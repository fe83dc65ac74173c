#include "Platform.h"

#include <cstdio>
#include <cstdlib>

#if defined (_WIN32)
 #include <fcntl.h>
 #include <io.h>
#else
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

} // namespace zqrender::platform
