#pragma once

// The headless editor with the Transpose, Harmonizer and Note Chance units
// in its rack (and nothing else); and helpers to read and answer what the
// units open (menus, questions).

#include "../editor/EditorTestSupport.h"

#include "core/EffectAndModulationModels.h"
#include "gui/controls/ControlMenus.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/midifx/HarmonizerUnitPanel.h"
#include "gui/midifx/MidiCcUnitPanel.h"
#include "gui/midifx/MidiCtrlUnitPanel.h"
#include "gui/midifx/MidiFxMainPanel.h"
#include "gui/midifx/NoteChanceUnitPanel.h"
#include "gui/midifx/NoteEchoUnitPanel.h"
#include "gui/midifx/Scale2UnitPanel.h"
#include "gui/midifx/TransposeUnitPanel.h"
#include "gui/midifx/VelocityUnitPanel.h"

#include <optional>

namespace zqtest
{
// The text a slider shows for its value.
inline juce::String shownText (juce::Slider& s)
{
    return s.getTextFromValue (s.getValue());
}

// The rack's own panel of a unit type.
template <typename Unit>
Unit& rackUnit (HeadlessEditor& h, int unitType)
{
    return dynamic_cast<Unit&> (h.mainPanel().getRackPanel().getRackContent().unitOfType (unitType));
}

// The unit types of the rack, left to right.
inline std::vector<int> rackTypes (HeadlessEditor& h)
{
    std::vector<int> types;
    for (auto* unit : h.mainPanel().getRackPanel().getRackContent().activeUnits)
        types.push_back (unit->unitType);
    return types;
}

// Gives the rack these units and nothing else.
// A unit's frame outline where the layout puts it, to a hundredth of a pixel.
inline void expectFrameAt (const juce::Path& frame, float x, float y, float width, float height)
{
    const auto bounds = frame.getBounds();
    EXPECT_NEAR (bounds.getX(), x, 0.01f);
    EXPECT_NEAR (bounds.getY(), y, 0.01f);
    EXPECT_NEAR (bounds.getWidth(), width, 0.01f);
    EXPECT_NEAR (bounds.getHeight(), height, 0.01f);
}

inline void setRackOrder (HeadlessEditor& h, const juce::String& order)
{
    h.processor().getMidiFxTree().setProperty ("midifx_order", order, nullptr);
}

class UnitsInRack
{
public:
    explicit UnitsInRack (int colourMode = 1)
        : h ([colourMode] (ZelQuintara2AudioProcessor& p) { p.colourMode = colourMode; }),
          transpose (rackUnit<ZelMidiFX_Transp> (h, 1)),
          harmonizer (rackUnit<ZelMidiFX_Harmonizer> (h, 2)),
          chance (rackUnit<ZelMidiFX_TrigChance> (h, 5))
    {
        setRackOrder (h, "MIDIFX:20 30 60");
        pumpMessages (20);
    }

    ~UnitsInRack() { ControlMenus::setPresenter ({}); }

    std::vector<int> typesInOrder() { return rackTypes (h); }
    juce::String order() { return h.processor().getMidiFxTree()["midifx_order"].toString(); }
    int rackHeight() { return h.mainPanel().getRackPanel().getRackContent().lastLayoutArea.getHeight(); }

    std::array<ZelMidiFxPanelBase*, 3> units() { return { &transpose, &harmonizer, &chance }; }

    ZelQuintara2AudioProcessor& processor() { return h.processor(); }

    // The next menu a unit opens is kept here instead of being shown.
    void catchMenus()
    {
        ControlMenus::setPresenter ([this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                            ControlMenus::ResultHandler handler)
                                    {
                                        shownMenu = menu;
                                        shownOptions = options;
                                        answerMenu = std::move (handler);
                                    });
    }

    HeadlessEditor h;
    ZelMidiFX_Transp& transpose;
    ZelMidiFX_Harmonizer& harmonizer;
    ZelMidiFX_TrigChance& chance;

    std::optional<juce::PopupMenu> shownMenu;
    std::optional<juce::PopupMenu::Options> shownOptions;
    ControlMenus::ResultHandler answerMenu;
};

// The Midi Ctrl and Note Echo units in the rack, as UnitsInRack has its units.
class ControllerUnitsInRack
{
public:
    explicit ControllerUnitsInRack (int colourMode = 1)
        : h ([colourMode] (ZelQuintara2AudioProcessor& p) { p.colourMode = colourMode; }),
          midiCtrl (rackUnit<ZelMidiFX_MidiCtrl> (h, 7)),
          noteEcho (rackUnit<ZelMidiFX_NoteEcho> (h, 6))
    {
        setRackOrder (h, "MIDIFX:80 70");
        pumpMessages (20);
    }

    HeadlessEditor h;
    ZelMidiFX_MidiCtrl& midiCtrl;
    ZelMidiFX_NoteEcho& noteEcho;
};

// The Velocity, Midi CC and Scale2 units in the rack, as UnitsInRack has its units.
class CurveCcScaleUnitsInRack
{
public:
    explicit CurveCcScaleUnitsInRack (int colourMode = 1)
        : h ([colourMode] (ZelQuintara2AudioProcessor& p) { p.colourMode = colourMode; }),
          velo (rackUnit<ZelMidiFX_Velo> (h, 4)),
          cc (rackUnit<ZelMidiFX_CC> (h, 8)),
          scale2 (rackUnit<ZelMidiFX_Scaler3> (h, 9))
    {
        setRackOrder (h, "MIDIFX:50 90 100");
        pumpMessages (20);
    }

    ZelQuintara2AudioProcessor& processor() { return h.processor(); }

    HeadlessEditor h;
    ZelMidiFX_Velo& velo;
    ZelMidiFX_CC& cc;
    ZelMidiFX_Scaler3& scale2;
};

// The items of a menu as "id text" lines, submenus as "[text]" followed by
// their items indented, separators as "-", ticked items marked with "*".
inline juce::StringArray menuLines (const juce::PopupMenu& menu, const juce::String& indent = {})
{
    juce::StringArray lines;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
            lines.add (indent + "-");
        else if (item.subMenu != nullptr)
        {
            lines.add (indent + "[" + item.text + "]");
            lines.addArray (menuLines (*item.subMenu, indent + "  "));
        }
        else
            lines.add (indent + juce::String (item.itemID) + " " + item.text + (item.isTicked ? " *" : ""));
    }

    return lines;
}

// A state tree or preset of the type with these properties, in this order.
inline juce::ValueTree treeOf (const juce::String& type,
                               std::initializer_list<std::pair<const char*, const char*>> properties)
{
    juce::ValueTree tree (type);
    for (auto [id, value] : properties)
        tree.setProperty (id, value, nullptr);
    return tree;
}

// Writes a preset file by hand (as another user or an old version would).
inline void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
}
} // namespace zqtest
