#pragma once

// The headless editor with the Transpose, Harmonizer and Note Chance units
// built on its processor's models, bound to its parameters and placed in the
// rack slot in a stand-in row; and helpers to read and answer what the units
// open (menus, questions).

#include "../editor/EditorTestSupport.h"
#include "UnitRackStandIn.h"

#include "core/EffectAndModulationModels.h"
#include "gui/controls/ControlMenus.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/midifx/HarmonizerUnitPanel.h"
#include "gui/midifx/MidiCcUnitPanel.h"
#include "gui/midifx/MidiCtrlUnitPanel.h"
#include "gui/midifx/NoteChanceUnitPanel.h"
#include "gui/midifx/NoteEchoUnitPanel.h"
#include "gui/midifx/Scale2UnitPanel.h"
#include "gui/midifx/TransposeUnitPanel.h"
#include "gui/midifx/VelocityUnitPanel.h"

#include <optional>

namespace zqtest
{
class UnitsInRack
{
public:
    explicit UnitsInRack (int colourMode = 1)
        : h ([colourMode] (ZelQuintara2AudioProcessor& p) { p.colourMode = colourMode; }),
          transpose (h.processor().getMidiFx().transp, h.processor().midiMapTree),
          harmonizer (h.processor().getMidiFx().harmonizer),
          chance (h.processor().getMidiFx().noteChance)
    {
        auto& state = h.processor().getValueTreeState();
        transpose.attachParameters (state);
        harmonizer.attachParameters (state);
        chance.attachParameters (state);

        placeUnitsInRackSlot (row, h.mainPanel(), { &transpose, &harmonizer, &chance }, colourMode);
        pumpMessages (20);
    }

    ~UnitsInRack()
    {
        ControlMenus::setPresenter ({});
        h.mainPanel().getRackPanel().removeChildComponent (&row);
    }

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
    ZelMidiFX_Transp transpose;
    ZelMidiFX_Harmonizer harmonizer;
    ZelMidiFX_TrigChance chance;
    UnitRackStandIn row;

    std::optional<juce::PopupMenu> shownMenu;
    std::optional<juce::PopupMenu::Options> shownOptions;
    ControlMenus::ResultHandler answerMenu;
};

// The Midi Ctrl and Note Echo units, built, bound and placed as UnitsInRack does.
class ControllerUnitsInRack
{
public:
    explicit ControllerUnitsInRack (int colourMode = 1)
        : h ([colourMode] (ZelQuintara2AudioProcessor& p) { p.colourMode = colourMode; }),
          midiCtrl (h.processor().getMidiFx().midiCtrl),
          noteEcho (h.processor().getMidiFx().noteEcho)
    {
        midiCtrl.attachParameters (h.processor().getValueTreeState());
        noteEcho.attachParameters (h.processor().getValueTreeState());
        placeUnitsInRackSlot (row, h.mainPanel(), { &midiCtrl, &noteEcho }, colourMode);
        pumpMessages (20);
    }

    ~ControllerUnitsInRack() { h.mainPanel().getRackPanel().removeChildComponent (&row); }

    HeadlessEditor h;
    ZelMidiFX_MidiCtrl midiCtrl;
    ZelMidiFX_NoteEcho noteEcho;
    UnitRackStandIn row;
};

// The Velocity, Midi CC and Scale2 units on the processor's models and
// trees, built, bound and placed as UnitsInRack does.
class CurveCcScaleUnitsInRack
{
public:
    explicit CurveCcScaleUnitsInRack (int colourMode = 1)
        : h ([colourMode] (ZelQuintara2AudioProcessor& p) { p.colourMode = colourMode; }),
          velo (h.processor().getVeloCurveTree(), &h.processor().getUndoManager(), h.processor().getMidiFx().velo),
          cc (h.processor().getMidiFx().cc),
          scale2 (h.processor().getMidiFx().scale2, h.processor().getScale2Tree(), &h.processor().getUndoManager())
    {
        auto& state = h.processor().getValueTreeState();
        velo.attachParameters (state);
        cc.attachParameters (state);
        scale2.attachParameters (state);
        placeUnitsInRackSlot (row, h.mainPanel(), { &velo, &cc, &scale2 }, colourMode);
        pumpMessages (20);
    }

    ~CurveCcScaleUnitsInRack() { h.mainPanel().getRackPanel().removeChildComponent (&row); }

    ZelQuintara2AudioProcessor& processor() { return h.processor(); }

    HeadlessEditor h;
    ZelMidiFX_Velo velo;
    ZelMidiFX_CC cc;
    ZelMidiFX_Scaler3 scale2;
    UnitRackStandIn row;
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
