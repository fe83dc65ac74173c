#pragma once

#include "gui/editor/BottomModSelPanel.h"
#include "gui/editor/MidiMapMainPanel.h"
#include "gui/editor/MidiTrigMainPanel.h"
#include "gui/editor/ModeButton3.h"
#include "gui/editor/SnapMainPanel.h"
#include "gui/editor/ZelMessageWindow.h"
#include "gui/controls/MadeOnFirstShow.h"
#include "gui/modulation/ModFloatingWndw.h"
#include "gui/modulation/ModMainPanel.h"
#include "gui/sequencers/AcidPanel.h"
#include "gui/sequencers/ClockSetPanel.h"
#include "gui/sequencers/CtrlPanel.h"
#include "gui/sequencers/DarkPanel.h"
#include "gui/sequencers/EuclidPanel.h"
#include "gui/sequencers/M5816Panel.h"
#include "gui/sequencers/HexaPanel.h"
#include "gui/sequencers/Step16Panel.h"
#include "gui/theme/ZelCLAF_Base.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class EuclidSeqData;
struct ModulationSettings;
struct ModUnitLevels;

// The editor's upper area: the page of the sequencer that "seq_mode" chooses
// with its engine control tab, the mode selector, the section selector with
// the chosen lower section (modulation, snapshots, MIDI trigger, MIDI map),
// the painted background of rounded boxes, and the floating window of one
// modulation unit. Modulation sources are dragged onto the pages' knobs
// inside it. Message thread only.
class ZelQuin2_SeqModeMainPanel : public ZelQuintara2_GuiBase,
                                  public juce::DragAndDropContainer
{
public:
    ZelQuin2_SeqModeMainPanel (juce::AudioProcessorValueTreeState& state, juce::ValueTree uiState, int colourMode,
                               juce::Value currentStep, juce::Value chainerPosition, EuclidSeqData& euclidDisplay,
                               ModulationSettings& modulation, ModUnitLevels& unitLevels,
                               juce::ValueTree midiMapSettings);
    ~ZelQuin2_SeqModeMainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void updateColourMode() override;

    enum Page { acidPage = 0, darkPage, m5816Page, step16Page, hexaPage, euclidPage };
    static constexpr int numPages = 6;

    // Shows the page (and the matching engine control tab) and refreshes its
    // note names.
    void selectSequencerPage (int pageIndex);
    // The note-name refresh of one page; an index outside 0..5 does nothing.
    void refreshPageNoteNames (int pageIndex);
    void refreshVisiblePageNoteNames() { refreshPageNoteNames (pageTabs.getCurrentTabIndex()); }
    // The section selector's click: shows section 0..3 and stores it.
    void chooseSection (int sectionIndex);
    // Opens the unit's window; the same unit again closes it, another unit
    // switches it.
    void showModUnitWindow (int unitIndex);
    // which: 0 velocity, 1 gate; mode 1 enables the per-step controls of the
    // M5816, Step16 and Euclid pages, anything else disables them.
    void applyGlobalStepMode (int which, int mode);
    // Both modes again, from the M5816 control panel's Global/Step buttons.
    void reapplyGlobalStepModes();

    // The editor's page commands.
    void shiftSteps (Page page, int direction);
    // After a state load and after "Initialize All Param Values".
    void refreshAfterStateLoad();
    void resetEnvelopePoints();

    static constexpr const char* sectionProperty = "modsnapwndw";

    // Layout results, in the panel's coordinates.
    struct Layout
    {
        juce::Rectangle<float> left, clock, page, mode, section, selector;
        juce::Rectangle<int> ctrlStrip, clockPanel, pageTabs, sectionTabs, sectionSelector, modeSelector, modWindow;
    };
    const Layout& getLayout() const noexcept { return layout; }

    CtrlPanel& getCtrlStrip() noexcept { return ctrlStrip; }
    ModeButton3& getModeSelector() noexcept { return modeSelector; }
    juce::TabbedComponent& getPageTabs() noexcept { return pageTabs; }
    juce::TabbedComponent& getSectionTabs() noexcept { return sectionTabs; }
    BottomModSelPanel& getSectionSelector() noexcept { return sectionSelector; }
    ClockSetPanel& getClockPanel() noexcept { return clockPanel; }
    ZelQuin2_SnapMainPanel& getSnapSection() noexcept { return snapSection; }
    ZelQuin2_ModMainPanel& getModSection() noexcept { return modSection; }
    ZelQuin2_MidiTrigMainPanel& getTrigSection() noexcept { return trigSection; }
    ZelQuin2_MidiMapMainPanel& getMapSection() noexcept { return mapSection; }
    // A sequencer page is made when first shown; these make it if it is not yet.
    ZelQuin2_AcidPanel& getAcidPage() { return acidSlot.page(); }
    ZelQuin2_M5816Panel& getM5816Page() { return m5816Slot.page(); }
    ZelQuin2_Step16Panel& getStep16Page() { return step16Slot.page(); }
    ZelQuin2_DarkPanel& getDarkPage() { return darkSlot.page(); }
    ZelQuin2_EuclidPanel& getEuclidPage() { return euclidSlot.page(); }
    ZelQuin2_HexaPanel& getHexaPage() { return hexaSlot.page(); }
    juce::Component* getPage (int pageIndex);
    // The page if it has been made, else nullptr.
    juce::Component* getPageIfMade (int pageIndex) const noexcept;
    ZelQuin2_DarkPanel* getDarkPageIfMade() const noexcept { return darkSlot.pageIfMade(); }
    MyDocumentWindow& getModulationWindow() noexcept { return modulationWindow; }
    // The window's unit editors are made when the window first opens; this
    // makes them if they are not yet.
    ModFloatingWndw& getModulationWindowContent();
    ModFloatingWndw* getModulationWindowContentIfMade() const noexcept { return modulationContent.get(); }

private:
    void setUpModulationWindow();
    void placeModulationContent();
    PageSlot* slotOf (int pageIndex) const noexcept;
    // What a page needs once made: the panel's colours and modes.
    void finishPage (ZelQuintara2_GuiBase& page);
    template <typename Page>
    std::unique_ptr<Page> attachedAndFinished (std::unique_ptr<Page> page)
    {
        page->attachParameters (parameters);
        finishPage (*page);
        return page;
    }
    // On a page without per-step rows (or none), nothing.
    void applyGlobalStepModeTo (juce::Component* page, int which, int mode);
    void bindSections (juce::AudioProcessorValueTreeState& state);

    juce::SharedResourcePointer<ZelCLAF_Base> baseLook;
    Layout layout;
    CtrlPanel ctrlStrip;
    ModeButton3 modeSelector;
    juce::TabbedComponent pageTabs { juce::TabbedButtonBar::TabsAtTop };
    juce::AudioProcessorValueTreeState& parameters;
    // The velocity and gate modes last applied (-1: none yet), for pages made later.
    int appliedStepModes[2] = { -1, -1 };
    MadeOnFirstShow<ZelQuin2_AcidPanel> acidSlot;
    MadeOnFirstShow<ZelQuin2_DarkPanel> darkSlot;
    MadeOnFirstShow<ZelQuin2_M5816Panel> m5816Slot;
    MadeOnFirstShow<ZelQuin2_Step16Panel> step16Slot;
    MadeOnFirstShow<ZelQuin2_HexaPanel> hexaSlot;
    MadeOnFirstShow<ZelQuin2_EuclidPanel> euclidSlot;
    ClockSetPanel clockPanel;
    ZelQuin2_SnapMainPanel snapSection;
    ZelQuin2_ModMainPanel modSection;
    ZelQuin2_MidiTrigMainPanel trigSection;
    ZelQuin2_MidiMapMainPanel mapSection;
    juce::TabbedComponent sectionTabs { juce::TabbedButtonBar::TabsAtTop };
    BottomModSelPanel sectionSelector;
    MyDocumentWindow modulationWindow { "Test", juce::Colour (0xff000000) };
    ModulationSettings& modulationSettings;
    std::unique_ptr<ModFloatingWndw> modulationContent;
    const juce::StringArray windowNames { "MOD1", "MOD2", "MOD3", "MOD4" };
    juce::ValueTree uiState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_SeqModeMainPanel)
};
