/*
 * Opens popup menus and works out where they open and what width they are sized from. show hands
 * the menu to an installed presenter, or else to JUCE's asynchronous popup, and either way passes
 * on the caller's result handler.
 */
#include "gui/controls/ControlMenus.h"

namespace
{
ControlMenus::Presenter& presenter()
{
    static ControlMenus::Presenter p;
    return p;
}
} // namespace

void ControlMenus::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, ResultHandler onResult)
{
    if (presenter())
    {
        presenter() (menu, options, std::move (onResult));
        return;
    }

    // showMenuAsync is not const, hence the copy. It returns before a choice is made, so whatever
    // the handler refers to must still exist when it runs.
    juce::PopupMenu copy (menu);
    copy.showMenuAsync (options, [handler = std::move (onResult)] (int result)
                        {
                            if (handler)
                                handler (result);
                        });
}

void ControlMenus::setPresenter (Presenter p)
{
    presenter() = std::move (p);
}

juce::Point<int> ControlMenus::pointerPosition()
{
    // Asking for the pointer without a display would reach into a missing X connection.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return {};
    return juce::Desktop::getMousePosition();
}

float ControlMenus::editorWidthFor (const juce::Component& editor, const juce::Component& target)
{
    const float editorScale = juce::Component::getApproximateScaleFactorForComponent (&editor);
    const float targetScale = juce::Component::getApproximateScaleFactorForComponent (&target);
    // An editor 1000 wide at scale 1 with a target at scale 2 gives 1000 / 2 = 500. A scale that
    // is not positive makes the ratio 1.
    const float relative = editorScale > 0.0f && targetScale > 0.0f ? targetScale / editorScale : 1.0f;
    return (float) editor.getWidth() / relative;
}

juce::PopupMenu::Options ControlMenus::atPoint (juce::PopupMenu::Options options, juce::Point<int> where)
{
    return options.withTargetScreenArea ({ where.x, where.y, 0, 0 });
}
