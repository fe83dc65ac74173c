// Writes the heavy state (PlayingSession's heavy configuration: every
// sequencer feature on, the full rack, four units running and routed, macros
// on several values) as the plug-in's own state bytes, for hosts to load:
//
//   zq_heavy_state SEQ FILE    SEQ is the sequencer that plays (0-5)
//
// bench/ardour_dsp.py --state heavy loads it into every instance.

#include "../BenchScratchHome.h"
#include "../PlayingSession.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: zq_heavy_state SEQ FILE\n";
        return 2;
    }
    const int seqMode = juce::String (argv[1]).getIntValue();
    if (! juce::isPositiveAndBelow (seqMode, 6))
    {
        std::cerr << "zq_heavy_state: SEQ must be 0 to 5\n";
        return 2;
    }

    useScratchSettingsFolder();
    juce::ScopedJuceInitialiser_GUI juce;
    auto p = playing::makeConfigured (playing::heavy, seqMode, 1024);
    if (p == nullptr)
    {
        std::cerr << "zq_heavy_state: a parameter of the heavy state is unknown\n";
        return 1;
    }

    juce::MemoryBlock state;
    p->getStateInformation (state);
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    if (! file.replaceWithData (state.getData(), state.getSize()))
    {
        std::cerr << "zq_heavy_state: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
