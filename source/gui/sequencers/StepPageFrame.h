#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The frame that the sixteen-step pages (Acid, Step16) share: the randomise
// column at the left, the band of step lights along the top, the area of the
// rows below it and the sixteen step columns the rows line up on.
struct StepPageFrame
{
    juce::Rectangle<int> randomise, stepLights, rows;
    // Relative to the rows' left edge and top.
    juce::Array<juce::Rectangle<int>> columns;

    // lightsFraction: the lights' share of the height right of the randomise column.
    static StepPageFrame compute (int width, int height, float lightsFraction)
    {
        StepPageFrame f;
        const auto trunc = [] (float v) { return (int) v; };

        juce::Rectangle<int> a (1, 1, juce::jmax (0, width - 2), juce::jmax (0, height - 2));
        a.removeFromRight (trunc (0.006f * (float) a.getWidth()));
        a.removeFromBottom (juce::jmax (1, trunc (0.01f * (float) height)));

        f.randomise = a.removeFromLeft (trunc (0.038f * (float) a.getWidth()));
        f.stepLights = a.removeFromTop (trunc (lightsFraction * (float) a.getHeight()));
        f.stepLights.removeFromTop (1);

        const int c = trunc (0.0615f * (float) a.getWidth());
        const int firstX = a.getX() + (a.getWidth() - 16 * c - 15) / 2;
        juce::Array<juce::Rectangle<int>> columns;
        for (int k = 0; k < 16; ++k)
            columns.add ({ firstX + k * (c + 1), a.getY(), juce::jmax (0, c), a.getHeight() });

        // The lights run from the rows' left edge to the last column's right edge.
        f.stepLights = f.stepLights.withLeft (a.getX()).withRight (juce::jmax (a.getX(), columns.getLast().getRight()));
        f.stepLights.removeFromBottom (1);

        if (columns[0].getX() <= f.randomise.getRight())
            f.randomise.setRight (columns[0].getX() - 1);

        // Measured from the rows' left edge (the randomise column's right edge
        // unless it had to give way), so lights and rows share one origin.
        for (auto& column : columns)
            f.columns.add (column.translated (-a.getX(), -a.getY()));

        f.rows = a;
        return f;
    }
};
