#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The frame shared by the sixteen-step pages that carry a row randomise
// column: that column at the left edge, the band of step lights over the
// sixteen step columns, and the area the rows share below it.
struct SequencerPageFrame
{
    juce::Rectangle<int> randomise, stepLights;
    // Below the lights; its x is the rows' common left edge.
    juce::Rectangle<int> rows;
    // Relative to the rows' common left edge and top.
    juce::Array<juce::Rectangle<int>> columns;

    // The page inset by 1, less 0.006 of its width on the right and at least
    // 1 pixel at the bottom; the column takes 0.038 of the width, the lights
    // lightsFraction of the height. Sixteen columns of 0.0615 of the rows'
    // width, 1 pixel apart, are centred in it; the lights run over them and
    // the randomise column ends left of the first one.
    static SequencerPageFrame layOut (int width, int height, float lightsFraction)
    {
        SequencerPageFrame f;
        const auto trunc = [] (float v) { return (int) v; };

        juce::Rectangle<int> a (1, 1, juce::jmax (0, width - 2), juce::jmax (0, height - 2));
        a.removeFromRight (trunc (0.006f * (float) a.getWidth()));
        a.removeFromBottom (juce::jmax (1, trunc (0.01f * (float) height)));

        f.randomise = a.removeFromLeft (trunc (0.038f * (float) a.getWidth()));
        f.stepLights = a.removeFromTop (trunc (lightsFraction * (float) a.getHeight()));

        const int w = a.getWidth();
        const int c = trunc (0.0615f * (float) w);
        const int firstX = a.getX() + trunc ((float) (w - 16 * c - 15) * 0.5f);
        juce::Array<juce::Rectangle<int>> columns;
        for (int k = 0; k < 16; ++k)
            columns.add ({ firstX + k * (c + 1), a.getY(), juce::jmax (0, c), a.getHeight() });

        f.stepLights = f.stepLights.withRight (juce::jmax (a.getX(), columns.getLast().getRight()));
        f.stepLights.removeFromTop (juce::jmin (1, f.stepLights.getHeight()));
        f.stepLights.removeFromBottom (juce::jmin (1, f.stepLights.getHeight()));

        if (columns[0].getX() <= f.randomise.getRight())
            f.randomise.setRight (columns[0].getX() - 1);

        for (auto& column : columns)
            f.columns.add (column.translated (-a.getX(), -columns[0].getY()));

        f.rows = a;
        return f;
    }
};
