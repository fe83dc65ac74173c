/*
 * Builds a note's name from its pitch class and an octave number shifted by the host's convention;
 * the one-argument form supplies the detected host.
 */
#include "gui/editor/HostNoteNames.h"

#include <cstdlib>

namespace
{
int octaveOffsetFor (juce::PluginHostType::HostType host) noexcept
{
    using H = juce::PluginHostType;

    switch (host)
    {
        case H::FruityLoops:
            return 0;

        case H::AvidProTools:
        case H::CakewalkSonar8:
        case H::CakewalkSonarGeneric:
        case H::CakewalkByBandlab:
        case H::Reaper:
            return -1;

        default:
            return -2;
    }
}
} // namespace

juce::String midiNoteNameForHost (int note, juce::PluginHostType::HostType host)
{
    static const juce::StringArray pitchNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // Floor division keeps a (never passed) negative note's pitch class valid.
    const int octave = (note >= 0 ? note / 12 : -((11 - note) / 12)) + octaveOffsetFor (host);
    const int pitchClass = ((note % 12) + 12) % 12;
    // The sign goes before the pitch name: by default note 22 has octave 1 - 2 = -1 and reads
    // "-A#1".
    return juce::String (octave < 0 ? "-" : "") + pitchNames[pitchClass] + juce::String (std::abs (octave));
}

juce::String midiNoteNameForHost (int note)
{
    // Detected at the first call and kept, since the host cannot change while the process runs.
    static const auto host = juce::PluginHostType().type;
    return midiNoteNameForHost (note, host);
}
