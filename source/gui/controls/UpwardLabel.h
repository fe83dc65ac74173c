#pragma once

#include "gui/theme/LabelLookAndFeels.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A label whose text reads upward: laid out lying, as a label of that size
// would be, and turned. It is no turned component: it sits in the upright box
// the turned label covers and turns only its drawing. JUCE clips a turned
// child to a path, and where the path's edge meets an edge between pieces of
// the clip (a kept frame's stale strips), the software renderer can lose the
// end of a fill: the label's background then ran over its parent's drawing
// to the end of the clip. An upright child's clip stays a list of rectangles.
// Its look must be one of the text labels' (it draws through drawLabelIn).
// (Header only: a new source file would regroup the library's unity batches.)
class UpwardLabel : public juce::Label
{
public:
    // Where setBounds (lying) and setTransform (turn) would have shown it.
    void setTurnedBounds (juce::Rectangle<int> lying, const juce::AffineTransform& turn)
    {
        const auto box = lying.toFloat().transformedBy (turn).getSmallestIntegerContainer();
        lyingArea = lying.withZeroOrigin();
        toBox = juce::AffineTransform::translation (lying.getPosition().toFloat())
                    .followedBy (turn)
                    .translated (-box.getPosition().toFloat());
        setBounds (box);
        repaint();
    }

    void paint (juce::Graphics& g) override
    {
        auto* look = dynamic_cast<ZelCLAF_TextLabel*> (&getLookAndFeel());
        jassert (look != nullptr);

        if (look == nullptr || lyingArea.isEmpty())
            return;

        g.addTransform (toBox);
        look->drawLabelIn (g, *this, lyingArea);
    }

private:
    juce::Rectangle<int> lyingArea;
    juce::AffineTransform toBox;
};
