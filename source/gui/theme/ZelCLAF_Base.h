#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look-and-feel every look-and-feel of the editor derives from. It gives
// the editor its embedded typefaces and its look for the parts JUCE draws
// itself (alert windows, call-out boxes, value bubbles, scroll bars, title-bar
// buttons, the lasso). Keeps no per-component state: instances are shared.
class ZelCLAF_Base : public juce::LookAndFeel_V4
{
public:
    ZelCLAF_Base() = default;

    // Fonts
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // A window's paint: a large frame goes to the display as soon as it is done.
    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                          juce::Point<int> origin,
                                                                          const juce::RectangleList<int>& initialClip) override;

    // Draws text on one line, fitted into area: font (keyword, area height x
    // heightFactor), squeezed down to half width before it is cut off with an
    // ellipsis.
    static void drawFittedText (juce::Graphics& g, juce::String text, juce::String keyword,
                                juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                                juce::Justification justification);

    // Scroll bars, bubbles, lasso
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;
    void drawLasso (juce::Graphics&, juce::Component& lasso) override;

    // Alert windows
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;

    // The alert's background and icon; returns the text indent (80 with an
    // icon, 0 without). compactIcon: the alert holds extra components or more
    // than two buttons.
    static int drawAlertBackground (juce::Graphics&, int width, int height, juce::MessageBoxIconType,
                                    juce::Rectangle<int> textArea, bool compactIcon);
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // Slider value bubble
    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

    // Document windows (the title bar itself is drawn as LookAndFeel_V4 does)
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW,
                                        int titleBarH, juce::Button* minimiseButton,
                                        juce::Button* maximiseButton, juce::Button* closeButton,
                                        bool positionTitleBarButtonsOnLeft) override;

    // Pop-up menus: each window takes the keys while it is open.
    void preparePopupMenuWindow (juce::Component& menuWindow) override;

    // Call-out boxes
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                   juce::Image& cachedImage) override;

    static constexpr juce::uint32 bubbleOutlineArgb = 0xffcccccc;

private:
    JUCE_DECLARE_NON_COPYABLE (ZelCLAF_Base)
};
