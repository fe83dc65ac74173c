/*
 * Loads a settings document into a list of key and text pairs, answers typed lookups from it and
 * writes it back once a text has changed. The list keeps file order, and the map from key to list
 * position must be changed together with it. reload() decides through writable whether
 * saveIfNeeded() may touch the file at all. Both record the file's time and size on success, by
 * which unchangedSinceSeen() notices changes from outside.
 */
#include "core/SettingsStore.h"

#include "core/NumberText.h"
#include "core/OutsideFiles.h"
#include "core/UntrustedXml.h"

namespace
{
constexpr const char* settingsRootTag = "PROPERTIES";
constexpr const char* settingsValueTag = "VALUE";
// PROPERTIES, VALUE and, as JUCE writes a value that is itself XML, its elements.
constexpr int settingsFileDepth = 8;
} // namespace

SettingsStore::Loaded SettingsStore::reload (bool setAsideWhenCorrupt)
{
    // Changes not yet saved are lost here, since needsWriting is reset along with the texts.
    values.clear();
    index.clear();
    needsWriting = false;
    writable = true;
    lastProblem.clear();

    // Taken before the read: a write after it makes the file look changed.
    const auto before = stampOfFile();
    // Stays empty on the early returns below, so unchangedSinceSeen() is false until a document
    // has been read whole or saved.
    seen = {};

    juce::MemoryBlock bytes;

    switch (OutsideFiles::readRegularFile (file, maxFileBytes, bytes))
    {
        case OutsideFiles::ReadResult::read:       break;
        case OutsideFiles::ReadResult::missing:    return Loaded::missing;
        case OutsideFiles::ReadResult::notRegular: writable = false; return Loaded::notRegular;
        case OutsideFiles::ReadResult::tooLarge:
            lastProblem = "larger than " + juce::String (maxFileBytes / 1024) + " KB";
            break;
        case OutsideFiles::ReadResult::failed:
            // A file that cannot be read may still hold good settings, so it is neither moved
            // aside nor overwritten.
            lastProblem = "it cannot be read";
            writable = false;
            return Loaded::kept;
    }

    std::unique_ptr<juce::XmlElement> document;

    if (lastProblem.isEmpty())
    {
        auto limits = UntrustedXml::documentLimits (settingsFileDepth);
        limits.refuseContentAfterRoot = true;
        UntrustedXml::Report report;
        document = UntrustedXml::parseBytes (bytes.getData(), bytes.getSize(), limits, &report);

        if (document == nullptr)
            lastProblem = report.problem == UntrustedXml::Problem::none ? juce::String ("it is not XML")
                                                                        : UntrustedXml::describe (report, limits);
        else if (! document->hasTagName (settingsRootTag))
            lastProblem = "its root is <" + document->getTagName() + ">, not <" + settingsRootTag + ">";
    }

    if (lastProblem.isNotEmpty())
    {
        if (setAsideWhenCorrupt && setAsideCorruptFile())
            return Loaded::setAside;

        // The bad file is still in place, so saving is blocked. After a successful move writable
        // stays true and the next save can start a new file.
        writable = false;
        return Loaded::kept;
    }

    for (auto* e : document->getChildWithTagNameIterator (settingsValueTag))
    {
        const auto name = e->getStringAttribute ("name");

        if (name.isEmpty())
            continue;

        // A value that is itself XML is kept as JUCE's properties file keeps it.
        const auto* child = e->getFirstChildElement();
        const auto text = child != nullptr ? UntrustedXml::toOneLine (*child, false)
                                           : e->getStringAttribute ("val");
        const auto found = index.find (name);

        // A repeated name keeps its first position but takes the last text: a=1, b=2, a=3 loads as
        // a=3, b=2.
        if (found != index.end())
        {
            values[found->second].second = text;
            continue;
        }

        index[name] = values.size();
        values.emplace_back (name, text);
    }

    seen = before;
    return Loaded::read;
}

SettingsStore::Stamp SettingsStore::stampOfFile() const
{
    // Without a file the size is -1, which unchangedSinceSeen() rejects, so a file missing both
    // times does not count as unchanged.
    return file.existsAsFile() ? Stamp { file.getLastModificationTime().toMilliseconds(), file.getSize() } : Stamp {};
}

bool SettingsStore::unchangedSinceSeen() const
{
    return seen.size >= 0 && stampOfFile() == seen;
}

bool SettingsStore::setAsideCorruptFile()
{
    // Through a link to the file it names: the link stays for the next save.
    auto real = file;

    // The limit of 40 ends the walk when links form a circle.
    for (int hops = 0; hops < 40 && real.isSymbolicLink(); ++hops)
        real = real.getLinkedTarget();

    // A taken name gets a number, so an earlier .corrupt file is not overwritten.
    setAside = juce::File (real.getFullPathName() + ".corrupt").getNonexistentSibling (false);

    if (! real.moveFileTo (setAside))
    {
        setAside = juce::File();
        return false;
    }

    return true;
}

juce::StringArray SettingsStore::getAllKeys() const
{
    juce::StringArray keys;

    for (auto& [key, value] : values)
        keys.add (key);

    return keys;
}

const juce::String* SettingsStore::find (const juce::String& key) const
{
    // The pointer returned leads into values, so it must not be kept across setValue() or
    // reload().
    const auto found = index.find (key);

    if (found != index.end())
        return &values[found->second].second;

    return fallback != nullptr ? fallback->find (key) : nullptr;
}

juce::String SettingsStore::getValue (const juce::String& key, const juce::String& defaultValue) const
{
    const auto* text = find (key);
    return text != nullptr ? *text : defaultValue;
}

int SettingsStore::getIntValue (const juce::String& key, int defaultValue) const
{
    const auto* text = find (key);
    // The default serves only a key that neither this store nor its fallback has; a text that is
    // present is parsed whatever it holds.
    return text != nullptr ? NumberText::leadingInt (*text) : defaultValue;
}

double SettingsStore::getDoubleValue (const juce::String& key, double defaultValue) const
{
    const auto* text = find (key);
    return text != nullptr ? NumberText::readDouble (*text, 0.0, NumberText::Extent::leadingPart) : defaultValue;
}

bool SettingsStore::getBoolValue (const juce::String& key, bool defaultValue) const
{
    const auto* text = find (key);
    return text != nullptr ? NumberText::leadingInt (*text) != 0 : defaultValue;
}

void SettingsStore::setValue (const juce::String& key, const juce::String& value)
{
    // Looks at this store's own text only, so a value equal to the fallback's is still stored
    // here.
    const auto found = index.find (key);

    if (found == index.end())
    {
        index[key] = values.size();
        values.emplace_back (key, value);
    }
    else if (values[found->second].second != value)
    {
        values[found->second].second = value;
    }
    else
    {
        return;
    }

    needsWriting = true;
}

bool SettingsStore::saveIfNeeded()
{
    if (! needsWriting)
        return true;

    // needsWriting stays set here and after a failed write, so a later call tries again.
    if (! writable)
        return false;

    juce::XmlElement document (settingsRootTag);

    for (auto& [key, value] : values)
    {
        auto* e = document.createNewChildElement (settingsValueTag);
        e->setAttribute ("name", key);
        e->setAttribute ("val", value);
    }

    const auto text = document.toString();

    if (! OutsideFiles::writeReplacing (file, OutsideFiles::NonRegular::refuse, [&text] (juce::OutputStream& out)
                                        { return out.write (text.toRawUTF8(), text.getNumBytesAsUTF8()); }))
        return false;

    needsWriting = false;
    // Taken after the write, so the store's own save does not look like a change from outside.
    seen = stampOfFile();
    return true;
}
