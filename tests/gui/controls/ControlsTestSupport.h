#pragma once

#include "../../core/ProcessorTestSupport.h"
#include "../theme/ControlLookAndFeelTestSupport.h"

#include "gui/controls/ControlMenus.h"
#include "gui/editor/PluginEditor.h"

namespace zqtest
{
// Takes the place of JUCE's popup window: keeps the last menu a control
// opened, its options and its result handler, so a test can answer it.
struct MenuCapture
{
    MenuCapture()
    {
        ControlMenus::setPresenter ([this] (const juce::PopupMenu& m, const juce::PopupMenu::Options& o,
                                            ControlMenus::ResultHandler h)
                                    {
                                        ++count;
                                        menu = m;
                                        options = o;
                                        handler = std::move (h);
                                    });
    }
    ~MenuCapture() { ControlMenus::setPresenter ({}); }

    bool opened() const { return count > 0; }

    void choose (int result)
    {
        ASSERT_TRUE (handler != nullptr);
        auto h = std::move (handler);
        handler = nullptr;
        h (result);
    }

    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked, separator;
    };

    // The top-level items in order (sub-menu items follow their parent when deep).
    std::vector<Item> items (bool deep = false) const
    {
        std::vector<Item> out;
        for (juce::PopupMenu::MenuItemIterator it (menu, deep); it.next();)
        {
            const auto& i = it.getItem();
            out.push_back ({ i.itemID, i.text, i.isEnabled, i.isTicked, i.isSeparator });
        }
        return out;
    }

    int count = 0;
    juce::PopupMenu menu;
    juce::PopupMenu::Options options;
    ControlMenus::ResultHandler handler;
};

// Holds the buttons that count as held while a control reads them.
struct HeldButtons
{
    explicit HeldButtons (juce::ModifierKeys keys) { juce::ModifierKeys::currentModifiers = keys; }
    ~HeldButtons() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
};

inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };

// A mouse event on c at local position p.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods,
                                 juce::Point<float> downAt = {}, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, dragged ? downAt : p, now, 1, dragged);
}

// A processor with its editor (not on the desktop): the ancestor that the
// controls look for when they learn, assign or open a popup.
struct EditorFixture : ::testing::Test
{
    void SetUp() override
    {
        processor = makeProcessor();
        processor->prepareToPlay (48000.0, 512);
        editor = std::make_unique<ZelQuintara2AudioProcessorEditor> (*processor);
        editor->setSize (1140, 650);
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
    }

    juce::AudioProcessorValueTreeState& state() { return processor->getValueTreeState(); }

    float param (const char* id) { return processor->getParameterByIndex (indexOf (*processor, id)); }

    // As the host sets it: straight to the parameter, which the controls follow.
    void setParam (const char* id, float value)
    {
        auto* p = state().getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    void sendController (int number, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (controller (number, value), 3);
        runBlock (*processor, midi, 64);
    }

    // Learns a controller for an ID through the processor, as a real learn would.
    void learn (const juce::String& id, int number)
    {
        processor->midiLearnParameter (id);
        sendController (number, 1);
    }

    std::unique_ptr<TestProcessor> processor;
    std::unique_ptr<ZelQuintara2AudioProcessorEditor> editor;
};
} // namespace zqtest
