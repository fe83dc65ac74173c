/*
 * Opens one plug-in through JUCE's VST3 or VST2 hosting, so the command line can describe it, set
 * its parameters and move its state in and out. Objects come from load, which picks the format by
 * file extension, creates the instance and then records its starting values, kind of state and
 * parameter IDs for later calls to read. Many methods branch on the format: a VST3 parameter is
 * known by a number hashed from its ID and its state sits inside a host document, while VST2 goes
 * by index and passes plain chunks. State bytes come out of saveState with those additions taken
 * off.
 */
#include "HostedPlugin.h"

#include "ParameterShape.h"
#include "RenderOptions.h"

#include "core/NumberText.h"

// fst marks its guessed names with #warning; they are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcpp"
#include <pluginterfaces/vst2.x/aeffect.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <cstring>
#include <set>

namespace zqrender
{

namespace
{
// JUCE's VST3 wrapper: the IDs of the parameters it adds to the plug-in's own.
constexpr juce::uint32 wrapperBypassId = 0x62797073;   // 'byps'
// Both IDs are compared as decimal text, the form idOf returns; this one reads 1886548852.
constexpr juce::uint32 wrapperProgramId = 0x70727374;  // 'prst'

constexpr const char* wrapperTrailerMagic = "JUCEPrivateData";

juce::String yesNo (bool b) { return b ? "true" : "false"; }

void addBusLines (juce::StringArray& lines, const juce::AudioProcessor& p, bool isInput)
{
    const juce::String kind (isInput ? "input" : "output");
    const auto count = p.getBusCount (isInput);
    lines.add (kind + " buses: " + juce::String (count));

    for (int i = 0; i < count; ++i)
    {
        const auto* bus = p.getBus (isInput, i);
        const auto prefix = kind + " bus " + juce::String (i + 1) + " ";
        lines.add (prefix + "name: " + bus->getName());
        lines.add (prefix + "channels: " + juce::String (bus->getNumberOfChannels()));
        lines.add (prefix + "layout: " + bus->getCurrentLayout().getDescription());
    }
}
}

// JUCE's 32-bit string hash taken as unsigned. "ab" gives 97 * 31 + 98 = 3105 either way; a hash
// of -1 gives 0xffffffff, or 0x7fffffff with the top bit cleared. Callers that cannot tell which
// form a plug-in uses try both.
juce::uint32 vst3ParamIdFor (const juce::String& parameterId, bool clearTopBit)
{
    auto id = static_cast<juce::uint32> (parameterId.hashCode());
    return clearTopBit ? (id & 0x7fffffffu) : id;
}

// Returns the input unchanged unless the whole trailer is there. The fixed part takes 15 + 16 = 31
// bytes, so 100 bytes with a private size of 9 leave the first 60.
juce::MemoryBlock withoutWrapperTrailer (const juce::MemoryBlock& bytes)
{
    // [state][int64 0][private data][int64 private size]["JUCEPrivateData"]
    const auto magicSize = std::strlen (wrapperTrailerMagic);
    const auto size = bytes.getSize();

    // The length is checked first, so that stepping back from the end cannot reach before the
    // start of the block.
    if (size < magicSize + 2 * sizeof (juce::uint64)
        || std::memcmp (static_cast<const char*> (bytes.getData()) + size - magicSize, wrapperTrailerMagic, magicSize) != 0)
        return bytes;

    juce::uint64 privateSize = 0;
    // Copied out rather than read through a pointer, because the number can lie at an odd address.
    // It is stored little-endian.
    std::memcpy (&privateSize, static_cast<const char*> (bytes.getData()) + size - magicSize - sizeof (juce::uint64), sizeof (privateSize));
    privateSize = juce::ByteOrder::swapIfBigEndian (privateSize);

    const auto overhead = magicSize + 2 * sizeof (juce::uint64);

    // A size field larger than the block would make the subtraction below wrap round, so such
    // bytes count as having no trailer. The right-hand side cannot wrap, as the length was checked
    // above.
    if (privateSize > size - overhead)
        return bytes;

    return juce::MemoryBlock (bytes.getData(), (size_t) (size - overhead - privateSize));
}

// JUCE's VST3 hosting on Windows opens the module inside a bundle, not the
// bundle folder that other hosts are given.
static juce::File vst3ModuleFile (const juce::File& file)
{
   #if JUCE_WINDOWS
    // The folder follows the pointer size of this process, since a module of the other width could
    // not be loaded into it.
    const auto inside = file.getChildFile ("Contents").getChildFile (sizeof (void*) == 8 ? "x86_64-win" : "x86-win")
                            .getChildFile (file.getFileName());
    if (file.isDirectory() && inside.existsAsFile())
        return inside;
   #endif
    return file;
}

// Returns nullptr with a message in error on every failure. On success the instance exists and its
// starting values, state kind and known IDs are filled in, in that order.
std::unique_ptr<HostedPlugin> HostedPlugin::load (const juce::File& bundleOrFile, double sampleRate, int blockSize,
                                                  juce::String& error)
{
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<HostedPlugin> hosted (new HostedPlugin());
    const auto file = vst3ModuleFile (bundleOrFile);

    if (file.hasFileExtension ("vst3"))
    {
        hosted->pluginFormat = Format::vst3;
        hosted->formats.addFormat (new juce::VST3PluginFormat());
    }
    else if (file.hasFileExtension ("so;dll"))
    {
        hosted->pluginFormat = Format::vst2;
        hosted->formats.addFormat (new juce::VSTPluginFormat());
    }
    else
    {
        error = "--plugin takes a .vst3 bundle or a VST2 .so or .dll: " + file.getFullPathName();
        return nullptr;
    }

    if (! file.exists())
    {
        error = "no such plug-in file: " + file.getFullPathName();
        return nullptr;
    }

    juce::OwnedArray<juce::PluginDescription> found;
    // Just one format was added above, so index 0 is the one chosen by the extension.
    hosted->formats.getFormat (0)->findAllTypesForFile (found, file.getFullPathName());

    if (found.isEmpty())
    {
        error = "no plug-in could be loaded from " + file.getFullPathName();
        return nullptr;
    }

    // A file may hold several plug-ins; the first one found is used.
    hosted->description = *found.getFirst();
    hosted->plugin = hosted->formats.createPluginInstance (hosted->description, sampleRate, blockSize, error);

    if (hosted->plugin == nullptr)
    {
        // error already holds JUCE's reason at this point and is kept as the end of the message.
        error = "the plug-in could not be instantiated: " + error;
        return nullptr;
    }

    hosted->plugin->enableAllBuses();

    // Stored in parameter order, so that defaultValueOf can look a value up by parameter index.
    // This has to come before anything sets a parameter.
    for (auto* p : hosted->plugin->getParameters())
        hosted->initialValues.push_back (p->getValue());

    // The state kind must be known before learnIdsFromState, which returns at once when the state
    // is not a document.
    hosted->ownStateKind = stateKindOf (hosted->saveState());
    hosted->learnIdsFromState();
    return hosted;
}

HostedPlugin::~HostedPlugin()
{
    // The instance goes before the format manager that loaded its module.
    plugin.reset();
}

void HostedPlugin::learnIdsFromState()
{
    // A VST3 host sees only numbers derived from the parameter IDs. A JUCE
    // plug-in's state document names its parameters, so the names in it whose
    // derived number matches a hosted parameter give that parameter's ID back.
    // Only a document that passes the state check is parsed.
    if (pluginFormat != Format::vst3 || ! ownStateKind.isDocument)
        return;

    const auto document = parseFramedState (saveState());

    if (document == nullptr)
        return;

    // The hosted IDs as decimal text, so each name in the document costs one lookup instead of a
    // pass over the parameters.
    std::set<juce::String> hostIds;

    for (auto* p : plugin->getParameters())
        hostIds.insert (idOf (*p));

    // A std::function, because the lambda calls itself for the child elements.
    std::function<void (const juce::XmlElement&)> visit = [&] (const juce::XmlElement& e)
    {
        // Reading attributes by number walks the list each time.
        juce::NamedValueSet attributes;
        attributes.setFromXmlAttributes (e);

        for (const auto& attribute : attributes)
        {
            // An ID may stand as an attribute's name (gain="0.5") or as its value (id="gain"), so
            // both are tried.
            for (const auto& candidate : { attribute.name.toString(), attribute.value.toString() })
            {
                for (auto clear : { true, false })
                {
                    // Widened to 64 bits so that an ID with the top bit set prints as a positive
                    // number, as 4294967295 and not -1.
                    const juce::String hostId ((juce::int64) vst3ParamIdFor (candidate, clear));

                    // emplace keeps the first name found for a number; later matches do not
                    // replace it.
                    if (hostIds.count (hostId) != 0)
                        idsByHostId.emplace (hostId, candidate);
                }
            }
        }

        for (auto* child : e.getChildIterator())
            visit (*child);
    };

    visit (*document);
}

// The ID as JUCE's hosting reports it, or the parameter's index as text when there is no hosted
// parameter for it. For VST3 this is the hashed number, not the name the plug-in's source uses.
juce::String HostedPlugin::idOf (const juce::AudioProcessorParameter& p) const
{
    if (auto* hosted = plugin->getHostedParameter (p.getParameterIndex()))
        return hosted->getParameterID();

    return juce::String (p.getParameterIndex());
}

bool HostedPlugin::isWrapperParameter (const juce::AudioProcessorParameter& p) const
{
    if (pluginFormat != Format::vst3)
        return false;

    const auto id = idOf (p);
    const auto ownIndex = juce::String (p.getParameterIndex());

    // A bypass parameter is the wrapper's only if it carries the wrapper's ID or just its own
    // index. With another ID it is the plug-in's own bypass and stays listed and counted.
    if (&p == plugin->getBypassParameter())
        return id == juce::String (wrapperBypassId) || id == ownIndex;

    if (id == juce::String (wrapperProgramId))
        return true;

    // The stand-ins for MIDI controllers: "MIDI CC channel|controller", never automatable.
    const auto name = p.getName (64);
    // All three conditions are needed: a plug-in's own parameter named "MIDI CC 1|74" still counts
    // as its own if it can be automated.
    return ! p.isAutomatable() && name.startsWith ("MIDI CC ") && name.containsChar ('|');
}

int HostedPlugin::countOwnParameters() const
{
    int count = 0;

    for (auto* p : plugin->getParameters())
        if (! isWrapperParameter (*p))
            ++count;

    return count;
}

juce::StringArray HostedPlugin::describe() const
{
    juce::StringArray lines;
    lines.add ("name: " + plugin->getName());
    lines.add ("vendor: " + description.manufacturerName);
    lines.add ("version: " + description.version);
    lines.add (juce::String ("format: ") + (pluginFormat == Format::vst3 ? "VST3" : "VST2"));
    addBusLines (lines, *plugin, true);
    addBusLines (lines, *plugin, false);
    lines.add ("accepts midi: " + yesNo (plugin->acceptsMidi()));
    lines.add ("produces midi: " + yesNo (plugin->producesMidi()));
    lines.add ("is midi effect: " + yesNo (plugin->isMidiEffect()));
    lines.add ("parameters: " + juce::String (countOwnParameters()));
    // Includes the wrapper's parameters, so the difference from the line before is the number the
    // wrapper added.
    lines.add ("hosted parameters: " + juce::String (plugin->getParameters().size()));
    return lines;
}

// For VST2 the value the instance had when load finished creating it stands in for a default. An
// index beyond the recorded values falls through to JUCE's answer.
float HostedPlugin::defaultValueOf (const juce::AudioProcessorParameter& p) const
{
    if (pluginFormat == Format::vst2 && (size_t) p.getParameterIndex() < initialValues.size())
        return initialValues[(size_t) p.getParameterIndex()];

    return p.getDefaultValue();
}

// VST3 converts any value to text without touching the parameter. For VST2 the value is set, read
// as text and then set back, so the plug-in sees two changes for each text asked for.
juce::String HostedPlugin::textFor (juce::AudioProcessorParameter& p, float normalised)
{
    if (pluginFormat == Format::vst3)
        return p.getText (normalised, 1024);

    // A VST2 plug-in shows only its current value.
    const auto before = p.getValue();
    p.setValue (normalised);
    const auto text = p.getCurrentValueAsText();
    p.setValue (before);
    return text;
}

// Builds each line from idOf, defaultValueOf and textFor, with wrapper parameters left out.
juce::StringArray HostedPlugin::listParameters()
{
    juce::StringArray lines;

    for (auto* p : plugin->getParameters())
    {
        if (isWrapperParameter (*p))
            continue;

        const auto hostId = idOf (*p);
        // Shows the name learned from the state document where there is one, and otherwise the
        // host's number. findParameter takes either.
        const auto known = idsByHostId.find (hostId);
        const auto id = known != idsByHostId.end() ? known->second : hostId;
        const auto defaultValue = defaultValueOf (*p);
        // The probe gets its texts through textFor, so for VST2 each probe sets the parameter. A
        // step count of 0 stands for a parameter that is not discrete.
        const auto shape = probeParameterShape ([this, p] (float v) { return textFor (*p, v); },
                                                p->isDiscrete() ? p->getNumSteps() : 0);

        juce::StringArray fields { juce::String (p->getParameterIndex()), id, p->getName (1024),
                                   textFor (*p, defaultValue), juce::String (defaultValue, 6),
                                   p->isAutomatable() ? "1" : "0", shape.minimum, shape.maximum, shape.step,
                                   shape.choices.joinIntoString ("|") };

        // Tabs and line ends in a plug-in's texts would break the columns.
        for (auto& field : fields)
            field = field.replaceCharacters ("\t\r\n", "   ");

        lines.add (fields.joinIntoString ("\t"));
    }

    return lines;
}

// Looks in two passes. For VST3 the given ID is hashed first and compared with the hosted numbers,
// so "ab" finds the parameter numbered 3105; then the text is compared with the hosted ID as it
// stands.
juce::AudioProcessorParameter* HostedPlugin::findParameter (const juce::String& id) const
{
    const auto& params = plugin->getParameters();

    if (pluginFormat == Format::vst3)
    {
        const juce::String derived ((juce::int64) vst3ParamIdFor (id, true));
        const juce::String derivedFull ((juce::int64) vst3ParamIdFor (id, false));

        for (auto* p : params)
        {
            const auto hostId = idOf (*p);

            // The wrapper's parameters are passed over here, so a name cannot reach one of them
            // through its hash.
            if ((hostId == derived || hostId == derivedFull) && ! isWrapperParameter (*p))
                return p;
        }
    }

    // Serves VST2, where the ID is an index such as "3", and VST3 numbers given as listParameters
    // prints them when no name is known.
    for (auto* p : params)
        if (idOf (*p) == id)
            return p;

    return nullptr;
}

juce::AudioProcessorParameter* HostedPlugin::findParameter (const juce::String& id, juce::String& error) const
{
    auto* p = findParameter (id);

    if (p == nullptr)
        error = "no parameter with ID \"" + id + "\""
              + (pluginFormat == Format::vst2 ? juce::String (" (VST2 parameters go by index)") : juce::String());

    return p;
}

bool HostedPlugin::setNormalisedValue (const juce::String& id, float value, juce::String& error)
{
    auto* p = findParameter (id, error);

    if (p == nullptr)
        return false;

    // Values outside the range are clamped without a message: 1.5 is set as 1.
    p->setValue (juce::jlimit (0.0f, 1.0f, value));
    return true;
}

// Returns false only for an unknown ID or, with VST2, a text the plug-in refuses. A value that was
// taken but reads back differently still returns true, with warning filled.
bool HostedPlugin::setShownValue (const juce::String& id, const juce::String& value,
                                  juce::String& warning, juce::String& error)
{
    auto* p = findParameter (id, error);

    if (p == nullptr)
        return false;

    if (pluginFormat == Format::vst2)
    {
        // The plug-in converts its own text: effString2Parameter sets the value.
        struct FindEffect : juce::ExtensionsVisitor
        {
            void visitVSTClient (const VSTClient& client) override { effect = static_cast<AEffect*> (client.getAEffectPtr()); }
            AEffect* effect = nullptr;
        } find;

        plugin->getExtensions (find);
        auto* effect = find.effect;

        // A null effect means that the instance offered no VST2 client. A result of 0 from the
        // dispatcher means that the text was not taken.
        if (effect == nullptr
            || effect->dispatcher (effect, effString2Parameter, p->getParameterIndex(), 0,
                                   const_cast<char*> (value.toRawUTF8()), 0.0f) == 0)
        {
            error = "the plug-in did not take \"" + value + "\" for parameter " + id;
            return false;
        }
    }
    else
    {
        p->setValue (p->getValueForText (value));
    }

    // The plug-in clamps and rounds, and may read a bare number as another
    // unit than it shows: whatever it shows now that is not the number given
    // is said. A unit after the shown number ("50%") counts as that number.
    const auto shown = p->getCurrentValueAsText().trim();
    const auto shownNumber = numberInText (shown);
    const auto requested = NumberText::leadingDouble (value);

    // The tolerance grows with the number: 0.0001 up to 1, and 0.044 for 440, so 439.97 passes as
    // 440 while 439.9 gives the warning. A shown text in which no number is found gives the
    // warning too.
    if (! shownNumber.has_value() || std::abs (*shownNumber - requested) > 1.0e-4 * std::max (1.0, std::abs (requested)))
        warning = id + "=" + value + " was set as " + shown;

    return true;
}

// Takes bytes in the form saveState returns. For VST3 the result is true whatever the plug-in did
// with them, because setStateInformation reports nothing; a caller has to compare saved states to
// find out.
bool HostedPlugin::loadState (const juce::MemoryBlock& bytes, juce::String& error)
{
    if (pluginFormat == Format::vst2)
    {
        // The last argument asks for the whole bank rather than one program, and must match the
        // one in saveState.
        if (! juce::VSTPluginFormat::setChunkData (plugin.get(), bytes.getData(), (int) bytes.getSize(), false))
        {
            error = "the plug-in refused the state";
            return false;
        }
    }
    else
    {
        // JUCE's VST3 host keeps the component's state in a document of its own.
        juce::XmlElement wrapped ("VST3PluginState");
        // JUCE's own base64 form, which begins with the byte count, so it has to be read back with
        // fromBase64Encoding.
        wrapped.createNewChildElement ("IComponent")->addTextElement (bytes.toBase64Encoding());
        juce::MemoryBlock hostState;
        juce::AudioProcessor::copyXmlToBinary (wrapped, hostState);
        plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());
    }

    return true;
}

// The result is empty when a VST3 host state cannot be parsed or has no IComponent element.
juce::MemoryBlock HostedPlugin::saveState()
{
    juce::MemoryBlock raw;

    if (pluginFormat == Format::vst2)
    {
        juce::VSTPluginFormat::getChunkData (plugin.get(), raw, false);
    }
    else
    {
        juce::MemoryBlock hostState;
        plugin->getStateInformation (hostState);

        if (auto document = parseFramedState (hostState))
            if (auto* component = document->getChildByName ("IComponent"))
                raw.fromBase64Encoding (component->getAllSubText());
    }

    // Done for both formats; bytes without the trailer pass through as they are.
    return withoutWrapperTrailer (raw);
}

} // namespace zqrender
