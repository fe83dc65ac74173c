#include "core/PluginProcessor.h"

#include "core/CheckedXmlDocument.h"
#include "core/EffectAndModulationModels.h"
#include "core/NumberText.h"
#include "core/SequencerBlocks.h"
#include "core/StateDocumentText.h"
#include "core/UntrustedXml.h"
#include "parameters/ParameterIndices.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace
{
constexpr juce::uint32 chunkMagic = 0x21324356; // "VC2!"
constexpr int chunkHeaderSize = 8;
constexpr int numMpeUnits = 4;
const char* const missingPresetName = "--------";
const char* const defaultRackOrder = "MIDIFX:20 10 40";

// The leading decimal integer of a property's text: "0.5" is 0, "" is 0.
int leadingInteger (const juce::ValueTree& tree, const juce::Identifier& name, int fallback)
{
    return tree.hasProperty (name) ? NumberText::leadingInt (tree[name].toString()) : fallback;
}

bool isNonFiniteNumberText (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return false;

    const auto value = NumberText::readDouble (trimmed);
    return value.has_value() && ! std::isfinite (*value);
}

// Trees from a document feed the editor and the models: a number that is not
// finite becomes 0, wherever it sits.
void replaceNonFiniteNumbers (juce::ValueTree tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree[name];

        if ((value.isDouble() && ! std::isfinite ((double) value))
            || (value.isString() && isNonFiniteNumberText (value.toString())))
            tree.setProperty (name, 0, nullptr);
    }

    for (auto child : tree)
        replaceNonFiniteNumbers (child);
}

// The small trees are read whole, by JUCE's parser from their own text.
juce::ValueTree treeFromChild (const CheckedXmlDocument& document, const char* tag)
{
    const auto child = document.childByName (CheckedXmlDocument::root, tag);

    if (child < 0)
        return {};

    const auto element = document.parseElement (child);

    if (element == nullptr)
        return {};

    auto tree = juce::ValueTree::fromXml (*element);
    replaceNonFiniteNumbers (tree);
    return tree;
}

template <class Block>
using RowOf = typename decltype (Block::rows)::value_type;

// One row of every pattern block, copied field by field.
class CurrentRows
{
public:
    CurrentRows (const SequencerBlocks& seq, int row)
        : rows (copyOf (seq.seqCtrl, row), copyOf (seq.acid, row), copyOf (seq.dark, row), copyOf (seq.m5816, row),
                copyOf (seq.step16, row), copyOf (seq.hexa, row), copyOf (seq.euclid, row))
    {
    }

    template <class Block>
    const RowOf<Block>& of (const Block&) const { return *std::get<std::unique_ptr<RowOf<Block>>> (rows); }

private:
    template <class Block>
    static std::unique_ptr<RowOf<Block>> copyOf (const Block& block, int row)
    {
        auto copy = std::make_unique<RowOf<Block>> (row);
        *copy = block.rows[(size_t) row];
        return copy;
    }

    std::tuple<std::unique_ptr<RowOf<SeqCtrlSnapshotData>>, std::unique_ptr<RowOf<AcidSeqData>>,
               std::unique_ptr<RowOf<DarkSeqData>>, std::unique_ptr<RowOf<M5816SeqData>>,
               std::unique_ptr<RowOf<Step16SeqData>>, std::unique_ptr<RowOf<HexaSeqData>>,
               std::unique_ptr<RowOf<EuclidSeqData>>> rows;
};
} // namespace

//==============================================================================
void ZelQuintara2AudioProcessor::writeStateText (juce::OutputStream& out)
{
    using namespace StateDocumentText;

    // One save or load at a time. On the message thread a load of another
    // thread first reaches the live trees; elsewhere the trees come from
    // their copy.
    const juce::ScopedLock state (stateLock);
    const bool live = ! MessageThreadExclusion::isNeeded();

    if (live)
        applyLoadedTrees();

    const auto trees = live ? liveStateTrees() : copiedStateTrees();

    StateDocumentText::writeDeclaration (out);
    out << "<" << rootTag;

    // The product version "1.4.61" read as a number stops at its second point;
    // written as that number reads (1.4), not as its float's double. No
    // reader takes it for more than a number.
    writeAttribute (out, "pluginVersion", formatNumber (juce::String ("1.4.61").getDoubleValue()));
    writeAttribute (out, "presetName", trees.presetName);

    // One moment: a host thread may change parameters, and with them the
    // rows, while this writes. Each value and the current rows are read once,
    // and where a value and its current row disagree the row's value is
    // written, which is what plays and what a load keeps.
    std::vector<float> values ((size_t) numParameters);

    for (int i = 0; i < numParameters; ++i)
        values[(size_t) i] = getParameterByIndex (i);

    auto& seq = *sequencers;
    const CurrentRows current (seq, juce::jlimit (0, 11, (int) values[(size_t) ParameterIndex::snapshotSnap]));

    forEachShownBlock (seq, (int) values[(size_t) ParameterIndex::seqMode], [&] (auto& block, bool skipEuclidProbability)
    {
        block.forEachParameterRowDiffersFrom (current.of (block),
            [&] (const juce::String& id)
            {
                const int index = parameterTable.indexOfId (id);
                return index >= 0 ? values[(size_t) index] : std::numeric_limits<float>::quiet_NaN();
            },
            [&] (const juce::String& id, double held)
            {
                const int index = parameterTable.indexOfId (id);

                if (index >= 0 && std::isfinite (held) && ! (skipEuclidProbability && isEuclidProbability (index)))
                    values[(size_t) index] = (float) held;
            });
    });

    for (int i = 0; i < numParameters; ++i)
        writeNumberAttribute (out, parameterIds[(size_t) i], (double) values[(size_t) i]);

    for (int u = 0; u < numMpeUnits; ++u)
    {
        juce::String curveText;
        modulation->mpe[(size_t) u].writeCurveToBase64 (curveText);
        writeAttribute (out, "mpetblstr" + juce::String (u + 1), curveText);
    }

    for (int c = 0; c < numControllers; ++c)
        if (trees.ccMap[c].isNotEmpty())
            writeAttribute (out, "midimap" + juce::String (c), trees.ccMap[c]);

    out << ">";

    auto writeRows = [&out, &current] (auto& block) { block.writeRowsText (out, &current.of (block)); };

    writeRows (seq.seqCtrl);
    writeRows (seq.acid);
    writeRows (seq.dark);
    writeRows (seq.m5816);
    writeRows (seq.step16);
    writeRows (seq.hexa);
    writeRows (seq.euclid);

    writeTree (out, trees.uiState);
    writeTree (out, trees.midiFx);

    // The curve text goes into the written copy; the tree stays as it is.
    juce::String veloText;
    midiFx->velo.writeCurveToBase64 (veloText);
    auto veloCurve = trees.veloCurve.createCopy();
    veloCurve.setProperty ("tablestr", veloText, nullptr);
    writeTree (out, veloCurve);

    writeTree (out, trees.scale);

    for (auto& points : trees.mpePoints)
        writeTree (out, points);

    writeTree (out, trees.scale2);

    out << "</" << rootTag << ">";
}

juce::XmlElement ZelQuintara2AudioProcessor::createStateXml()
{
    juce::MemoryOutputStream text;
    writeStateText (text);

    if (auto parsed = juce::parseXML (text.toString()))
        return std::move (*parsed);

    return juce::XmlElement (rootTag);
}

void ZelQuintara2AudioProcessor::writeStateXml (juce::XmlElement& root)
{
    // Whatever root held is replaced.
    root = createStateXml();
}

juce::String ZelQuintara2AudioProcessor::getStateAsText()
{
    return createStateXml().toString();
}

// The same bytes as copyXmlToBinary of the document: the magic number, the
// text's length, the text on one line and a closing zero.
void ZelQuintara2AudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    {
        juce::MemoryOutputStream out (destination, false);
        out.writeInt ((int) chunkMagic);
        out.writeInt (0);
        writeStateText (out);
        out.writeByte (0);
    }

    static_cast<juce::uint32*> (destination.getData())[1]
        = juce::ByteOrder::swapIfBigEndian ((juce::uint32) destination.getSize() - 9);
}

// Unpacks JUCE's binary framing of an XML document. The text is checked as
// every outside document is (well-formed UTF-8 up to the first zero, within
// the shared limits); a bad length never reads past the host's bytes.
std::unique_ptr<CheckedXmlDocument> ZelQuintara2AudioProcessor::readStateChunk (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= chunkHeaderSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != chunkMagic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return {};

    const int textBytes = juce::jmin (length, sizeInBytes - chunkHeaderSize);
    return CheckedXmlDocument::read (bytes + chunkHeaderSize, (size_t) textBytes,
                                     UntrustedXml::documentLimits (stateDocumentDepth));
}

void ZelQuintara2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto document = readStateChunk (data, sizeInBytes);

    // Another program's document, or none, changes nothing.
    if (document != nullptr && document->hasTagName (CheckedXmlDocument::root, rootTag.toRawUTF8()))
    {
        const juce::ScopedLock state (stateLock);
        applyingState.store (true);
        applyStateDocument (document.get());
    }

    jobs.start (firstLoadWindowJob, 500);
}

//==============================================================================
// A preset's document is read as a host's text is: through its text.
void ZelQuintara2AudioProcessor::applyStateXml (const juce::XmlElement* document)
{
    if (document == nullptr)
    {
        applyStateDocument (nullptr);
        return;
    }

    const auto checked = CheckedXmlDocument::of (*document);

    if (checked == nullptr)
    {
        const juce::ScopedLock state (stateLock);
        applyingState.store (false);
        return;
    }

    applyStateDocument (checked.get());
}

void ZelQuintara2AudioProcessor::applyStateDocument (const CheckedXmlDocument* document)
{
    // On the message thread the live trees take the document, after any load
    // of another thread still on its way to them. Elsewhere what the engine
    // and the host read takes it now, the trees' copy too, and the message
    // thread brings the live trees, the preset name and the editor after.
    const juce::ScopedLock state (stateLock);
    const bool live = ! MessageThreadExclusion::isNeeded();
    constexpr auto root = CheckedXmlDocument::root;

    if (live)
        applyLoadedTrees();

    if (document != nullptr)
    {
        if (! document->hasTagName (root, rootTag.toRawUTF8()))
        {
            applyingState.store (false);
            return;
        }

        applyingState.store (true);
        const bool initialLoad = firstLoadPending.load();

        // What a change before the load asked for is replaced by the load.
        jobs.stop (snapshotSelectionJob);
        jobs.stop (presetModifiedJob);

        if (live)
        {
            // The live trees change as a whole; the copy follows once, after.
            {
                const juce::ScopedValueSetter<int> suspended (refreshSuspended, refreshSuspended + 1);
                auto into = liveStateTrees();
                applyDocument (*document, initialLoad, into, true);
                presetNameValue = into.presetName;
            }

            refreshStateCopy();
            postEditorCommand (1);
        }
        else
        {
            // The copy's trees stay as they are: the load changes copies of them.
            auto into = copiedStateTrees();

            for (auto* tree : { &into.uiState, &into.midiFx, &into.veloCurve, &into.scale, &into.scale2 })
                *tree = tree->createCopy();

            for (auto& points : into.mpePoints)
                points = points.createCopy();

            {
                // A snapshot selection of the message thread may run meanwhile.
                const juce::ScopedLock rows (processorLock);
                applyDocument (*document, initialLoad, into, false);
            }

            {
                const juce::ScopedLock sl (copyLock);
                stateCopy = std::move (into);
                loadedTreesPending = true;
            }

            jobs.start (loadedTreesJob, 0);
        }
    }

    firstLoadPending.store (false);
    applyingState.store (false);
    requestSilenceAndResync();
    jobs.start (clearUndoHistoryJob, 300);
}

void ZelQuintara2AudioProcessor::applyDocument (const CheckedXmlDocument& document, bool initialLoad, StateTrees& into,
                                                bool live)
{
    constexpr auto root = CheckedXmlDocument::root;
    into.presetName = document.hasAttribute (root, "presetName") ? document.getStringAttribute (root, "presetName")
                                                                 : juce::String (missingPresetName);

    // Read before the load: the lock of the instance, not of the document.
    const bool midiFxLocked = leadingInteger (into.midiFx, "midifx_lock", 0) > 0;

    applyDocumentParameters (document, initialLoad, midiFxLocked, live);
    applyDocumentTrees (document, initialLoad, midiFxLocked, into, live);
}

// Raised by the load itself, not by a job: a host that renders right after a
// load gets the silence at the start of its next block, whenever that runs.
void ZelQuintara2AudioProcessor::requestSilenceAndResync() noexcept
{
    if (mainEngine == nullptr)
        return;

    sequencers->seqCtrl.resyncRequested.store (true);
    mainEngine->silenceRequest.store (true);
}

void ZelQuintara2AudioProcessor::applyDocumentParameters (const CheckedXmlDocument& document, bool initialLoad, bool midiFxLocked,
                                                          bool live)
{
    // One pass over the root's properties; of a name given twice the last
    // counts. A saved state holds the parameters in their order, so the next
    // one's ID is tried before a lookup.
    constexpr auto root = CheckedXmlDocument::root;
    std::vector<int> byIndex ((size_t) numParameters, -1);
    int expected = 0;

    for (int a = document.firstAttribute (root), end = a + document.numAttributes (root); a < end; ++a)
    {
        const auto name = document.propertyName (a);
        int index = -1;

        if (expected < numParameters && name == std::string_view (parameterIds[(size_t) expected].toRawUTF8()))
            index = expected;
        else
            index = parameterTable.indexOfId (juce::String::fromUTF8 (name.data(), (int) name.size()));

        if (index >= 0)
        {
            byIndex[(size_t) index] = a;
            expected = index + 1;
        }
    }

    // A missing attribute means 0, not the default; a number that is not
    // finite leaves the parameter as it is; every other number is clamped.
    std::string scratch;

    auto load = [this, &document, &byIndex, &scratch, live] (int index)
    {
        const auto attribute = byIndex[(size_t) index];
        const double value = attribute >= 0 ? NumberText::read (juce::CharPointer_UTF8 (document.propertyText (attribute, scratch)))
                                            : 0.0;

        if (! std::isfinite (value))
            return;

        const double start = parameterTable.getRangeStart (index);
        const double end = parameterTable.getRangeEnd (index);
        const auto clamped = (float) juce::jlimit (start, end, value);

        // An unchanged value would change nothing; skip the tree lookup.
        if (clamped != getParameterByIndex (index))
            setLoadedParameter (index, clamped, live);
    };

    // The snapshot first, so that the values below go into the row being loaded.
    load (ParameterIndex::snapshotSnap);

    const std::array<int, 5> triggerIndices { ParameterIndex::midiTrigLock, ParameterIndex::midiTrigOnOff,
                                              ParameterIndex::midiTrigMode, ParameterIndex::midiTrigGlobalLocal,
                                              ParameterIndex::midiTrigLocalNote };
    std::array<float, 5> triggerValues {};

    for (size_t k = 0; k < triggerIndices.size(); ++k)
        triggerValues[k] = getParameterByIndex (triggerIndices[k]);

    const bool triggerLocked = triggerValues[0] > 0.5f;

    for (int i = 0; i < numParameters; ++i)
    {
        if (! initialLoad)
        {
            if (i == ParameterIndex::seqMidiChannel || i == ParameterIndex::recordLength || i == ParameterIndex::midiTrigLock)
                continue;

            const bool midiFxParameter = (i >= ParameterIndex::midiFxFirst && i < ParameterIndex::midiFxEnd)
                                      || (i >= ParameterIndex::scale2OnOff && i <= ParameterIndex::scale2RootShift);

            if (midiFxLocked && midiFxParameter)
                continue;
        }

        load (i);
    }

    auto& seq = *sequencers;
    auto readRows = [&document] (auto& block, const char* tag)
    {
        if (const auto child = document.childByName (root, tag); child >= 0)
            block.readFromDocument (document, child);
    };

    readRows (seq.seqCtrl, "SeqCtrl_Snapshot");
    readRows (seq.acid, "Acid_Snapshot");
    readRows (seq.dark, "Dark_Snapshot");
    readRows (seq.m5816, "M5816_Snapshot");
    readRows (seq.step16, "Step16_Snapshot");
    readRows (seq.hexa, "Hexa_Snapshot");
    readRows (seq.euclid, "Euclid_Snapshot");

    if (! initialLoad && triggerLocked)
        for (size_t k = 1; k < triggerIndices.size(); ++k)
            setLoadedParameter (triggerIndices[k], triggerValues[k], live);
}

void ZelQuintara2AudioProcessor::applyDocumentTrees (const CheckedXmlDocument& document, bool initialLoad, bool midiFxLocked,
                                                     StateTrees& into, bool live)
{
    // The models the engine reads take the document now on any thread; the
    // trees are the live ones or copies, as the caller gives them.
    if (initialLoad || ! midiFxLocked)
    {
        if (auto saved = treeFromChild (document, "midifx"); saved.isValid())
        {
            // Only these three are taken; the lock stays the instance's own.
            into.midiFx.setProperty ("midifx_order", saved.getProperty ("midifx_order", defaultRackOrder).toString(), nullptr);
            const auto factor = NumberText::doubleOf (saved.getProperty ("viewposfactorx", 0.0));
            into.midiFx.setProperty ("viewposfactorx", std::isfinite (factor) ? factor : 0.0, nullptr);
            into.midiFx.setProperty ("midifx_scalelabel", saved.getProperty ("midifx_scalelabel", "Scale").toString(), nullptr);

            if (live)
                installRackOrder();
            else
                mainEngine->setRackOrderText (into.midiFx.getProperty ("midifx_order", juce::String()).toString());
        }

        if (auto saved = treeFromChild (document, "velocurve"); saved.isValid())
        {
            into.veloCurve.copyPropertiesAndChildrenFrom (saved, nullptr);
            midiFx->velo.readCurveFromBase64 (into.veloCurve.getProperty ("tablestr", juce::String()).toString());
        }

        if (auto saved = treeFromChild (document, "scale"); saved.isValid())
        {
            into.scale.copyPropertiesAndChildrenFrom (saved, nullptr);
            midiFx->scale.parseScaleMap (into.scale.getProperty ("scale_map", juce::String()).toString());
        }

        if (auto saved = treeFromChild (document, "scale2"); saved.isValid())
        {
            into.scale2.copyPropertiesAndChildrenFrom (saved, nullptr);

            if (live)
                midiFx->scale2.startRebuildTimer();
        }
    }

    auto& uiState = into.uiState;
    const int bottom = leadingInteger (uiState, "bottompanel", 1);
    const int rec = leadingInteger (uiState, "recpanel_fulmin", 0);

    if (auto saved = treeFromChild (document, "uistate"); saved.isValid())
    {
        uiState.copyPropertiesAndChildrenFrom (saved, nullptr);
        uiState.setProperty ("bottompanel", bottom, nullptr);

        if (initialLoad)
            midiThruEnabled.store (leadingInteger (uiState, "midithru", 0) > 0);
        else
            uiState.setProperty ("recpanel_fulmin", rec, nullptr);
    }

    for (int u = 0; u < numMpeUnits; ++u)
    {
        auto& mpe = modulation->mpe[(size_t) u];
        const auto suffix = juce::String (u + 1);

        if (auto saved = treeFromChild (document, ("mpe" + suffix).toRawUTF8()); saved.isValid())
        {
            if (live)
            {
                const juce::ScopedLock pointsLock (mpe.lock);
                mpe.mpePointsTree.copyPropertiesAndChildrenFrom (saved, nullptr);
            }
            else
            {
                into.mpePoints[(size_t) u].copyPropertiesAndChildrenFrom (saved, nullptr);
            }
        }

        mpe.setCurveFromBase64 (document.getStringAttribute (CheckedXmlDocument::root, ("mpetblstr" + suffix).toRawUTF8()));
    }
}
