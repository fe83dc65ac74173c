#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zqtest
{
// Records the areas a component is asked to repaint while it is watched: its
// own repaints and its children's, in its coordinates; and how often it is
// painted. It paints as before.
class RepaintedAreas
{
public:
    explicit RepaintedAreas (juce::Component& watched) : component (watched)
    {
        component.setCachedComponentImage (new Recorder (component, areas, paints));
    }

    ~RepaintedAreas() { component.setCachedComponentImage (nullptr); }

    // The smallest rectangle around everything asked for since the last clear.
    juce::Rectangle<int> bounds() const
    {
        juce::Rectangle<int> all;
        for (auto& r : areas)
            all = all.isEmpty() ? r : all.getUnion (r);
        return all;
    }

    juce::Array<juce::Rectangle<int>> areas;
    int paints = 0;

private:
    struct Recorder : juce::CachedComponentImage
    {
        Recorder (juce::Component& c, juce::Array<juce::Rectangle<int>>& list, int& paintCount)
            : owner (c), asked (list), painted (paintCount)
        {
        }

        void paint (juce::Graphics& g) override
        {
            ++painted;
            owner.paintEntireComponent (g, false);
        }
        bool invalidateAll() override
        {
            asked.add (owner.getLocalBounds());
            return true;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            asked.add (area);
            return true;
        }
        void releaseResources() override {}

        juce::Component& owner;
        juce::Array<juce::Rectangle<int>>& asked;
        int& painted;
    };

    juce::Component& component;
};
} // namespace zqtest
