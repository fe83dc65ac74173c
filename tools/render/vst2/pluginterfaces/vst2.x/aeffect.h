// VST 2.4-compatible interface from Debian's fst-dev, for JUCE's VST2 hosting.
//
// fst declares a speaker arrangement's speakers as a flexible array, while
// JUCE's hosting code sizes one as the original interface does, with room
// for eight speakers inside the struct; with fst's type it writes past its
// allocation when it asks a plug-in for its buses. Here fst's type gets
// another name and the arrangement has its usual eight-speaker layout.
#pragma once
#define VstSpeakerArrangement VstSpeakerArrangementWithoutRoom
#include <pluginterfaces/fst/aeffect.h>
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};
