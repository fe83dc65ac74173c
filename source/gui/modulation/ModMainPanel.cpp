/*
 * Lays out the four modulation units beside the macro knobs and macro buttons, and feeds the
 * units' level displays by polling. Showing or hiding the panel starts or stops the poll and also
 * registers or withdraws it as a reader of the shared levels.
 */
#include "gui/modulation/ModMainPanel.h"

ZelQuin2_ModMainPanel::ZelQuin2_ModMainPanel (juce::ValueTree uiState, ModUnitLevels& unitLevels)
    : macroButtons (std::move (uiState)), levels (unitLevels)
{
    setName ("Mod");

    for (int u = 0; u < 4; ++u)
        addAndMakeVisible (units.add (new ZelQuin2_ModUnitPanel (u)));

    addAndMakeVisible (macroKnobs);
    addAndMakeVisible (macroButtons);
}

ZelQuin2_ModMainPanel::~ZelQuin2_ModMainPanel()
{
    // Without these two steps the poll could still fire during destruction and the shared reader
    // count would stay one too high.
    levelPoll.setPeriod (0);
    countAsReader (false);
}

void ZelQuin2_ModMainPanel::followShowing()
{
    // Levels are read, and worked out on the audio thread, only while someone can see them.
    const bool showing = isShowing();
    countAsReader (showing);
    levelPoll.setPeriod (showing ? levelPeriod() : 0);
}

// The flag makes repeated calls harmless: being told twice that the panel is showing adds one
// reader, not two.
void ZelQuin2_ModMainPanel::countAsReader (bool reads)
{
    if (reads != countedAsReader)
    {
        countedAsReader = reads;
        levels.readers.fetch_add (reads ? 1 : -1);
    }
}

void ZelQuin2_ModMainPanel::readLevels()
{
    bool moved = false;

    for (int u = 0; u < units.size(); ++u)
    {
        // Movement is judged by what the display holds before and after the update, not by the raw
        // level.
        const float before = units[u]->levelDisplay.getLevel();
        units[u]->setLevel (levels.levels[(size_t) u].load (std::memory_order_relaxed));
        moved = moved || units[u]->levelDisplay.getLevel() != before;
    }

    // Levels at rest (units off, nothing running) wake the editor less often.
    unchangedReads = moved ? 0 : juce::jmin (unchangedReads + 1, restTicks);

    // A period of 0 means followShowing has stopped the poll, and a late read must not start it
    // again.
    if (levelPoll.getPeriod() != 0 && levelPoll.getPeriod() != levelPeriod())
        levelPoll.setPeriod (levelPeriod());
}

void ZelQuin2_ModMainPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

// The macros get 58 percent of the width on the right, the units the rest. At 1010 x 300, R is 585
// and L 425; units 100 wide with gaps of 7 start at x 2, 109, 216 and 323. The knobs then take 319
// from x 430 and the buttons the last 256 from x 754.
void ZelQuin2_ModMainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int m = (int) (0.012 * H);
    const int H1 = juce::jmax (0, H - 2 * m);
    const int R = juce::jmin (W, (int) (0.58 * W));
    const int L = W - R;

    const int u = (int) (0.236 * L), s = (int) (0.018 * L);
    const int x0 = (int) ((L - 4 * u - 3 * s) / 2.0);
    unitBounds.clear();
    for (int i = 0; i < 4; ++i)
        unitBounds.add ({ x0 + i * (u + s), m, u, H1 });

    if (units.size() == 4)
        for (int i = 0; i < 4; ++i)
            units[i]->setBounds (unitBounds[i]);

    const int g = juce::jmax (1, (int) (0.01 * R));
    int x = L + juce::jmin (R, g);
    const int rest = R - juce::jmin (R, g);
    const int K = juce::jmin (rest, (int) (0.55 * rest));
    macroKnobs.setBounds (x, m, K, H1);
    x += K + juce::jmin (rest - K, g);
    macroButtons.setBounds (x, m, juce::jmax (0, L + R - x), H1);
}

void ZelQuin2_ModMainPanel::updateColourMode()
{
    for (auto* u : units)
    {
        u->colourMode = colourMode;
        u->updateColourMode();
    }

    // The casts give the list one element type, as the two rows are unrelated template instances.
    for (auto* c : { static_cast<ZelQuintara2_GuiBase*> (&macroKnobs), static_cast<ZelQuintara2_GuiBase*> (&macroButtons) })
    {
        c->colourMode = colourMode;
        c->updateColourMode();
    }
    repaint();
}
