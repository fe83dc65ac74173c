#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The place of a large page that many sessions never show, in a tab or a
// stack of pages: the page is made the first time it is asked for, or, once
// its owner arms it, the first time the place is shown. An editor then opens
// without building what it does not show. The maker gives the page all it
// needs (parameters, colours, modes), so a page made late shows what one made
// at once would.
// (Header only: a new source file would regroup the library's unity batches.)
class PageSlot : public juce::Component
{
public:
    // The page, made here if it is not yet.
    virtual juce::Component& pageComponent() = 0;
    virtual juce::Component* pageComponentIfMade() const noexcept = 0;

    // From now on the page is made as soon as the place shows; now, if it does.
    void makeWhenShown()
    {
        armed = true;
        if (isVisible())
            pageComponent();
    }

    void resized() override
    {
        if (auto* page = pageComponentIfMade())
            page->setBounds (getLocalBounds());
    }

    void visibilityChanged() override
    {
        if (armed && isVisible())
            pageComponent();
    }

private:
    bool armed = false;
};

template <typename Page>
class MadeOnFirstShow : public PageSlot
{
public:
    using Maker = std::function<std::unique_ptr<Page>()>;

    MadeOnFirstShow (const juce::String& pageName, Maker makePage) : maker (std::move (makePage))
    {
        setName (pageName);
    }

    Page& page()
    {
        if (made == nullptr)
        {
            made = maker();
            made->setBounds (getLocalBounds());
            addAndMakeVisible (*made);
        }
        return *made;
    }

    Page* pageIfMade() const noexcept { return made.get(); }

    juce::Component& pageComponent() override { return page(); }
    juce::Component* pageComponentIfMade() const noexcept override { return made.get(); }

private:
    Maker maker;
    std::unique_ptr<Page> made;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MadeOnFirstShow)
};
