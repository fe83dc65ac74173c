#pragma once

#include "midifx/CurveText.h"
#include "modulation/ParameterIdList.h"
#include "modulation/PublishedValue.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// One unit's MPE-envelope settings and its drawn curve. The curve is kept
// twice: the engine curve, which the audio thread takes over, and `mpeCurve`,
// which the state writer saves. Writers and the audio thread exclude each
// other with the busy flag; the audio thread only ever tries to take it.
class ModMpeData : public ParameterReceiver
{
public:
    using Curve = CurveText::Curve;

    ModMpeData();

    void initParameterIds (int unitIndex);

    // State loader: empty, short or undecodable text leaves the curve as it is.
    void setCurveFromBase64 (const juce::String& text);
    void writeCurveToBase64 (juce::String& text) const;

    // Any writer (the envelope editor, the state loader): installs the points,
    // limited to 0..1, as both copies. Waits while the audio thread copies.
    void writeCurve (const Curve& points);

    // Audio thread: when a new curve waits and the busy flag is free, copies
    // the engine curve into `dest` and returns true. Never waits.
    bool takeCurve (Curve& dest) noexcept;

    Curve getSavedCurve() const;

    std::atomic<float> freeRate { 0.5f };
    std::atomic<float> syncedRate { 12.0f };
    std::atomic<bool> sync { false };
    std::atomic<bool> curveChanged { false };
    mutable std::atomic<bool> curveBusy { false };

    PublishedValue scanPosition;

    // The editor's envelope points; guarded by `lock`. The engine never reads it.
    juce::ValueTree mpePointsTree;
    juce::CriticalSection lock;

protected:
    void setParameterAt (int index, float value) override;

private:
    void acquireBusy() const noexcept;
    void releaseBusy() const noexcept { curveBusy.store (false, std::memory_order_release); }

    Curve engineCurve {};
    Curve mpeCurve {};
};
