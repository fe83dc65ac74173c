#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// Buttons of the MIDI effect panels and the MIDI input map. One shared
// instance each.

// Two-way switch: the texts of "choice1" and "choice2" side by side, the
// selected half lit (left when off, right when on).
class ZelCLAF_ChoiseButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Buttons of the second scaler's key editor; "<" and ">" as chevrons.
class ZelCLAF_DirButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// The twelve note keys of the second scaler's key editor.
class ZelCLAF_ScaleNoteButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// The "CC Page" switch of the Midi CC panel.
class ZelCLAF_PageButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// The two-line "Root" / "Shift" toggle of the scaler panel.
class ZelCLAF_RootShiftButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Held by the key editor but set on no component: the base look.
class ZelCLAF_ScaleKeyButton : public ZelCLAF_Base
{
};

// Held by the key editor but set on no component: draws nothing.
class ZelCLAF_TranspButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};
