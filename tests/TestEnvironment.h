#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace zqtest
{
// Points HOME and XDG_CONFIG_HOME at a fresh folder for this process.
inline std::string useScratchHome()
{
    static std::string home = []
    {
        std::string base = std::getenv ("TMPDIR") != nullptr ? std::getenv ("TMPDIR") : "/tmp";
        std::string templ = base + "/zq-home-XXXXXX";
        char* made = mkdtemp (templ.data());
        std::string dir = made != nullptr ? std::string (made) : base;
        setenv ("HOME", dir.c_str(), 1);
        setenv ("XDG_CONFIG_HOME", (dir + "/.config").c_str(), 1);
        return dir;
    }();
    return home;
}
} // namespace zqtest
