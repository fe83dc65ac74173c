#pragma once

// Walks of the editor's component tree that find what a user would see as a
// layout fault: a control reaching outside its parent (so part of it is cut
// off) or lying over a sibling. Each finding names the component by its class
// and name and gives both areas in the parent's coordinates.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cxxabi.h>
#include <cstdlib>
#include <functional>
#include <typeinfo>

namespace zqtest
{
inline juce::String className (const juce::Component& c)
{
    int status = 0;
    const char* mangled = typeid (c).name();
    char* readable = abi::__cxa_demangle (mangled, nullptr, nullptr, &status);
    const juce::String name (status == 0 && readable != nullptr ? readable : mangled);
    std::free (readable);
    return name;
}

// "Class 'name'" of the component, for findings.
inline juce::String describe (const juce::Component& c)
{
    const auto name = c.getName();
    return className (c) + (name.isNotEmpty() ? " '" + name + "'" : juce::String());
}

// The child's area in its parent's coordinates, after its transform.
inline juce::Rectangle<int> areaInParent (juce::Component& parent, juce::Component& child)
{
    return parent.getLocalArea (&child, child.getLocalBounds());
}

struct LayoutFindings
{
    juce::StringArray outside, overlapping;
};

// What the walk lets pass, each a decision of the layout (the tests say why).
struct LayoutAllowances
{
    // A visible child that may reach outside its parent.
    std::function<bool (juce::Component& parent, juce::Component& child)> outside;
    // Two visible siblings that may overlap (asked both ways round).
    std::function<bool (juce::Component& parent, juce::Component& a, juce::Component& b)> overlap;
};

// Visible components under root that reach outside their parent or overlap a
// visible sibling. Areas that merely touch do not overlap; empty components
// take no room.
inline void walkLayout (juce::Component& root, const LayoutAllowances& allow, LayoutFindings& findings)
{
    juce::Array<juce::Component*> shown;

    for (auto* child : root.getChildren())
        if (child->isVisible() && ! child->getLocalBounds().isEmpty())
            shown.add (child);

    const auto inRoot = [&] (juce::Component* c) { return areaInParent (root, *c); };
    const auto where = [&] (juce::Component* c) { return describe (*c) + " " + inRoot (c).toString(); };

    for (auto* child : shown)
        if (! root.getLocalBounds().contains (inRoot (child)) && ! (allow.outside && allow.outside (root, *child)))
            findings.outside.add (where (child) + " outside " + describe (root) + " " + root.getLocalBounds().toString());

    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (inRoot (shown[i]).intersects (inRoot (shown[j]))
                && ! (allow.overlap && (allow.overlap (root, *shown[i], *shown[j]) || allow.overlap (root, *shown[j], *shown[i]))))
                findings.overlapping.add (where (shown[j]) + " over " + where (shown[i]) + " in " + describe (root));

    for (auto* child : shown)
        walkLayout (*child, allow, findings);
}

// The bounds of every child of the component, in child order, one line each:
// a panel's layout at one size as a test pins it.
inline juce::StringArray childLayout (const juce::Component& parent)
{
    juce::StringArray lines;
    for (auto* child : parent.getChildren())
        lines.add (child->getBounds().toString());
    return lines;
}
} // namespace zqtest
