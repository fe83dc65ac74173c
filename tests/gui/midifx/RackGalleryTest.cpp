// The rack with all ten units, at its left end, scrolled to its right end and
// locked, in the default colour mode and a dark one:
// build/gallery/editor-rack-*.png.

#include "../editor/EditorGallery.h"
#include "RackTestSupport.h"

namespace
{
// The content is as wide as its units and scrolls inside the viewport; the
// units' upright names reach past the strip at their blank ends; a minimised
// unit keeps its controls outside its narrow block, where nothing is drawn.
bool allowedOutside (juce::Component& c)
{
    if (c.getName() == "fxunittitle" || c.getName() == "rackcontent")
        return true;

    auto* parent = c.getParentComponent();
    return parent != nullptr && ! parent->getLocalBounds().intersects (c.getBoundsInParent());
}
} // namespace

TEST (RackGallery, AllTenUnitsScrolledAndLocked)
{
    for (const auto& [mode, suffix] : { std::pair { 1, "default" }, std::pair { 4, "black" } })
    {
        zqtest::clearSettingsFile();
        zqtest::RackInEditor r ([mode = mode] (ZelQuintara2AudioProcessor& p) { p.colourMode = mode; });
        r.setOrder ("MIDIFX:10 20 30 40 50 60 70 80 90 100");
        r.h.setParameter ("fx_tp", 5.0f);
        r.h.setParameter ("fx_harm_pshift1", 7.0f);
        zqtest::pumpMessages (30);

        auto& frame = r.frame();
        const juce::String name (suffix);
        zqtest::renderGalleryPart (r.h.editor(), frame, "rack-full-" + name, 8, allowedOutside);

        frame.getViewport().setViewPosition (r.rack().getWidth(), 0);
        zqtest::renderGalleryPart (r.h.editor(), frame, "rack-scrolled-" + name, 8, allowedOutside);

        // Scrolled to the end, the last slot is in view.
        const auto lastSlot = frame.getLocalArea (r.rack().insertSlots.getLast(),
                                                  r.rack().insertSlots.getLast()->getLocalBounds());
        EXPECT_TRUE (frame.getViewportArea().contains (lastSlot)) << lastSlot.toString();

        frame.getLockButton().setToggleState (true, juce::sendNotificationSync);
        r.rack().unitOfType (2).minimiseButton.setToggleState (true, juce::sendNotificationSync);
        r.rack().unitOfType (6).minimiseButton.setToggleState (true, juce::sendNotificationSync);
        zqtest::renderGalleryPart (r.h.editor(), frame, "rack-locked-" + name, 8, allowedOutside);
    }
}
