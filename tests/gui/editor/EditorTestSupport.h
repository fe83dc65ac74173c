#pragma once

// The headless editor fixture: a processor with its editor, laid out and
// drawn without a display, with the message loop pumped where the editor
// works asynchronously. Settings and preset folders live in the scratch home
// the test runner sets up.

#include <gtest/gtest.h>

#include "../../core/ProcessorTestSupport.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"

#include <functional>
#include <memory>

namespace zqtest
{
// Removes the settings file, so the next processor starts from defaults.
inline void clearSettingsFile()
{
    PluginSettingState::getSettingsFile().deleteFile();
}

// Writes settings keys the next processor reads (over a fresh file).
inline void writeSettings (const juce::StringPairArray& values)
{
    clearSettingsFile();
    juce::XmlElement root ("PROPERTIES");

    for (auto& key : values.getAllKeys())
    {
        auto* v = root.createNewChildElement ("VALUE");
        v->setAttribute ("name", key);
        v->setAttribute ("val", values[key]);
    }

    const auto file = PluginSettingState::getSettingsFile();
    file.getParentDirectory().createDirectory();
    root.writeTo (file);
}

// A settings key as the file holds it now.
inline juce::String settingInFile (const juce::String& key)
{
    const auto xml = juce::parseXML (PluginSettingState::getSettingsFile());

    if (xml != nullptr)
        for (auto* v : xml->getChildWithTagNameIterator ("VALUE"))
            if (v->getStringAttribute ("name") == key)
                return v->getStringAttribute ("val");

    return {};
}

// A fresh empty folder under the scratch home, removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
        : folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                      .getChildFile ("scratch")
                      .getNonexistentChildFile ("folder", {}, false))
    {
        folder.createDirectory();
    }

    ~ScratchFolder() { folder.deleteRecursively (false); }

    const juce::File& get() const noexcept { return folder; }
    juce::File operator/ (const juce::String& relative) const { return folder.getChildFile (relative); }

private:
    juce::File folder;
};

// A processor and its editor. The editor can be closed and opened again on
// the same processor, as a host does.
class HeadlessEditor
{
public:
    using ProcessorSetup = std::function<void (ZelQuintara2AudioProcessor&)>;

    // beforeOpen runs between the processor's construction and the editor's,
    // to set up the UI state or settings the editor opens with.
    explicit HeadlessEditor (ProcessorSetup beforeOpen = {})
    {
        processorPtr = std::make_unique<ZelQuintara2AudioProcessor>();

        if (beforeOpen)
            beforeOpen (*processorPtr);

        open();
    }

    ~HeadlessEditor()
    {
        close();
        processorPtr.reset();
    }

    void open()
    {
        editorPtr.reset (dynamic_cast<ZelQuintara2AudioProcessorEditor*> (processorPtr->createEditor()));
    }

    void close() { editorPtr.reset(); }

    ZelQuintara2AudioProcessor& processor() { return *processorPtr; }
    ZelQuintara2AudioProcessorEditor& editor() { return *editorPtr; }
    ZelQuintara2_MainPanel& mainPanel() { return *editorPtr->getMainPanel(); }
    ZelQuintara2_MenuPanel& menuBar() { return mainPanel().getMenuBar(); }

    float parameter (const juce::String& id) { return processor().getValueTreeState().getRawParameterValue (id)->load(); }

    // As a control or the host sets it; returns once the state tree holds the
    // value too (the tree follows on a timer).
    void setParameter (const juce::String& id, float plainValue)
    {
        auto& state = processor().getValueTreeState();
        auto* p = state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
        const auto settled = p->convertFrom0to1 (p->getValue());
        EXPECT_TRUE (pumpUntil ([&] { return (float) state.getParameterAsValue (id).getValue() == settled; }));
    }

    // The whole editor as the window shows it.
    juce::Image snapshot() { return editorPtr->createComponentSnapshot (editorPtr->getLocalBounds(), true, 1.0f); }

    // The first descendant of the editor of type T (with the name, if given).
    template <typename T>
    T* find (const juce::String& name = {})
    {
        return findIn<T> (*editorPtr, name);
    }

    template <typename T>
    static T* findIn (juce::Component& root, const juce::String& name)
    {
        for (auto* child : root.getChildren())
        {
            if (auto* t = dynamic_cast<T*> (child); t != nullptr && (name.isEmpty() || child->getName() == name))
                return t;

            if (auto* deeper = findIn<T> (*child, name))
                return deeper;
        }

        return nullptr;
    }

private:
    std::unique_ptr<ZelQuintara2AudioProcessor> processorPtr;
    std::unique_ptr<ZelQuintara2AudioProcessorEditor> editorPtr;
};

// Sends the component a mouse press in its middle, as a click would start.
inline void pressOn (juce::Component& c)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto at = c.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent e (source, at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f,
                              0.0f, 0.0f, 0.0f, &c, &c, now, at, now, 1, false);
    c.mouseDown (e);
}

// Puts the editor on the desktop as a window of its own and waits until it
// shows and its first frames are drawn (for the tests that run on a display).
inline bool showAsWindow (juce::Component& editor)
{
    editor.setTopLeftPosition (0, 0);
    editor.addToDesktop (0);
    editor.setVisible (true);

    if (! pumpUntil ([&] { return editor.getPeer() != nullptr && editor.isShowing(); }))
        return false;

    pumpMessages (300);
    return true;
}
} // namespace zqtest
