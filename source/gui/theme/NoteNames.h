#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

// How the sequencer pages name pitches after the user set a scale map: a
// direct flag, a root 0..11 and, per input pitch class, the mapped class
// (-1 for a dropped note, up to 12).
struct ScaleDisplayState
{
    bool direct = false;
    int root = 0;
    std::array<int, 12> table { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
};

// Implemented by the editor's main panel, which owns the scale display state;
// noteNameOfPitch finds it among a control's parents.
class ScaleDisplayOwner
{
public:
    virtual ~ScaleDisplayOwner() = default;
    virtual const ScaleDisplayState& getScaleDisplayState() const = 0;
};

// "C" .. "B", index 12 "C" again.
const juce::StringArray& noteNameTable();

// The note name the pitch knobs and labels show for `pitch` (0 or more) on a
// control inside the main panel: mapped through the scale display state of the
// nearest ScaleDisplayOwner parent, or unmapped without one. A dropped pitch
// class reads "--".
juce::String noteNameOfPitch (double pitch, juce::Component* control);
