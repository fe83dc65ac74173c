#pragma once

// The headless editor with its rack: the frame, the content and helpers to
// read the rack as types and to drive the insert slots' menus.

#include "../editor/EditorTestSupport.h"
#include "FxUnitsTestSupport.h"

#include "gui/editor/ZelMessageWindow.h"
#include "gui/midifx/MidiFxMainPanel.h"

#include <vector>

namespace zqtest
{
class RackInEditor
{
public:
    explicit RackInEditor (HeadlessEditor::ProcessorSetup setup = {}) : h (std::move (setup)) { pumpMessages (20); }

    ~RackInEditor() { ControlMenus::setPresenter ({}); }

    ZelMidiFX_MainPanel& frame() { return h.mainPanel().getRackPanel(); }
    ZelMidiFX_RackContentPanel& rack() { return frame().getRackContent(); }
    juce::ValueTree& tree() { return h.processor().getMidiFxTree(); }
    juce::String order() { return tree()["midifx_order"].toString(); }

    void setOrder (const juce::String& text) { tree().setProperty ("midifx_order", text, nullptr); }

    std::vector<int> types()
    {
        std::vector<int> result;
        for (auto* unit : rack().activeUnits)
            result.push_back (unit->unitType);
        return result;
    }

    // Every active unit is a child of the rack, and nothing else of the ten is.
    bool childrenMatchList()
    {
        for (int t = 0; t < 10; ++t)
        {
            auto& unit = rack().unitOfType (t);
            if ((unit.getParentComponent() == &rack()) != rack().isUnitActive (unit))
                return false;
        }
        return true;
    }

    // The next menu opened is kept instead of shown.
    void catchMenus()
    {
        ControlMenus::setPresenter ([this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options&,
                                            ControlMenus::ResultHandler handler)
                                    {
                                        shownMenu = menu;
                                        answerMenu = std::move (handler);
                                    });
    }

    HeadlessEditor h;
    std::optional<juce::PopupMenu> shownMenu;
    ControlMenus::ResultHandler answerMenu;
};
} // namespace zqtest
