#pragma once

#include "gui/controls/ShownInWindow.h"
#include "gui/theme/MappedImage.h"
#include "gui/theme/ScaledPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <optional>

// The editor's panels, kept as the last frame they painted. A window that is
// uncovered or exposed again asks for a repaint that nothing inside it asked
// for: the kept frame answers it with a copy instead of drawing every knob
// and label again. A repaint asked for anywhere inside reaches this component
// as it reaches the window, and marks that area to be drawn again.
//
// The frame is kept in display pixels, one for one, so a copy is exact. At a
// display density that is not a whole number of pixels per point (some
// Windows settings), the panels paint as they would without it. It is kept
// only while it is shown in a window: JUCE leaves out the repaints of what
// changes out of sight (a panel removed or moved), so a frame painted off
// screen (a snapshot) is drawn directly, and one that leaves the screen or
// is hidden with its window is dropped.
// (Header only: a new source file would regroup the library's unity batches.)
class KeptFrame : public juce::Component, private juce::ComponentListener
{
public:
    KeptFrame()
    {
        setInterceptsMouseClicks (false, true);
        setCachedComponentImage (new Picture (*this));
    }

    ~KeptFrame() override { watchAncestors (false); }

    // Device pixels kept, or 0 while nothing is (for tests).
    int getKeptPixels() const noexcept
    {
        if (auto* p = dynamic_cast<const Picture*> (getCachedComponentImage()))
            return p->image.getWidth() * p->image.getHeight();

        return 0;
    }

private:
    // Drops the kept frame: the next paint draws everything.
    void forgetFrame()
    {
        if (auto* p = getCachedComponentImage())
            p->releaseResources();
    }

    void visibilityChanged() override { forgetFrame(); }

    // Added to or taken from a window, or given other ancestors.
    void parentHierarchyChanged() override
    {
        forgetFrame();
        watchAncestors (true);
    }

    void componentVisibilityChanged (juce::Component&) override { forgetFrame(); }

    void watchAncestors (bool watch)
    {
        for (auto& a : ancestors)
            if (a != nullptr)
                a->removeComponentListener (this);

        ancestors.clear();

        if (watch)
            for (auto* a = getParentComponent(); a != nullptr; a = a->getParentComponent())
            {
                a->addComponentListener (this);
                ancestors.add (a);
            }
    }

    juce::Array<juce::Component::SafePointer<juce::Component>> ancestors;

    struct Picture : public juce::CachedComponentImage
    {
        explicit Picture (juce::Component& c) : owner (c) {}

        void paint (juce::Graphics& g) override
        {
            const auto density = ScaledPicture::scaleOf (g);
            const auto whole = std::round (density);
            const auto bounds = owner.getLocalBounds();

            if (bounds.isEmpty() || whole < 1.0f || std::abs (density - whole) > 1.0e-4f || ! isShownInWindow (owner, false))
            {
                releaseResources();
                lastSize.reset();
                owner.paintEntireComponent (g, false);
                return;
            }

            const int d = (int) whole;
            const juce::Point<int> size { bounds.getWidth() * d, bounds.getHeight() * d };
            const bool steady = ! lastSize.has_value() || *lastSize == size;
            lastSize = size;

            // While the window is resized, each paint has another size: those
            // are drawn directly, and a frame is kept again from the first
            // paint at the size of the one before, so no picture is made per
            // step.
            if (! steady)
            {
                releaseResources();
                owner.paintEntireComponent (g, false);
                return;
            }

            if (image.getBounds().getBottomRight() != size)
            {
                image = mapped_image::make (size.x, size.y);
                validArea.clear();
            }

            if (! validArea.containsRectangle (bounds))
            {
                juce::RectangleList<int> stale (bounds);
                stale.subtract (validArea);

                // Cleared and drawn over nothing, as the window's own paint
                // draws a region, so a copy matches it pixel for pixel.
                for (const auto& r : stale)
                    image.clear (r * d);

                juce::Graphics frame (image);
                frame.addTransform (juce::AffineTransform::scale ((float) d));
                frame.reduceClipRegion (stale);
                owner.paintEntireComponent (frame, false);
                validArea = bounds;
            }

            // Only the part the paint shows is copied: the renderer builds its
            // coverage for the whole of a drawn image, so a window-sized copy
            // for a small repaint costs what the window's height does.
            const auto shown = g.getClipBounds().getIntersection (bounds) * d;

            if (shown.isEmpty())
                return;

            g.setColour (juce::Colours::black);
            g.drawImageTransformed (image.getClippedImage (shown),
                                    juce::AffineTransform::translation ((float) shown.getX(), (float) shown.getY())
                                        .scaled (1.0f / (float) d));
        }

        bool invalidateAll() override
        {
            validArea.clear();
            return true;
        }

        bool invalidate (const juce::Rectangle<int>& area) override
        {
            validArea.subtract (area);
            return true;
        }

        void releaseResources() override
        {
            image = {};
            validArea.clear();
        }

        juce::Component& owner;
        juce::Image image;
        juce::RectangleList<int> validArea;
        // In display pixels, at the last paint in a window.
        std::optional<juce::Point<int>> lastSize;
    };

    JUCE_DECLARE_NON_COPYABLE (KeptFrame)
};
