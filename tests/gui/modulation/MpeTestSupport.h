#pragma once

#include "../editor/EditorTestSupport.h"

#include "core/EffectAndModulationModels.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/modulation/ModFloatingWndw.h"

namespace zqtest
{
// A mouse event with the given buttons at a point of the component.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> at, juce::ModifierKeys::Flags button)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return { source, at, juce::ModifierKeys (button), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, at, now, 1, false };
}

// Envelope points sit centred on the editor's edges and may reach past them.
inline bool isEnvelopePoint (juce::Component& c)
{
    return dynamic_cast<EnvControlPoint*> (&c) != nullptr;
}

inline void rightClick (juce::Component& c, juce::Point<float> at)
{
    c.mouseDown (mouseAt (c, at, juce::ModifierKeys::rightButtonModifier));
}

// A document of envelope points, "x y flag" per point.
inline std::unique_ptr<juce::XmlElement> pointsXml (const juce::String& tag,
                                                    std::initializer_list<std::tuple<const char*, const char*, const char*>> points)
{
    auto xml = std::make_unique<juce::XmlElement> (tag);
    int n = 1;
    for (auto [x, y, flag] : points)
    {
        auto* child = xml->createNewChildElement ("poinst" + juce::String (n++));
        child->setAttribute ("xfactor", x);
        child->setAttribute ("yfactor", y);
        child->setAttribute ("breakflag", flag);
    }
    return xml;
}

// The modulation window of an open editor, opened on unit 1 from the strip
// (its pages find the editor only while it is open).
struct OpenModWindow
{
    explicit OpenModWindow (HeadlessEditor::ProcessorSetup setup = {}) : h (std::move (setup))
    {
        seq().showModUnitWindow (0);
    }

    ZelQuin2_SeqModeMainPanel& seq() { return *h.mainPanel().getSeqModePanel(); }
    ModFloatingWndw& window() { return seq().getModulationWindowContent(); }
    ZelModUnitPanel& unit (int u) { return *window().unitPanels[u]; }
    ZelMod2_MpePanel& mpe (int u) { return unit (u).mpePanel; }
    ModMpeData& mpeData (int u) { return h.processor().getModulation().mpe[(size_t) u]; }

    HeadlessEditor h;
};
} // namespace zqtest
