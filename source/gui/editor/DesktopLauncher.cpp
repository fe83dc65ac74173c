#include "gui/editor/DesktopLauncher.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace DesktopLauncher
{
juce::StringArray openCommand (const juce::String& pathOrAddress)
{
    return { "xdg-open", pathOrAddress };
}

namespace
{
bool open (const juce::String& pathOrAddress)
{
#if JUCE_LINUX || JUCE_BSD
    // xdg-open returns once the viewer is started; the processes are kept
    // until then so that each one is reaped (asking whether it runs does).
    static std::vector<std::unique_ptr<juce::ChildProcess>> started;
    started.erase (std::remove_if (started.begin(), started.end(), [] (auto& p) { return ! p->isRunning(); }),
                   started.end());

    auto process = std::make_unique<juce::ChildProcess>();

    if (! process->start (openCommand (pathOrAddress), 0))
        return false;

    started.push_back (std::move (process));
    return true;
#else
    return juce::File (pathOrAddress).startAsProcess();
#endif
}
} // namespace

bool openFolder (const juce::File& folder)
{
    return open (folder.getFullPathName());
}
} // namespace DesktopLauncher
