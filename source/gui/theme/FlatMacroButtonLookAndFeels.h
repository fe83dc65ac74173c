#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/WaveShapeLibrary.h"
#include "gui/theme/ZelCLAF_Base.h"

// Flat confirmation buttons, macro pads, echo step cells and the LFO option
// and waveform toggles. One shared instance each.

// Flat text button of the confirmation windows.
class ZelCLAF_FlatButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Macro button: a lit pad or a faint outline, no text.
class ZelCLAF_MacroButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Note Echo step on/off cell: a filled or outlined square.
class ZelCLAF_NoteEchoOnOffButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Note Echo tempo-sync toggle: a metronome.
class ZelCLAF_SyncButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// LFO option toggles: an icon chosen by the text ("Sync", "Phi", "Exp",
// "Sat", "SC"); "----" marks an unused slot.
class ZelCLAF_LfoButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// The eight LFO waveform toggles, each stroking its wave. The background pass
// hands its stroke width to the text pass of the same paint.
class ZelCLAF_WaveformButton : public ZelCLAF_Base
{
public:
    ZelCLAF_WaveformButton();
    ZQ_TEXT_BUTTON_DRAWING

private:
    juce::SharedResourcePointer<WaveShapeLibrary> shapes;
    float strokeWidth = 1.0f;
    const juce::StringArray waveNames { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
};
