/*
 * Finds, names and reads the effect units' preset files. scanFolder collects the subfolders under
 * depth and count limits, sorts them and fills the menu and the returned path list together, so an
 * item's number leads back to its file. Reading goes through readPresetText for files as well as
 * loose text, so both meet the same size, depth and root tag checks.
 */
#include "gui/midifx/MidiFxPresetFiles.h"

#include "core/UntrustedXml.h"

#include <cstring>

namespace MidiFxPresetFiles
{
namespace
{
// The position is the unit type, so the order must stay in step with the rack's type numbers.
const char* const extensions[] = { ".midifxoct",   ".midifxtp",    ".midifxharm",     ".midifxscale", ".midifxvel",
                                   ".midifxchance", ".midifxnecho", ".midifxmidictrl", ".midifxcc",    ".midifxscale2" };

juce::Array<juce::File> sortedByPath (juce::Array<juce::File> files)
{
    files.sort();
    return files;
}

// Depth starts at 1 for the folder's direct children. Recursion is done by hand so that the depth,
// count and link checks apply at each level. The folder limit cuts in directory order, before
// sorting.
void collectSubfolders (const juce::File& folder, int depth, juce::Array<juce::File>& found)
{
    if (depth > maxFolderDepth)
        return;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findDirectories | juce::File::ignoreHiddenFiles))
    {
        if (found.size() >= maxFolders)
            return;

        const auto& sub = entry.getFile();

        // A link may lead back up the tree.
        if (sub.isSymbolicLink())
            continue;

        found.add (sub);
        collectSubfolders (sub, depth + 1, found);
    }
}

void addFiles (juce::PopupMenu& menu, const juce::Array<juce::File>& files, const juce::String& currentPath,
               int firstItemId, juce::StringArray& listed)
{
    for (const auto& file : sortedByPath (files))
    {
        const auto path = file.getFullPathName();
        // The number is taken before the path is added, and the list is shared by all folders.
        // With a first number of 1006, two files in one subfolder get 1006 and 1007, and the next
        // folder goes on at 1008. The number minus firstItemId is the path's index.
        menu.addItem (firstItemId + listed.size(), file.getFileNameWithoutExtension(), true, path == currentPath);
        listed.add (path);
    }
}
} // namespace

juce::String extensionOf (int unitType)
{
    return juce::isPositiveAndBelow (unitType, (int) std::size (extensions)) ? juce::String (extensions[unitType])
                                                                             : juce::String();
}

int folderEntryOf (int unitType) noexcept
{
    // There is no range check: types other than 9 come back unchanged.
    return unitType == 9 ? 3 : unitType;
}

juce::StringArray scanFolder (const juce::File& folder, const juce::String& extension, const juce::String& currentPath,
                              int firstItemId, juce::PopupMenu& menu)
{
    juce::StringArray listed;

    if (! folder.isDirectory())
        return listed;

    // The pattern must match the whole name, so "*.midifxscale" leaves out the ".midifxscale2"
    // files in the shared folder. An empty extension would match all files.
    const auto pattern = "*" + extension;
    juce::Array<juce::File> subfolders;
    collectSubfolders (folder, 1, subfolders);

    for (const auto& sub : sortedByPath (subfolders))
    {
        juce::PopupMenu subMenu;
        addFiles (subMenu, sub.findChildFiles (juce::File::findFiles, false, pattern), currentPath, firstItemId, listed);
        // Nested folders sit beside their parent and show just their own name.
        menu.addSubMenu (sub.getFileName(), subMenu, true);
    }

    addFiles (menu, folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, pattern),
              currentPath, firstItemId, listed);
    return listed;
}

juce::File saveAsTarget (const juce::File& chosen, const juce::String& extension, bool ignoreCase)
{
    const auto own = chosen.getFileExtension();
    if (ignoreCase ? own.equalsIgnoreCase (extension) : own == extension)
        return chosen;

    // Appends instead of replacing: "Soft.v2" becomes "Soft.v2.midifxvel".
    return juce::File (chosen.getFullPathName() + extension);
}

std::unique_ptr<juce::XmlElement> readPreset (const juce::File& file, const juce::String& rootTag)
{
    // The size is checked before loading, so an oversized file never gets into memory.
    if (! file.existsAsFile() || file.getSize() > maxPresetBytes)
        return nullptr;

    return readPresetText (file.loadFileAsString(), rootTag);
}

std::unique_ptr<juce::XmlElement> readPresetText (const juce::String& text, const juce::String& rootTag)
{
    // Counts UTF-8 bytes, not characters. The check is also needed after a file was read, since
    // UTF-16 text can grow when converted.
    if ((juce::int64) std::strlen (text.toRawUTF8()) > maxPresetBytes)
        return nullptr;

    auto document = UntrustedXml::parse (text, maxPresetDepth);

    if (document == nullptr || (rootTag.isNotEmpty() && ! document->hasTagName (rootTag)))
        return nullptr;

    return document;
}
} // namespace MidiFxPresetFiles
