#pragma once

#include "gui/theme/ZelCLAF_Base.h"

#define ZQ_LABEL_DRAWING void drawLabel (juce::Graphics&, juce::Label&) override;

// Labels that draw more than a line of text. One shared instance each.

// The hexagon's step LED: a dot in the label's text colour, no text.
class ZelCLAF_HexaStepLedLabel : public ZelCLAF_Base
{
public:
    ZQ_LABEL_DRAWING
};

// An information icon in the text colour, no text.
class ZelCLAF_InfoSvgLabel : public ZelCLAF_Base
{
public:
    ZQ_LABEL_DRAWING
};

// Multi-slider row labels: with the property "SVG", the texts ">", "<", "=",
// "?" and "C" show icons (others show nothing); without it, the text.
class ZelCLAF_HexaMsliderLabel : public ZelCLAF_Base
{
public:
    ZQ_LABEL_DRAWING
};

// Text turned to read from bottom to top, sized by the label's width.
class ZelCLAF_VerticalLabel : public ZelCLAF_Base
{
public:
    ZQ_LABEL_DRAWING
};

#undef ZQ_LABEL_DRAWING
