/*
 * Hands a drawn curve from its writers to the engine under a busy flag. Writers and savers wait
 * for the flag, while the engine tries it once and otherwise carries on with the curve it has. A
 * second flag, curveChanged, tells the engine that a curve is waiting.
 */
#include "modulation/ModMpeData.h"
#include "engine/BlockPath.h"
#include "modulation/ModSettingsIds.h"

#include <thread>

ModMpeData::ModMpeData() = default;

void ModMpeData::initParameterIds (int unitIndex)
{
    idList.assign (ModSettingsIds::forUnit (unitIndex, { "_mpenv_frate", "_mpenv_srate", "_mpenv_sync" }));
}

void ModMpeData::setParameterAt (int index, float value)
{
    switch (index)
    {
        case 0: freeRate.exchange (value); break;
        case 1: syncedRate.exchange (value); break;
        case 2: sync.exchange (ParamConvert::toSwitch (value)); break;
        default: break;
    }
}

void ModMpeData::acquireBusy() const noexcept
{
    // The audio thread holds the flag only for one copy of the curve.
    while (curveBusy.exchange (true, std::memory_order_acquire))
        std::this_thread::yield();
}

void ModMpeData::setCurveFromBase64 (const juce::String& text)
{
    if (text.isEmpty())
        return;

    Curve points;
    if (CurveText::decode (text, points))
        writeCurve (points);
}

void ModMpeData::writeCurve (const Curve& points)
{
    // Limited on a local copy before the flag is taken, so that the engine is kept out only for
    // the copying.
    Curve cleaned = points;
    CurveText::clampToUnit (cleaned);

    acquireBusy();
    curveChanged.store (false);
    engineCurve = cleaned;
    mpeCurve = cleaned;
    curveChanged.store (true);
    releaseBusy();
}

ZQ_BLOCK_PATH bool ModMpeData::takeCurve (Curve& dest) noexcept
{
    if (! curveChanged.load())
        return false;

    bool expected = false;
    // On failure curveChanged stays set, so a later call can still pick the curve up.
    if (! curveBusy.compare_exchange_strong (expected, true, std::memory_order_acquire))
        return false;

    dest = engineCurve;
    // Cleared before the flag is released: done afterwards, it could wipe the mark of a curve
    // written in between.
    curveChanged.store (false);
    releaseBusy();
    return true;
}

ModMpeData::Curve ModMpeData::getSavedCurve() const
{
    acquireBusy();
    Curve copy = mpeCurve;
    releaseBusy();
    return copy;
}

void ModMpeData::writeCurveToBase64 (juce::String& text) const
{
    text = CurveText::encode (getSavedCurve());
}
