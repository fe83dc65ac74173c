#pragma once

#include "midifx/MidiFxDataModelBase.h"

#include <array>

// The Scaler's settings and its scale map. The map arrives as text
// ("SCALE:" and twelve integers -1 to 12) on the message thread and waits
// in a pending copy until the audio thread takes it over.
class MidiFxScaleData : public MidiFxDataModelBase,
                        private juce::ValueTree::Listener
{
public:
    using Map = std::array<int, 12>;
    static const juce::String identityMapText;

    explicit MidiFxScaleData (juce::ValueTree processorScaleTree = {});
    ~MidiFxScaleData() override;

    void initialise() override;
    ModulatedValue* modulatedValue (int valueIndex) noexcept override { return valueIndex == 0 ? &root : nullptr; }
    void writeToValueTree() override;

    // Message thread (or the state loader): parses the text into the pending map.
    void parseScaleMap (const juce::String& text);

    // Audio thread: when a parsed map waits, exchanges it with `staging` and
    // returns true. Never waits: if the lock is busy the map waits for the next block.
    bool takePendingMap (Map& staging) noexcept;

    juce::String getMapText() const;

    ModulatedValue root;
    std::atomic<bool> rootShift { false };
    std::atomic<bool> mapDirty { true };

protected:
    void setParameterAt (int index, float value) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    Map pendingMap;
    juce::String mapText { identityMapText };
    juce::ValueTree scaleTree;
};
