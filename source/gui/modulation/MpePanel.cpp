/*
 * Runs the envelope page of one MPE unit: the point editor on top, and below it a row with the
 * speed controls, the preset bar and the edit buttons. Clicks arrive in buttonClicked, which picks
 * the action by component ID. Points travel from the unit's tree to the editor in
 * refreshFromEngine and back in writePanelState; both take the lock in mpeData while they touch
 * that tree. The speed controls reach their parameters only after attachParameters. On a resize,
 * layoutChildren works out the boxes and resized then places the controls in them.
 */
#include "gui/modulation/MpePanel.h"

#include "gui/controls/ColourChannels.h"
#include "modulation/ModMpeData.h"
#include "parameters/ParameterText.h"

ZelMod2_MpePanel::ZelMod2_MpePanel (ModMpeData& data, int unit)
    : ZelMPE_PresetMenuHandler (*this, data, unit), mpeData (&data)
{
    unitIndex = unit;
    // Consecutive theme entries hold the unit colours: unit index 2 takes entry 472.
    const auto unitColour = (*theme)[470 + unit];
    const auto background = (*theme)[457];
    mainColour = unitColour;

    addAndMakeVisible (envPanel);
    // referTo shares the Value's source, so the bar sees changes of the scan position without any
    // copying here.
    envPanel.positionBar.positionValue.referTo (data.scanPosition.value);
    envPanel.setMainColour (unitColour);

    struct EditButton
    {
        const char* text;
        const char* tooltip;
        int edges;
    };
    // Row i goes with editButtonIds[i] and editButtonAreas[i], so a change of order here must be
    // made there too. The connected edges join the four buttons into one strip.
    const EditButton specs[] = {
        { "R", "Randomize: Randomizes envelope points", juce::Button::ConnectedOnRight },
        { "C", "Clear: Clears envelope points", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        { "<", "Shift: Shifts envelope points to the left", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        { ">", "Shift: Shifts envelope points the the right", juce::Button::ConnectedOnLeft },
    };

    for (int i = 0; i < 4; ++i)
    {
        auto& b = editButtons[i];
        b.setButtonText (specs[i].text);
        b.setName ("RndRstArrow");
        b.setComponentID (editButtonIds[i]);
        b.setTooltip (specs[i].tooltip);
        b.setConnectedEdges (specs[i].edges);
        // The button keeps only a pointer to the look; the destructor clears it again.
        b.setLookAndFeel (&editButtonLook.get());
        b.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        b.setColour (juce::TextButton::buttonOnColourId, unitColour);
        b.setColour (juce::TextButton::buttonColourId, background);
        b.setColour (juce::TextButton::textColourOnId, background);
        b.setColour (juce::TextButton::textColourOffId, unitColour);

        // Held shift arrows repeat.
        if (i >= 2)
            b.setRepeatSpeed (280, 200);

        addAndMakeVisible (b);
        b.addListener (this);
    }

    loopSpeedBox.setName ("Loop Speed");
    // Item k names the note value the engine plays for synced rate k - 1.
    loopSpeedBox.addItemList (ParameterText::namesOf (ParameterText::Format::envelopeSyncRate), 1);
    loopSpeedBox.setLookAndFeel (&menuLook.get());
    loopSpeedBox.setEditableText (false);
    loopSpeedBox.setJustificationType (juce::Justification::centredLeft);
    loopSpeedBox.setScrollWheelEnabled (true);
    loopSpeedBox.setColour (juce::ComboBox::backgroundColourId, background);
    loopSpeedBox.setColour (juce::ComboBox::textColourId, unitColour);
    loopSpeedBox.setColour (juce::ComboBox::outlineColourId, unitColour.withAlpha ((juce::uint8) 0x80));
    addAndMakeVisible (loopSpeedBox);

    loopSpeedSlider.setName ("loopSpdHz");
    loopSpeedSlider.setTooltip ("Speed: Sets the envelope scan speed");
    loopSpeedSlider.setLookAndFeel (&numberBoxLook.get());
    loopSpeedSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    loopSpeedSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The angles run clockwise from the top, 234 to 486 degrees: a sweep of 252 degrees with the
    // gap at the bottom. The last argument stops a drag at the ends instead of wrapping round.
    loopSpeedSlider.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    loopSpeedSlider.setRange (0.0, 1.0, 0.01);
    loopSpeedSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    loopSpeedSlider.setColour (juce::Slider::backgroundColourId, background);
    loopSpeedSlider.setColour (juce::Slider::textBoxOutlineColourId, unitColour.withAlpha ((juce::uint8) 0x80));
    loopSpeedSlider.setColour (juce::Slider::textBoxTextColourId, unitColour);
    addAndMakeVisible (loopSpeedSlider);

    speedLabel.setText ("Speed", juce::dontSendNotification);
    speedLabel.setLookAndFeel (&labelLook.get());
    speedLabel.setEditable (false);
    speedLabel.setJustificationType (juce::Justification::centred);
    speedLabel.setColour (juce::Label::backgroundColourId, background);
    speedLabel.setColour (juce::Label::textColourId, unitColour.withAlpha ((juce::uint8) 0x99));
    addAndMakeVisible (speedLabel);

    syncButton.setButtonText ("Sync");
    syncButton.setName ("Sync Button");
    syncButton.setComponentID ("sync");
    syncButton.setTooltip ("Sync: The scan speed will be synced to the host bpm");
    syncButton.setLookAndFeel (&flatButtonLook.get());
    // The toggle state has already changed when the click reaches buttonClicked, so
    // showSpeedControl reads the new state.
    syncButton.setClickingTogglesState (true);
    syncButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    syncButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    syncButton.setColour (juce::TextButton::buttonOnColourId, unitColour);
    syncButton.setColour (juce::TextButton::buttonColourId, background);
    syncButton.setColour (juce::TextButton::textColourOnId, background);
    syncButton.setColour (juce::TextButton::textColourOffId, ColourChannels::scaled (unitColour, 0.7692308f));
    addAndMakeVisible (syncButton);
    syncButton.addListener (this);

    addAndMakeVisible (presetBar);
    // The bar's buttons report to this panel too, so buttonClicked serves them along with the edit
    // buttons.
    presetBar.addButtonListener (this);
    presetBar.setPresetNameValue (presetNameValue);
    presetBar.setMainColour (unitColour);

    // The editor and the panel share one name, so the "init*" set by initPoints is also what
    // writePanelState stores.
    envPanel.pointsField.presetNameValue.referTo (presetNameValue);
    showSpeedControl();
}

ZelMod2_MpePanel::~ZelMod2_MpePanel()
{
    // Must come first, while the editor still holds its points and the preset name is still there
    // to store.
    writePanelState();

    for (auto& b : editButtons)
        b.setLookAndFeel (nullptr);
    speedLabel.setLookAndFeel (nullptr);
    // The attachments were built on this panel's controls, so they go while those controls still
    // exist.
    sliderAttachments.clear();
    boxAttachments.clear();
    buttonAttachments.clear();
}

// Unit index 0 gives IDs such as "mod1_mpenv_frate". A control whose parameter does not exist
// stays unattached but usable. Each call adds attachments without removing earlier ones, so call
// it once per panel.
void ZelMod2_MpePanel::attachParameters (juce::AudioProcessorValueTreeState& state, int unit)
{
    const auto id = "mod" + juce::String (unit + 1) + "_mpenv_";

    if (state.getParameter (id + "frate") != nullptr)
        sliderAttachments.add (new PolledSliderAttachment (state, id + "frate", loopSpeedSlider));
    if (state.getParameter (id + "srate") != nullptr)
        boxAttachments.add (new PolledComboBoxAttachment (state, id + "srate", loopSpeedBox));
    if (state.getParameter (id + "sync") != nullptr)
        buttonAttachments.add (new PolledButtonAttachment (state, id + "sync", syncButton));

    // An attachment may have set the sync button from its parameter without a click, so the choice
    // is made again.
    showSpeedControl();
}

// Copies the tree to XML under the lock and lets the editor read the copy after the lock is
// released, which keeps the lock short. An invalid tree gives null XML, and the editor then keeps
// its points.
void ZelMod2_MpePanel::refreshFromEngine()
{
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock lock (mpeData->lock);
        xml = mpeData->mpePointsTree.createXml();
    }
    envPanel.pointsField.readPointsTree (xml.get());
}

void ZelMod2_MpePanel::writePanelState()
{
    // Comes before the tree is fetched: a tree made by writeTree has no properties, so the preset
    // name and path have to be added after it is in place.
    envPanel.pointsField.writePointsTree();
    const juce::ScopedLock lock (mpeData->lock);
    // Assigning a ValueTree shares the node instead of copying it, so the two properties set below
    // land in the unit's own tree. That is why the lock is still held.
    pointsTree = mpeData->mpePointsTree;
    pointsTree.setProperty ("presetname", presetNameValue.toString(), nullptr);
    pointsTree.setProperty ("loadedpresetpath", currentPresetPath, nullptr);
}

// Both controls fill the same box, so exactly one is visible: the note value list when synced, the
// free speed slider otherwise.
void ZelMod2_MpePanel::showSpeedControl()
{
    const bool synced = syncButton.getToggleState();
    loopSpeedBox.setVisible (synced);
    loopSpeedSlider.setVisible (! synced);
}

void ZelMod2_MpePanel::buttonClicked (juce::Button* button)
{
    const auto id = button->getComponentID();
    auto& field = envPanel.pointsField;

    if (id == "rnd")
        field.randomizePoints();
    else if (id == "rst")
        field.initPoints();
    else if (id == "left")
        envPanel.shiftPoints (false);
    else if (id == "right")
        envPanel.shiftPoints (true);
    else if (id == "sync")
        showSpeedControl();
    else if (id == "<" || id == ">")
    {
        // Stepping to a neighbouring preset is passed on as if its menu item had been chosen, so
        // both ways load through handleMenuResult. A negative index loads nothing.
        const int i = findAdjacentPresetIndex (id == ">", currentPresetPath);
        // handleMenuResult checks the index against the list once more.
        if (i >= 0 && i <= presetPaths.size())
            handleMenuResult (firstPresetItem + i, *this);
    }
}

void ZelMod2_MpePanel::visibilityChanged()
{
    // Hiding a parent leaves a child's own visible flag as it was in JUCE, so the flag is passed
    // on by hand, before the position bar is asked to update its polling.
    envPanel.setVisible (isVisible());
    envPanel.positionBar.updatePolling();
}

void ZelMod2_MpePanel::updateColours()
{
    // Every colour is fixed at construction.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void ZelMod2_MpePanel::paint (juce::Graphics& g)
{
    g.fillAll ((*theme)[457]);
}

// Only computes the boxes; resized applies them. Fractions are cut to whole pixels, and later
// boxes build on earlier ones, so the order matters.
void ZelMod2_MpePanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    // In a very small panel the margins can exceed the space; this keeps such sizes from going
    // negative.
    auto atLeast0 = [] (int v) { return juce::jmax (0, v); };

    const int e = (int) (0.03 * H);
    // With H = 210 the editor starts at 6 and is 204 - 32 = 172 high, so B is 178 and 32 pixels
    // remain for the control row.
    envelopeArea = { 0, e, W, atLeast0 (atLeast0 (H - e) - (int) (0.155 * H)) };
    const int B = envelopeArea.getBottom();

    const int m1 = juce::jmax (1, (int) (0.02 * H)), m2 = juce::jmax (1, (int) (0.016 * H));
    const int lx = (int) (0.02 * W);
    labelBox = { lx, juce::jmin (H - m1, B + 1) + m2, atLeast0 ((W - 2 * lx) - (int) (0.87 * W)),
                 atLeast0 ((H - m1 - (B + 1)) - 2 * m2) };

    speedBox = { labelBox.getRight() + juce::jmax (1, (int) (0.016 * W)), labelBox.getY(), atLeast0 ((int) (0.128 * W)),
                 labelBox.getHeight() };
    syncBox = { speedBox.getRight() + juce::jmax (1, (int) (0.015 * W)), speedBox.getY(),
                atLeast0 ((int) (0.5 * speedBox.getWidth())), speedBox.getHeight() };

    const int ey = (int) (0.035 * H);
    editButtonArea = { (int) (0.75 * W), juce::jmin (H, B) + ey, atLeast0 ((int) (0.23 * W)), atLeast0 ((H - B) - 2 * ey) };
    // Four equal widths rarely fill the area exactly: 232 pixels give buttons of 57, and the 4
    // left over are split, so the strip starts 2 pixels in.
    const int bw = (int) (0.248 * editButtonArea.getWidth());
    const int firstX = editButtonArea.getX() + (int) ((double) (editButtonArea.getWidth() - 4 * bw) * 0.5);

    for (int i = 0; i < 4; ++i)
        editButtonAreas[i] = { firstX + i * bw, editButtonArea.getY(), bw, editButtonArea.getHeight() };

    const double g = juce::jmax (1.0, 0.016 * W);
    // The preset bar gets whatever is left between the sync button and the first edit button, less
    // a gap on both sides.
    const double left = syncBox.getRight() + g, right = editButtonAreas[0].getX() - g;
    const double top = juce::jmin (H, B), bottom = H;
    auto bar = juce::Rectangle<int> (juce::roundToInt (left), juce::roundToInt (top), atLeast0 (juce::roundToInt (right - left)),
                                     atLeast0 (juce::roundToInt (bottom - top)));
    bar = bar.reduced (juce::jmax (1, (int) (0.018 * bar.getWidth())), juce::jmax (1, (int) (0.11 * bar.getHeight())));
    // Takes the height off the bottom only, as setHeight leaves the top where it is: 26 becomes
    // 22.
    bar.setHeight (bar.getHeight() - (int) (0.18 * bar.getHeight()));
    presetBarBox = bar;

    // Done last because speedBox, and syncBox through it, take their top and height from the full
    // label box.
    labelBox = labelBox.reduced (0, (int) (0.12 * labelBox.getHeight()));
}

void ZelMod2_MpePanel::resized()
{
    // Has to run before the setBounds calls, which would otherwise use the boxes of the previous
    // size.
    layoutChildren();
    envPanel.setBounds (envelopeArea);

    for (int i = 0; i < 4; ++i)
        editButtons[i].setBounds (editButtonAreas[i]);

    loopSpeedBox.setBounds (speedBox);
    loopSpeedSlider.setBounds (speedBox);
    speedLabel.setBounds (labelBox.reduced (0, (int) (0.1 * labelBox.getHeight())));
    syncButton.setBounds (syncBox);
    presetBar.setBounds (presetBarBox);
}
