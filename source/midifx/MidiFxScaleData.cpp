/*
 * Keeps the scale map in two forms: the text that goes into the saved state and the parsed numbers
 * that wait for the audio thread. A change in the bound tree leads to parseScaleMap, which stores
 * the text, parses it and raises mapDirty, all under the lock that takePendingMap tries.
 */
#include "midifx/MidiFxScaleData.h"

#include "midifx/ScaleMapText.h"

const juce::String MidiFxScaleData::identityMapText { "SCALE:0 1 2 3 4 5 6 7 8 9 10 11" };

MidiFxScaleData::MidiFxScaleData (juce::ValueTree processorScaleTree)
    : pendingMap (ScaleMapText::identity()), scaleTree (processorScaleTree)
{
    scaleTree.addListener (this);
}

MidiFxScaleData::~MidiFxScaleData()
{
    scaleTree.removeListener (this);
}

void MidiFxScaleData::initialise()
{
    juce::StringArray ids { "fx_scale_onoff" };
    addWithTwoSlots (ids, "fx_scale_root");
    ids.add ("fx_scale_rootshft");
    resetState ("MidiFX_Scale", ids);
}

void MidiFxScaleData::setParameterAt (int index, float value)
{
    // Index 0 is the switch and 6 the root shift; 1 to 5 belong to the root and reach
    // storeModulated as 0 to 4.
    if (index == 0)
        onFlag.exchange (ParamConvert::toSwitch (value));
    else if (index == 6)
        rootShift.exchange (ParamConvert::toSwitch (value));
    else if (storeModulated (index - 1, value, root))
        updateModActiveFlag (0);
}

void MidiFxScaleData::parseScaleMap (const juce::String& text)
{
    const juce::SpinLock::ScopedLockType sl (lock);

    if (text == mapText)
        return;

    mapText = text;

    if (ScaleMapText::read (text, pendingMap))
        mapDirty.store (true);
}

bool MidiFxScaleData::takePendingMap (Map& staging) noexcept
{
    // Swapping leaves the engine's former staging map in pendingMap, so its content means nothing
    // until the next successful parse.
    return takeOverIfFlagged (mapDirty, [&] { std::swap (staging, pendingMap); });
}

juce::String MidiFxScaleData::getMapText() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return mapText;
}

void MidiFxScaleData::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    parseScaleMap (tree.getProperty (property).toString());
}

void MidiFxScaleData::writeToValueTree()
{
    if (! canWrite())
        return;

    writeModulated ("fx_scale_root", root);
    writeBool ("fx_scale_rootshft", rootShift.load());
    state.setProperty ("fx_scale_table", getMapText(), nullptr);
}
