/*
 * Stores three modulatable velocity settings and a drawn curve. Parameters arrive by index and are
 * routed to a setting through modulatedValue, while a curve arrives through setCurve, directly or
 * decoded from state text, and waits under the lock for takeCurve.
 */
#include "midifx/MidiFxVeloData.h"

namespace
{
    // The order must match the cases of modulatedValue, since parameter indices and saving both
    // rely on it.
    const char* const valueIds[] = { "fx_vel_rnd", "fx_vel_rnghi", "fx_vel_rnglo" };
}

// The straight line is raised as a new curve at once, so the engine never
// runs on its own start-up table.
MidiFxVeloData::MidiFxVeloData()
    : engineCurve (CurveText::straightLine()), savedCurve (engineCurve)
{
}

void MidiFxVeloData::initialise()
{
    juce::StringArray ids { "fx_vel_onoff" };
    for (auto* id : valueIds)
        addWithTwoSlots (ids, id);
    resetState ("MidiFX_Velocity", ids);
}

void MidiFxVeloData::setParameterAt (int index, float value)
{
    if (index == 0)
    {
        onFlag.exchange (ParamConvert::toSwitch (value));
        return;
    }

    // Each setting takes five consecutive indices after the switch: index 8 gives 7 / 5 = 1, the
    // range high, and 7 % 5 = 2 as the part within it. From index 16 on, modulatedValue returns
    // null and nothing is stored.
    const int valueIndex = (index - 1) / 5;
    if (auto* v = modulatedValue (valueIndex))
        if (storeModulated ((index - 1) % 5, value, *v))
            updateModActiveFlag (valueIndex);
}

ModulatedValue* MidiFxVeloData::modulatedValue (int valueIndex) noexcept
{
    switch (valueIndex)
    {
        case 0: return &randomAmount;
        case 1: return &rangeHigh;
        case 2: return &rangeLow;
        default: return nullptr;
    }
}

void MidiFxVeloData::writeToValueTree()
{
    if (! canWrite())
        return;

    for (int v = 0; v < 3; ++v)
        writeModulated (valueIds[v], *modulatedValue (v));
}

void MidiFxVeloData::readCurveFromBase64 (const juce::String& text)
{
    if (text.isEmpty())
        return;

    // Decoding into a local curve keeps a failed attempt from touching the stored ones.
    Curve points;
    if (! CurveText::decode (text, points))
        return;

    CurveText::clampToUnit (points);
    setCurve (points);
}

void MidiFxVeloData::setCurve (const Curve& points)
{
    // Both copies and the flag change under one lock, so the saved and engine curves cannot
    // differ.
    const juce::SpinLock::ScopedLockType sl (lock);
    engineCurve = points;
    savedCurve = points;
    curveChanged.store (true);
}

void MidiFxVeloData::writeCurveToBase64 (juce::String& text) const
{
    text = CurveText::encode (getSavedCurve());
}

MidiFxVeloData::Curve MidiFxVeloData::getSavedCurve() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return savedCurve;
}

bool MidiFxVeloData::takeCurve (Curve& dest) noexcept
{
    return takeOverIfFlagged (curveChanged, [&] { dest = engineCurve; });
}
