#pragma once

#include <gtest/gtest.h>

#include "../theme/ControlLookAndFeelTestSupport.h"
#include "../theme/ThemeTestSupport.h"

#include "gui/theme/ColourTheme.h"
#include "gui/theme/ZelCLAF_Base.h"

#include <functional>
#include <typeinfo>

namespace zqtest
{
// Holds one shared instance of each look a gallery asks for, as long as the gallery lives.
struct LookPool
{
    template <class L>
    L& get()
    {
        for (auto& h : held)
            if (typeid (h->get()) == typeid (L))
                return static_cast<L&> (h->get());
        held.push_back (holdShared<L>());
        return static_cast<L&> (held.back()->get());
    }

    std::vector<std::unique_ptr<SharedLookAndFeel>> held;
};

// The colours a page gives its controls in one colour mode.
struct PageColours
{
    juce::Colour panel, box, text, outline, on, curve;

    static PageColours of (const ColourTheme& theme, int mode)
    {
        return { theme.forMode (13, mode), theme.forMode (97, mode), theme.forMode (109, mode),
                 theme.forMode (145, mode), theme.forMode (37, mode), theme.forMode (530, mode) };
    }
};

// One panel of a gallery sheet: captioned controls in a flow layout, for one
// colour mode. Builders make each control for the mode's colours.
struct GalleryPanel : juce::Component
{
    struct Item
    {
        juce::String caption;
        std::unique_ptr<juce::Component> control;
        bool blank = false; // a control that rightly draws nothing in some modes
    };

    GalleryPanel (int width, PageColours c) : colours (c) { setSize (width, 100); }

    ~GalleryPanel() override
    {
        // Controls let go of their looks before the shared looks can go.
        for (auto& item : items)
            if (item.control != nullptr)
                releaseLooks (*item.control);
    }

    static void releaseLooks (juce::Component& c)
    {
        for (auto* child : c.getChildren())
            releaseLooks (*child);
        c.setLookAndFeel (nullptr);
    }

    void add (const juce::String& caption, std::unique_ptr<juce::Component> control, int w, int h)
    {
        control->setSize (w, h);
        // A button re-reads its state from the mouse when it is shown: keep the one it was given.
        auto* button = dynamic_cast<juce::Button*> (control.get());
        const auto state = button != nullptr ? button->getState() : juce::Button::buttonNormal;
        addAndMakeVisible (*control);
        if (button != nullptr)
            button->setState (state);
        items.push_back ({ caption, std::move (control) });
    }

    void newRow (const juce::String& title)
    {
        items.push_back ({ title, nullptr });
    }

    // Places captions above controls, left to right, rows wrapping.
    void layout()
    {
        int x = margin, y = 28, rowH = 0;
        for (auto& item : items)
        {
            if (item.control == nullptr)
            {
                y += rowH + (rowH > 0 ? gap : 0);
                rowTitles.push_back ({ item.caption, y });
                y += titleH;
                x = margin;
                rowH = 0;
                continue;
            }
            auto& c = *item.control;
            const int cellW = juce::jmax (c.getWidth(), captionW);
            if (x + cellW > getWidth() - margin)
            {
                x = margin;
                y += rowH + gap;
                rowH = 0;
            }
            captions.push_back ({ item.caption, { x, y, cellW, captionH } });
            c.setTopLeftPosition (x, y + captionH);
            x += cellW + gap;
            rowH = juce::jmax (rowH, captionH + c.getHeight());
        }
        setSize (getWidth(), y + rowH + margin);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (colours.panel);
        g.setColour (colours.text.withAlpha (0.6f));
        g.setFont (juce::Font (11.0f));
        for (auto& c : captions)
            g.drawText (c.first, c.second, juce::Justification::centredLeft, true);
        g.setColour (colours.text);
        for (auto& t : rowTitles)
            ZelCLAF_Base::drawFittedText (g, t.first, "SemiBold", { (float) margin, (float) t.second, 400.0f, (float) titleH - 4.0f },
                                          0.8f, colours.text, juce::Justification::centredLeft);
        ZelCLAF_Base::drawFittedText (g, title, "Bold", { (float) margin, 4.0f, 400.0f, 20.0f }, 0.85f, colours.text,
                                      juce::Justification::centredLeft);
    }

    // Pixels of each control that differ from the panel colour.
    std::vector<std::pair<juce::String, int>> inkPerControl (const juce::Image& sheet, juce::Point<int> origin,
                                                             float scale) const
    {
        std::vector<std::pair<juce::String, int>> out;
        for (auto& item : items)
        {
            if (item.control == nullptr || item.blank)
                continue;
            const auto r = (item.control->getBounds().toFloat() * scale).getSmallestIntegerContainer() + origin;
            int n = 0;
            for (int y = r.getY(); y < r.getBottom(); ++y)
                for (int x = r.getX(); x < r.getRight(); ++x)
                    if (! near (sheet.getPixelAt (x, y), colours.panel))
                        ++n;
            out.push_back ({ item.caption, n });
        }
        return out;
    }

    static bool near (juce::Colour a, juce::Colour b)
    {
        return std::abs ((int) a.getRed() - (int) b.getRed()) + std::abs ((int) a.getGreen() - (int) b.getGreen())
                   + std::abs ((int) a.getBlue() - (int) b.getBlue())
               < 6;
    }

    static constexpr int margin = 10, gap = 12, captionW = 44, captionH = 14, titleH = 20;
    PageColours colours;
    juce::String title;
    std::vector<Item> items;
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> captions;
    std::vector<std::pair<juce::String, int>> rowTitles;
};

// Paints panels (one per colour mode) into a sheet of `columns` columns at `scale`.
inline juce::Image paintPanels (const std::vector<GalleryPanel*>& panels, int panelWidth, int panelHeight, float scale,
                                int columns)
{
    const int rows = ((int) panels.size() + columns - 1) / columns;
    const int cellW = juce::roundToInt ((float) panelWidth * scale), cellH = juce::roundToInt ((float) panelHeight * scale);
    juce::Image sheet (juce::Image::RGB, cellW * columns, cellH * rows, true);
    juce::Graphics g (sheet);
    for (int i = 0; i < (int) panels.size(); ++i)
    {
        auto& p = *panels[(size_t) i];
        p.setSize (panelWidth, panelHeight);
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin ({ (i % columns) * cellW, (i / columns) * cellH });
        g.addTransform (juce::AffineTransform::scale (scale));
        g.reduceClipRegion (p.getLocalBounds());
        p.paintEntireComponent (g, false);
    }
    return sheet;
}

// Renders one panel per colour mode at 100 % into <name>.png, checks every
// control drew something, and the default mode and a dark mode at 200 % into
// <name>-zoom.png for a close look.
inline void renderGallery (const juce::String& name, int panelWidth,
                           const std::function<void (GalleryPanel&, int mode)>& build)
{
    juce::SharedResourcePointer<ColourTheme> theme;
    std::vector<std::unique_ptr<GalleryPanel>> owned;
    std::vector<GalleryPanel*> panels;
    int panelHeight = 0;
    for (int mode = 0; mode < ColourTheme::numModes; ++mode)
    {
        auto p = std::make_unique<GalleryPanel> (panelWidth, PageColours::of (*theme, mode));
        p->title = juce::String (mode) + "  " + ColourModes::nameOf (mode);
        build (*p, mode);
        p->layout();
        panelHeight = juce::jmax (panelHeight, p->getHeight());
        panels.push_back (p.get());
        owned.push_back (std::move (p));
    }

    constexpr int columns = 3;
    const auto sheet = paintPanels (panels, panelWidth, panelHeight, 1.0f, columns);
    for (int mode = 0; mode < (int) panels.size(); ++mode)
        for (auto& [caption, ink] : panels[(size_t) mode]->inkPerControl (sheet, { (mode % columns) * panelWidth, (mode / columns) * panelHeight }, 1.0f))
            EXPECT_GT (ink, 0) << caption << " in mode " << mode;
    EXPECT_GT (saveGallery (sheet, name + ".png"), 20000);

    const auto zoom = paintPanels ({ panels[(size_t) ColourModes::defaultMode], panels[4] }, panelWidth, panelHeight, 2.0f, 1);
    EXPECT_GT (saveGallery (zoom, name + "-zoom.png"), 20000);
}
} // namespace zqtest
