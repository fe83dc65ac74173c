/*
 * Saves the processor's controller map to an XML file and loads such a file back into it. Both
 * buttons lead to launchChooser, whose dialog answers later through saveChosen or loadChosen; a
 * save may pass through the overwrite window before writeChosen. The member table carries the
 * entries between these steps: it is filled from the map before the save dialog opens, and from
 * the file before the map is replaced. The functions at the end convert between a list of entries
 * and a file.
 */
#include "gui/editor/CcTablePanel.h"

#include "core/PluginProcessor.h"
#include "core/UntrustedXml.h"
#include "gui/editor/CcTableChoosers.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/PluginEditor.h"

namespace
{
// The root and its attributes; child elements are allowed and ignored.
constexpr int tableFileDepth = 8;
// 1,048,576 bytes; readTable checks the size before it loads the text into memory.
constexpr juce::int64 maxTableFileBytes = 1 << 20;
} // namespace

CcTablePanel::CcTablePanel()
{
    setName ("cctable");
    table = emptyTable();

    addAndMakeVisible (title);
    title.setLookAndFeel (&*titleLook);
    title.setJustificationType (juce::Justification::centred);
    title.setColour (juce::Label::backgroundColourId, themeColour (13));
    title.setColour (juce::Label::textColourId, juce::Colour (0xffc0c0c0));
    title.getProperties().set ("fontsize", 0.99);

    for (auto* b : { &saveButton, &loadButton })
    {
        addAndMakeVisible (*b);
        b->setLookAndFeel (&*buttonLook);
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
        b->setColour (juce::TextButton::buttonColourId, themeColour (13));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa9a9a9));
        b->getProperties().set ("fontsize", 0.6);
    }

    saveButton.onClick = [this] { launchChooser (true); };
    loadButton.onClick = [this] { launchChooser (false); };
}

CcTablePanel::~CcTablePanel()
{
    // Drops a dialog that is still open before the rest of the panel is taken down.
    chooser.reset();
    title.setLookAndFeel (nullptr);
    saveButton.setLookAndFeel (nullptr);
    loadButton.setLookAndFeel (nullptr);
}

void CcTablePanel::resized()
{
    // At 304 x 54 the line stands at x = 23 and the content runs from 25 to 302. The title takes
    // 15 of the height, the gap 10 and the button row 25. The load button's half is 138 wide and
    // the save button's 139, each inset by 20 on both sides.
    const int W = getWidth(), H = getHeight();
    const int iw = juce::jmax (0, W - 4), ih = juce::jmax (0, H - 4);
    const int sx = 2 + (int) (0.07f * (float) iw);
    separator.clear();
    separator.addLineSegment (juce::Line<float> ((float) sx, 2.0f, (float) sx, (float) (2 + ih)), 1.0f);

    juce::Rectangle<int> content (sx + 2, 2, juce::jmax (0, 2 + iw - (sx + 2)), ih);
    title.setBounds (content.removeFromTop ((int) (0.3f * (float) ih)));
    content.removeFromTop (juce::jmax (2, (int) (0.3f * (float) content.getHeight())));
    auto row = content.reduced (0, 1);
    auto loadArea = row.removeFromRight ((int) (0.5f * (float) row.getWidth()));
    saveButton.setBounds (row.reduced ((int) (0.15f * (float) row.getWidth()), 0));
    loadButton.setBounds (loadArea.reduced ((int) (0.15f * (float) loadArea.getWidth()), 0));
}

void CcTablePanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));

    if (! separator.isEmpty())
    {
        g.setColour (juce::Colour (0xff505050));
        g.fillPath (separator);
    }
}

void CcTablePanel::updateColourMode()
{
    // Only the grounds follow the theme; the text colours set in the constructor stay.
    title.setColour (juce::Label::backgroundColourId, themeColour (13));
    saveButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    loadButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    repaint();
}

//==============================================================================
void CcTablePanel::launchChooser (bool save)
{
    // The processor is reached through the editor, so a panel outside one does nothing on a click.
    auto* editor = findParentEditor (this);

    if (editor == nullptr)
        return;

    auto& processor = editor->getProcessor();
    // juce::File expects an absolute path, so an empty or relative setting becomes an empty File
    // instead.
    const auto last = processor.lastCcTableFile;
    const auto start = juce::File::isAbsolutePath (last) ? juce::File (last) : juce::File();
    // The dialog answers after this method has returned; the pointer is null by then if the panel
    // has been deleted.
    juce::Component::SafePointer<CcTablePanel> self (this);

    if (save)
    {
        // What is learned now: a controller learned while the dialog is open
        // is not in the file.
        for (int c = 0; c < numControllers; ++c)
            table.set (c, processor.getCcMap()[c]);

        // Held in a member because a chooser must outlive its dialog. Assigning a new one also
        // drops an earlier dialog that is still open.
        chooser = makeCcTableSaveChooser (start, editor);
        chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [self] (const juce::FileChooser& fc)
                              {
                                  // Nothing has been written yet, so a file that exists here is
                                  // one the dialog has already asked about.
                                  const auto chosen = fc.getResult();

                                  if (self != nullptr)
                                      self->saveChosen (chosen, chosen.existsAsFile());
                              });
        // Clears the highlight the click may have left, without waiting for the mouse to move.
        saveButton.setState (juce::Button::buttonNormal);
    }
    else
    {
        chooser = makeCcTableLoadChooser (start, editor);
        chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [self] (const juce::FileChooser& fc)
                              {
                                  if (self != nullptr)
                                      self->loadChosen (fc.getResult());
                              });
        loadButton.setState (juce::Button::buttonNormal);
    }
}

// Appends the extension and replaces nothing, so "map.old" keeps its ".old" in front of it. A name
// that already ends in the extension, in upper or lower case, is returned unchanged.
juce::File CcTablePanel::withTableExtension (const juce::File& chosen)
{
    if (chosen.getFileExtension().equalsIgnoreCase (extension))
        return chosen;

    return juce::File (chosen.getFullPathName() + extension);
}

void CcTablePanel::saveChosen (const juce::File& chosen, bool chooserConfirmedIt)
{
    // A cancelled dialog returns an empty file.
    if (chosen.getFullPathName().isEmpty())
        return;

    // If "map" is chosen, the target is "map" plus the extension. When that file exists the
    // overwrite window asks, even if the dialog has already confirmed a plain "map".
    const auto target = withTableExtension (chosen);

    // The dialog asked about the name it returned, not the one with the
    // extension appended.
    if (target.existsAsFile() && ! (chooserConfirmedIt && target == chosen))
    {
        auto* editor = findParentEditor (this);

        if (editor == nullptr)
            return;

        juce::Component::SafePointer<CcTablePanel> self (this);
        // Choice 0 writes the file. Any other answer starts the save again from the dialog, which
        // also fills the table from the map anew.
        ZelOverWritePresetWndw::show (*editor, editor->getLocalArea (&saveButton, saveButton.getLocalBounds()),
                                      [self, target] (int choice)
                                      {
                                          if (self == nullptr)
                                              return;

                                          if (choice == 0)
                                              self->writeChosen (target);
                                          else
                                              self->launchChooser (true);
                                      });
        return;
    }

    writeChosen (target);
}

void CcTablePanel::writeChosen (const juce::File& target)
{
    // Makes a missing folder, which the write needs, and leaves an existing one alone.
    target.getParentDirectory().createDirectory();
    writeTable (table, target);

    // Remembered and saved whether or not the file could be written.
    if (auto* editor = findParentEditor (this))
    {
        auto& processor = editor->getProcessor();
        processor.lastCcTableFile = target.getFullPathName();
        processor.saveSettings();
    }
}

void CcTablePanel::loadChosen (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;

    // A failed read leaves the table as it was, so a file that is refused changes neither the
    // table nor the processor's map.
    if (! readTable (chosen, table))
        return;

    // Entries 0 to 127 only: a controller being learned stays as it is.
    if (auto* editor = findParentEditor (this))
        editor->getProcessor().replaceCcMap (table);
}

//==============================================================================
juce::StringArray CcTablePanel::emptyTable()
{
    // One empty string for each controller, so that set replaces the entry at its index; past the
    // end of a shorter list it would append.
    juce::StringArray entries;
    entries.ensureStorageAllocated (numControllers);

    for (int c = 0; c < numControllers; ++c)
        entries.add ({});

    return entries;
}

// Entries become the attributes cc0, cc1 and so on, numbered by controller. Empty ones are written
// too.
std::unique_ptr<juce::XmlElement> CcTablePanel::createTableXml (const juce::StringArray& entries)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);

    for (int c = 0; c < numControllers; ++c)
        root->setAttribute ("cc" + juce::String (c), entries[c]);

    return root;
}

bool CcTablePanel::writeTable (const juce::StringArray& entries, const juce::File& file)
{
    // The XML writer writes beside the file and moves the result over it.
    return createTableXml (entries)->writeTo (file);
}

// Returns false, with entries untouched, for a file that is missing, too large, not parsed or has
// another root tag. The entries are replaced only at the end, all at once.
bool CcTablePanel::readTable (const juce::File& file, juce::StringArray& entries)
{
    if (! file.existsAsFile() || file.getSize() > maxTableFileBytes)
        return false;

    const auto root = UntrustedXml::parse (file.loadFileAsString(), tableFileDepth);

    // Not hasTagName, which asserts when only the case differs.
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (rootTag))
        return false;

    // Starts from a fresh table, not from the caller's entries: an attribute the file lacks reads
    // as an empty string, so that controller is cleared and does not keep its old entry.
    auto read = emptyTable();

    for (int c = 0; c < numControllers; ++c)
        read.set (c, root->getStringAttribute ("cc" + juce::String (c)));

    entries = read;
    return true;
}
