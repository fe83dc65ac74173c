/*
 * Turns a pitch number into the note name shown on screen. The pitch is reduced to a name index,
 * remapped through the scale state of the nearest ScaleDisplayOwner above the control if there is
 * one, and looked up in the shared name table.
 */
#include "gui/theme/NoteNames.h"

#include "parameters/ParameterText.h"

const juce::StringArray& noteNameTable()
{
    return ParameterText::pitchClassNames();
}

namespace
{
const ScaleDisplayOwner* findOwner (juce::Component* control)
{
    for (auto* c = control != nullptr ? control->getParentComponent() : nullptr; c != nullptr;
         c = c->getParentComponent())
        if (auto* owner = dynamic_cast<const ScaleDisplayOwner*> (c))
            return owner;
    return nullptr;
}
} // namespace

juce::String noteNameOfPitch (double pitch, juce::Component* control)
{
    // The negated test also rejects NaN, and the upper limit keeps the cast to int in range.
    if (! (pitch >= 0.0) || pitch > 1.0e6)
        return "--";

    const int p = (int) pitch;
    int n = p;

    if (const auto* owner = findOwner (control))
    {
        const auto& state = owner->getScaleDisplayState();
        const int r = juce::jlimit (0, 11, state.root);
        // Adding 12 keeps the class non-negative below the root: pitch 1 with root 2 gives class
        // 11, and an identity table leads back to (2 + 11) % 12 = 1.
        const int classIndex = state.direct ? p % 12 : juce::jmax (0, p - r + 12) % 12;
        const int mapped = juce::jlimit (-1, 12, state.table[(size_t) classIndex]);

        // A dropped class stays dropped whatever the root.
        n = mapped < 0 ? -1 : (r + mapped) % 12;
    }

    if (n < 0)
        return "--";
    return noteNameTable()[juce::jmin (n, 12)];
}
