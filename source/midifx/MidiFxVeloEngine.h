#pragma once

#include "midifx/CurveText.h"
#include "midifx/MidiFxProcBase.h"

#include <array>

class MidiFxVeloData;

// Velocity: notes whose velocity lies in the (modulatable) range get an
// optional random spread and then go through the drawn 1,024-point curve.
class ZelMidiFX_VeloEngine : public ZelMidiFxProcBase
{
public:
    explicit ZelMidiFX_VeloEngine (MidiFxVeloData* model);

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

    // The curve at v (0..1), interpolated between its points.
    float curveAt (float v) const noexcept;

    juce::Random random;

private:
    void setTable (const CurveText::Curve& points) noexcept;

    MidiFxVeloData* data;
    // The points and one guard point after them, so the last point needs no test.
    std::array<float, CurveText::numPoints + 1> table {};
    CurveText::Curve staging {};
};
