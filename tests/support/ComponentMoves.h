#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zqtest
{
// Counts a component's moves and resizes while it is watched.
class ComponentMoves : private juce::ComponentListener
{
public:
    explicit ComponentMoves (juce::Component& watched) : component (watched) { component.addComponentListener (this); }
    ~ComponentMoves() override { component.removeComponentListener (this); }

    int count = 0;

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override { ++count; }

    juce::Component& component;
};
} // namespace zqtest
