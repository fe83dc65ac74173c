/*
 * Binds a row of step number boxes to their parameters and lets a Shift-drag on one box move the
 * rest of the row. Slider callbacks queue the dragged box's changes and restart timer 0; when it
 * fires, the queue is summed and added to the other unlocked boxes. attachParameters has to run
 * first, as it installs those callbacks and reads the range that limits the results. Shifting the
 * steps copies the row out, rotates the copies and writes them back.
 */
#include "gui/sequencers/NumbBox16Panel.h"

#include "gui/controls/ColourChannels.h"
#include "gui/sequencers/StepLockPage.h"

NumbBox16Panel::NumbBox16Panel (const juce::String& name, const juce::String& tooltip) : rowName (name)
{
    for (auto& box : boxes)
        box = std::make_unique<ZelModulatableNumbBox> (rowName, 1);

    pendingChanges.ensureStorageAllocated (256);

    for (auto& box : boxes)
    {
        addAndMakeVisible (*box);
        box->valueBox.setTooltip (tooltip + ". Hold down shift key and change value > changes all step values");
    }
}

NumbBox16Panel::~NumbBox16Panel()
{
    // The timer callback uses the boxes and the queue, so it is stopped while both still exist.
    stopTimer (0);
}

void NumbBox16Panel::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& idPrefix,
                                       double defaultValueToUse)
{
    for (int n = 1; n <= StepColumns::numSteps; ++n)
    {
        auto& box = *boxes[(size_t) n - 1];
        box.attachModSlots (state, idPrefix + juce::String (n));

        const auto range = box.valueBox.getRange();
        rangeMinimum = range.getStart();
        // One range serves the whole row: each pass overwrites it, so the last box's range stays.
        // The jmax keeps the maximum from falling below the minimum, which jlimit requires.
        rangeMaximum = juce::jmax (range.getStart(), range.getEnd());

        // After the attachment, which installs callbacks of its own on the slider.
        const int index = n - 1;
        box.valueBox.onDragStart = [this, index] { dragStarted (index); };
        box.valueBox.onValueChange = [this, index] { shiftDragChanged (index); };
    }

    defaultValue = defaultValueToUse;
}

void NumbBox16Panel::dragStarted (int index)
{
    draggedBox = index;
    lastValue = boxes[(size_t) index]->valueBox.getValue();
}

void NumbBox16Panel::shiftDragChanged (int index)
{
    // Also ends the calls that applyPendingChanges sets off by writing the other boxes; without
    // the index test those writes would be queued as new drag changes.
    if (! juce::ModifierKeys::currentModifiers.isShiftDown() || index != draggedBox)
        return;

    const auto value = boxes[(size_t) index]->valueBox.getValue();
    // lastValue moves on only with Shift held, so the first shifted change includes the movement
    // since the drag began: start at 10, drag to 14, then press Shift and reach 15, and 5 is
    // queued.
    pendingChanges.add (value - lastValue);
    lastValue = value;
    startTimer (0, 100);
}

void NumbBox16Panel::timerCallback (int timerId)
{
    if (timerId == 0)
        applyPendingChanges();
}

void NumbBox16Panel::applyPendingChanges()
{
    stopTimer (0);
    const juce::ScopedLock sl (lock);

    juce::Array<double> changes;
    // Empties the queue in one step, so a later timer run cannot apply the same changes twice; the
    // swapped-in array has no storage, hence the new reservation.
    changes.swapWith (pendingChanges);
    pendingChanges.ensureStorageAllocated (256);

    // The locks of the page the row sits on; without one no step is locked.
    StepLockPage::Flags locked {};
    if (auto* page = StepLockPage::findAbove (*this, -1))
        locked = page->copyStepLocks();

    if (changes.isEmpty())
        return;

    // The queued differences add up to the whole move: 10 to 12 to 15 queues 2 and 3, giving 5.
    double sum = 0.0;
    for (auto change : changes)
        sum += change;

    for (int j = 0; j < StepColumns::numSteps; ++j)
    {
        if (locked[(size_t) j] || j == draggedBox)
            continue;

        auto& slider = boxes[(size_t) j]->valueBox;
        // Each box is limited separately, so distances between steps can shrink at the ends: in a
        // range of 0 to 127, a sum of 10 takes 100 to 110 but 120 to 127.
        const auto target = (float) juce::jlimit (rangeMinimum, rangeMaximum, slider.getValue() + sum);
        slider.setValue ((double) target, juce::sendNotificationSync);
    }
}

void NumbBox16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void NumbBox16Panel::resized()
{
    layoutArea = getLocalBounds();
    boxRects = StepColumns::controlRects (columnRects, getHeight());

    for (int i = 0; i < StepColumns::numSteps; ++i)
        boxes[(size_t) i]->setBounds (boxRects.getReference (i));
}

void NumbBox16Panel::shiftSteps (int direction)
{
    std::array<StepRecord, StepColumns::numSteps> records;

    // All boxes are read before one is written, since writing in place would overwrite a
    // neighbour's values before they were copied.
    for (size_t i = 0; i < records.size(); ++i)
    {
        auto& box = *boxes[i];
        records[i] = { box.valueBox.getValue(), box.slots[0].sourceSlider.getValue(), box.slots[0].depthKnob.getValue(),
                       box.slots[1].sourceSlider.getValue(), box.slots[1].depthKnob.getValue() };
    }

    StepColumns::rotate (records, direction);

    for (size_t i = 0; i < records.size(); ++i)
    {
        auto& box = *boxes[i];
        const auto& r = records[i];
        box.valueBox.setValue (r.value, juce::sendNotificationSync);

        const double slotValues[2][2] = { { r.source1, r.depth1 }, { r.source2, r.depth2 } };
        // Both slots are read above, but only those within slotCount are written back.
        for (int s = 0; s < box.slotCount && s < 2; ++s)
        {
            box.slots[s].sourceSlider.setValue (slotValues[s][0], juce::sendNotificationSync);
            box.slots[s].updateSourceLook();
            box.slots[s].depthKnob.setValue (slotValues[s][1], juce::sendNotificationSync);
        }
    }
}

void NumbBox16Panel::updateColourMode()
{
    backgroundColour = themeColour (25);
    const auto base = themeColour (25);
    const float outlineFactor = colourMode == 6 ? 0.58823526f : colourMode == 11 ? 0.5f : 0.6756757f;
    const float unenabledFactor = colourMode == 5 ? 0.7692308f : 0.8333333f;

    for (auto& box : boxes)
    {
        box->setKnobColour (base);

        for (auto& slot : box->slots)
            slot.setDepthOutlineColour (themeColour (145));

        box->valueBox.setColour (juce::Slider::textBoxTextColourId, themeColour (133));
        box->valueBox.setColour (juce::Slider::textBoxOutlineColourId, ColourChannels::scaled (base, outlineFactor));
        box->valueBox.getProperties().set ("unenableboxcolor",
                                           ColourChannels::hexText (ColourChannels::scaled (base, unenabledFactor)));
    }

    repaint();
}
