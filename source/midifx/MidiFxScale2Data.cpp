/*
 * Turns a mask of twelve keys, kept in a value tree, into a table that sends each pitch class to
 * its nearest allowed pitch. A changed key property starts a short timer, whose callback reads the
 * mask, builds the table and publishes it under the lock with a flag. The audio side collects it
 * through takeMap, so it only meets finished tables.
 */
#include "midifx/MidiFxScale2Data.h"

#include "core/NumberText.h"

#include <numeric>

const std::array<juce::Identifier, 12> MidiFxScale2Data::keyPropertyNames {
    "scale_type1_wkey1", "scale_type1_bkey1", "scale_type1_wkey2", "scale_type1_bkey2",
    "scale_type1_wkey3", "scale_type1_wkey4", "scale_type1_bkey3", "scale_type1_wkey5",
    "scale_type1_bkey4", "scale_type1_wkey6", "scale_type1_bkey5", "scale_type1_wkey7"
};

MidiFxScale2Data::MidiFxScale2Data()
{
    std::iota (map.begin(), map.end(), 0);
    // Stays registered when the processor later assigns its tree to keyTree.
    keyTree.addListener (this);
}

MidiFxScale2Data::~MidiFxScale2Data()
{
    stopTimer (rebuildTimerId);
    keyTree.removeListener (this);
}

void MidiFxScale2Data::initialise()
{
    resetState ("MidiFX_Scale2", { "fx_scale2_onoff", "fx_scale2_root", "fx_scale2_rootshft" });
}

void MidiFxScale2Data::setParameterAt (int index, float value)
{
    switch (index)
    {
        case 0: onFlag.exchange (ParamConvert::toSwitch (value)); break;
        case 1: root.exchange (ParamConvert::toInt (value, 0, 11)); break;
        case 2: rootShift.exchange (ParamConvert::toSwitch (value)); break;
        default: break;
    }
}

void MidiFxScale2Data::writeToValueTree()
{
    if (! canWrite())
        return;

    writeInt ("fx_scale2_root", root.load());
    writeInt ("fx_scale2_rootshft", rootShift.load() ? 1 : 0);
}

void MidiFxScale2Data::setKeyTree (const juce::ValueTree& tree)
{
    keyTree = tree;
    // Assigning a tree tells listeners of a redirection, not of a property change, so the timer
    // would not start by itself.
    rebuildMap();
}

MidiFxScale2Data::Map MidiFxScale2Data::buildMap (const KeyMask& allowed) noexcept
{
    Map result;
    std::iota (result.begin(), result.end(), 0);

    if (std::none_of (allowed.begin(), allowed.end(), [] (bool a) { return a; }))
        return result;

    for (int i = 0; i < 12; ++i)
    {
        if (allowed[(size_t) i])
            continue;

        // Six steps both ways reach all twelve classes, so one allowed key is enough for a hit.
        // With only C and G allowed, D finds C two steps down and gets 0, while A sharp (10) finds
        // C two steps up and gets 12, not 0, which keeps the note in its neighbourhood instead of
        // dropping it an octave.
        for (int d = 1; d <= 6; ++d)
        {
            if (allowed[(size_t) ((i + d) % 12)])
            {
                result[(size_t) i] = i + d;
                break;
            }
            if (allowed[(size_t) ((i - d + 12) % 12)])
            {
                result[(size_t) i] = i - d;
                break;
            }
        }
    }
    return result;
}

void MidiFxScale2Data::rebuildMap()
{
    KeyMask allowed {};
    for (size_t i = 0; i < allowed.size(); ++i)
        allowed[i] = NumberText::leadingInt (keyTree.getProperty (keyPropertyNames[i]).toString()) == 1;

    const Map rebuilt = buildMap (allowed);

    // The table is built before the lock is taken, so the audio thread finds the lock busy only
    // during a short copy.
    const juce::SpinLock::ScopedLockType sl (lock);
    map = rebuilt;
    mapChanged.store (true);
}

bool MidiFxScale2Data::takeMap (Map& dest) noexcept
{
    return takeOverIfFlagged (mapChanged, [&] { dest = map; });
}

MidiFxScale2Data::Map MidiFxScale2Data::getMap() const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    return map;
}

void MidiFxScale2Data::timerCallback (int timerId)
{
    if (timerId != rebuildTimerId)
        return;

    // The timer would repeat until stopped; this makes it fire once per burst of changes.
    stopTimer (rebuildTimerId);
    rebuildMap();

    if (onMapRebuilt)
        onMapRebuilt();
}

// A state load replaces the key properties without anyone starting the
// rebuild, so any change of the key tree starts it here.
void MidiFxScale2Data::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    startRebuildTimer();
}
