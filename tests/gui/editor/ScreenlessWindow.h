#pragma once

// A window without a display: a top-level component on JUCE's desktop through
// a peer that draws nothing and always has the system's focus. Components in
// it are showing, so JUCE's own keyboard focus and pointer handling work on
// them as in a real window: a press and release sent to the peer goes through
// JUCE's pointer source (entry, focus on the press, click), and a key reaches
// the focused component and its parents as the window would hand it on.

#include <juce_gui_basics/juce_gui_basics.h>

namespace zqtest
{
class ScreenlessWindow : public juce::Component
{
public:
    explicit ScreenlessWindow (juce::Component& content)
    {
        setBounds (content.getLocalBounds());
        addAndMakeVisible (content);
        setVisible (true);
        addToDesktop (0);
    }

    // The content stays its owner's.
    ~ScreenlessWindow() override
    {
        removeAllChildren();
        removeFromDesktop();
    }

    // The pointer moved to the middle of c, pressed and released there. A pen
    // stands for the mouse, which would ask the missing display where it is.
    void click (juce::Component& c)
    {
        const auto at = getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        auto& peer = *getPeer();
        const auto send = [&peer, at] (juce::ModifierKeys buttons, int64_t time)
        { peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::pen, at, buttons, 0.5f, 0.0f, time); };
        const auto now = juce::Time::currentTimeMillis();
        // (JUCE drops the event that makes the pen's source: the move is that one)
        send ({}, now);
        send ({}, now + 10);
        send (juce::ModifierKeys::leftButtonModifier, now + 20);
        send ({}, now + 70);
    }

    // Handed on as the window hands on a key: to the focused component, then
    // its parents, until one takes it.
    bool press (const juce::KeyPress& key) { return getPeer()->handleKeyPress (key); }

    // How often a component took the keyboard focus, which moves the window
    // system's focus to this window and so takes the keys from the host's.
    int getFocusGrabs() const noexcept { return focusGrabs; }

protected:
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new Peer (*this, styleFlags); }

private:
    int focusGrabs = 0;

    class Peer : public juce::ComponentPeer
    {
    public:
        Peer (ScreenlessWindow& w, int styleFlags) : juce::ComponentPeer (w, styleFlags), window (w) {}

        void* getNativeHandle() const override { return nullptr; }
        void setVisible (bool) override {}
        void setTitle (const juce::String&) override {}
        void setBounds (const juce::Rectangle<int>&, bool) override {}
        juce::Rectangle<int> getBounds() const override { return component.getLocalBounds(); }
        juce::Point<float> localToGlobal (juce::Point<float> p) override { return p; }
        juce::Point<float> globalToLocal (juce::Point<float> p) override { return p; }
        void setMinimised (bool) override {}
        bool isMinimised() const override { return false; }
        void setFullScreen (bool) override {}
        bool isFullScreen() const override { return false; }
        void setIcon (const juce::Image&) override {}
        bool contains (juce::Point<int> p, bool) const override { return component.getLocalBounds().contains (p); }
        OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
        juce::BorderSize<int> getFrameSize() const override { return {}; }
        bool setAlwaysOnTop (bool) override { return true; }
        void toFront (bool) override {}
        void toBehind (juce::ComponentPeer*) override {}
        bool isFocused() const override { return true; }
        void grabFocus() override { ++window.focusGrabs; }
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
        void repaint (const juce::Rectangle<int>&) override {}
        void performAnyPendingRepaintsNow() override {}
        void setAlpha (float) override {}
        juce::StringArray getAvailableRenderingEngines() override { return {}; }

        ScreenlessWindow& window;
    };
};
} // namespace zqtest
