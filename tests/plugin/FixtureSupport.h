#pragma once

// Shared by the fixture plug-ins: finding a component in the editor and
// writing where it lies for the real-window checks.

#include <juce_gui_basics/juce_gui_basics.h>

namespace zqfixture
{
// The first component of the class below root, depth first.
template <typename T>
T* findIn (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* t = dynamic_cast<T*> (child))
            return t;
        if (auto* deeper = findIn<T> (*child))
            return deeper;
    }
    return nullptr;
}

// "name x y w h": the area of c (its local rectangle `local`) in the editor's coordinates.
inline juce::String pointLine (juce::Component& editor, const juce::String& name, juce::Component& c,
                               juce::Rectangle<int> local)
{
    const auto r = editor.getLocalArea (&c, local);
    return name + " " + juce::String (r.getX()) + " " + juce::String (r.getY()) + " " + juce::String (r.getWidth())
           + " " + juce::String (r.getHeight());
}
} // namespace zqfixture
