#pragma once

#include <functional>

#include "midifx/MidiFxDataModelBase.h"

#include <array>

// The second scaler's settings and its nearest-allowed-pitch map. The key
// mask lives in the processor's "scale2" tree; the map is rebuilt from it on
// the message thread 100 ms after the last change of that tree, and handed
// to the audio thread under `lock` with the map-changed flag.
class MidiFxScale2Data : public MidiFxDataModelBase,
                         public juce::MultiTimer,
                         private juce::ValueTree::Listener
{
public:
    using Map = std::array<int, 12>;
    using KeyMask = std::array<bool, 12>;

    static constexpr int rebuildTimerId = 0;
    static constexpr int rebuildDelayMs = 100;

    // Pitch-class order C to B.
    static const std::array<juce::Identifier, 12> keyPropertyNames;

    MidiFxScale2Data();
    ~MidiFxScale2Data() override;

    void initialise() override;
    void writeToValueTree() override;

    // Binds the key tree and builds the map from it at once.
    void setKeyTree (const juce::ValueTree& tree);
    const juce::ValueTree& getKeyTree() const noexcept { return keyTree; }

    void startRebuildTimer() { startTimer (rebuildTimerId, rebuildDelayMs); }
    void rebuildMap();

    // For each pitch class, the nearest allowed pitch relative to its octave's
    // C (-6 to 17); ties go up. No key allowed gives the identity.
    static Map buildMap (const KeyMask& allowed) noexcept;

    // Audio thread: when a rebuilt map waits, copies it into `dest` and returns
    // true. Never waits: a busy lock leaves the map for the next block.
    bool takeMap (Map& dest) noexcept;
    Map getMap() const;

    // Message thread: told after each timed rebuild, so a view that shows the
    // map never keeps one that was rebuilt after it last looked.
    std::function<void()> onMapRebuilt;

    std::atomic<int> root { 0 };
    std::atomic<bool> rootShift { false };
    std::atomic<bool> mapChanged { false };

protected:
    void setParameterAt (int index, float value) override;

private:
    void timerCallback (int timerId) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    Map map;
    juce::ValueTree keyTree;
};
