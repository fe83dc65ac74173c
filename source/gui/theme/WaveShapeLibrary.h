#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>
#include <map>

// The modulators' waveform icons (open outlines in a 100 x 100 design box,
// stroked by their users) and the generators that draw one step of the step
// LFO as a filled shape. One process-wide instance through
// juce::SharedResourcePointer; immutable after construction.
class WaveShapeLibrary
{
public:
    static constexpr int numLfoWaveIcons = 8;
    static constexpr int numStepShapes = 13;

    // The texts the icon users look their icon up by, in index order.
    static const std::array<const char*, numLfoWaveIcons> lfoWaveNames;
    static const std::array<const char*, numStepShapes> stepShapeNames;

    using ShapeGenerator = void (*) (juce::Path&, float amount, juce::Rectangle<float> bounds);

    WaveShapeLibrary();

    // Copies of the icons. An index outside the table gives an empty path.
    juce::Path getLfoWaveIcon (int index) const;
    juce::Path getStepWaveIcon (int index) const;

    // A new path with the step shape for `amount` (the shape's height as a
    // fraction of the bounds); an unknown shape number gives an empty path.
    juce::Path getShapePath (int shapeNumber, float amount, juce::Rectangle<float> bounds) const;

private:
    std::array<juce::Path, numLfoWaveIcons> lfoWaveIcons;
    std::array<juce::Path, numStepShapes> stepWaveIcons;
    std::map<int, ShapeGenerator> shapeGenerators;

    JUCE_DECLARE_NON_COPYABLE (WaveShapeLibrary)
};
