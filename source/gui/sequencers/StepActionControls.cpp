/*
 * Binds one step's count box and toggles to their parameters, reads them back as plain flags,
 * writes whole records into them and draws the resulting bars. The widgets themselves hold the
 * state: runs() groups what they show at that moment, and paint() draws that grouping. Edits reach
 * the parameters only between attach() and detach().
 */
#include "gui/sequencers/StepActionControls.h"

StepActionControls::StepActionControls()
{
    // Item ids start at 1 because a JUCE combo box uses 0 for "nothing selected"; clampItem()
    // turns that 0 into 1.
    for (int id = 1; id <= StepActionRuns::numItems; ++id)
        stepCount.addItem (StepActionRuns::itemName (id), id);
    stepCount.setEditableText (false);

    for (auto& b : onButtons)
    {
        b.setButtonText ("onoff");
        b.setClickingTogglesState (true);
    }

    for (auto& b : joinButtons)
    {
        b.setButtonText ("connect");
        b.setClickingTogglesState (true);
    }
}

StepActionControls::~StepActionControls()
{
    detach();
}

void StepActionControls::attach (juce::AudioProcessorValueTreeState& state, int step)
{
    using Attachment = PolledButtonAttachment;
    // The old attachments go first, so that a control is never bound to two steps at once.
    detach();

    // Step 0 gives "m5816_scount1", "m5816_step1_subonoff1" and "m5816_step1_subconnect1". A
    // parameter the state doesn't have is passed over and its control stays unbound; isAttached()
    // goes by the count alone.
    const auto stem = "m5816_step" + juce::String (step + 1);
    if (state.getParameter ("m5816_scount" + juce::String (step + 1)) != nullptr)
        countAttachment = std::make_unique<PolledComboBoxAttachment> (
            state, "m5816_scount" + juce::String (step + 1), stepCount);

    for (size_t k = 0; k < onButtons.size(); ++k)
        if (const auto id = stem + "_subonoff" + juce::String (k + 1); state.getParameter (id) != nullptr)
            buttonAttachments.add (new Attachment (state, id, onButtons[k]));

    for (size_t k = 0; k < joinButtons.size(); ++k)
        if (const auto id = stem + "_subconnect" + juce::String (k + 1); state.getParameter (id) != nullptr)
            buttonAttachments.add (new Attachment (state, id, joinButtons[k]));
}

void StepActionControls::detach()
{
    countAttachment.reset();
    buttonAttachments.clear();
}

std::array<bool, StepActionRuns::maxSubSteps> StepActionControls::onFlags() const
{
    std::array<bool, StepActionRuns::maxSubSteps> flags {};
    for (size_t k = 0; k < flags.size(); ++k)
        flags[k] = onButtons[k].getToggleState();
    return flags;
}

std::array<bool, StepActionRuns::numJoins> StepActionControls::joinFlags() const
{
    std::array<bool, StepActionRuns::numJoins> flags {};
    for (size_t k = 0; k < flags.size(); ++k)
        flags[k] = joinButtons[k].getToggleState();
    return flags;
}

// An item outside 1 to 7 is clamped before it is selected. A toggle already in the wanted state
// sends no notification.
void StepActionControls::write (const Record& r)
{
    stepCount.setSelectedId (StepActionRuns::clampItem (r.itemId), juce::sendNotificationAsync);

    for (size_t k = 0; k < onButtons.size(); ++k)
        onButtons[k].setToggleState (r.on[k], juce::sendNotificationSync);
    for (size_t k = 0; k < joinButtons.size(); ++k)
        joinButtons[k].setToggleState (r.joins[k], juce::sendNotificationSync);
}

void StepActionRuns::paint (juce::Graphics& g, const Runs& runs, const juce::Array<juce::Rectangle<float>>& blocks,
                            juce::Colour colour, float lineWidth)
{
    auto barOf = [&blocks] (const Run& run)
    {
        // The bar runs from the first block's left edge to the last one's right edge, covering the
        // gaps between: blocks at 10 to 40 and 50 to 80 give one bar from 10 to 80.
        const auto first = blocks[run.first], last = blocks[run.last];
        return first.withRight (last.getRight());
    };

    g.setColour (colour);

    // The blocks can lag behind the controls, for instance when the count has changed but the
    // layout is still waiting. Runs that end past the last block are left out: with two blocks and
    // four single runs, only the first two are drawn.
    for (int i = 0; i < runs.count; ++i)
        if (const auto& run = runs.runs[(size_t) i]; ! run.filled && run.last < blocks.size())
            g.drawRect (barOf (run), lineWidth);

    for (int i = 0; i < runs.count; ++i)
        if (const auto& run = runs.runs[(size_t) i]; run.filled && run.last < blocks.size())
            g.fillRect (barOf (run));
}
