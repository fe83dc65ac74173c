#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Note names in the host's octave convention: middle C (note 60) is C5 in FL
// Studio, C4 in Pro Tools, the Cakewalk hosts and Reaper, and C3 elsewhere.
// A negative octave is written with a leading "-" (note 0 is -C2 by default).
juce::String midiNoteNameForHost (int note, juce::PluginHostType::HostType host);

// The same for the host this plug-in runs in.
juce::String midiNoteNameForHost (int note);
