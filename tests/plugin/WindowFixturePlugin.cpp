// The one plug-in behind the real-window checks' fixtures: the check names
// the fixture it opens in ZQ_WINDOW_FIXTURE, so JUCE's plug-in client is
// compiled and linked once rather than once a fixture.

#include "WindowFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    using namespace zqfixture;
    static const struct
    {
        const char* name;
        juce::AudioProcessor* (*make)();
    } fixtures[] = {
        { "controls", makeControlsFixture },
        { "acid", makeAcidFixture },
        { "fxunits", makeFxUnitsFixture },
        { "curvescale", makeCurveCcScaleFixture },
        { "pages", makeSequencerPagesFixture },
        { "m5816", makeM5816Fixture },
        { "modstrip", makeModStripFixture },
        { "euclid_hexa", makeEuclidHexaFixture },
        { "mpe_window", makeMpeWindowFixture },
    };

    const char* wanted = std::getenv ("ZQ_WINDOW_FIXTURE");

    for (const auto& fixture : fixtures)
        if (wanted != nullptr && std::strcmp (wanted, fixture.name) == 0)
            return fixture.make();

    std::fprintf (stderr, "ZqWindowFixture: ZQ_WINDOW_FIXTURE names no fixture: %s\n", wanted != nullptr ? wanted : "(unset)");
    std::abort();
}
