#include "FuzzSupport.h"
#include "../support/CheckedXmlAgreement.h"

#include "core/CheckedXmlDocument.h"

// A host's state chunk as the wrapper hands it to setStateInformation, then
// the state saved, loaded again and saved once more: the second save is the
// first. The chunk's document is read as JUCE's parser reads it. Built once
// for the VST3 path and once for the VST2 one.
namespace
{
ZelQuintara2AudioProcessor* processor = nullptr;

// JUCE's parse of the chunk's text, framed as JUCE frames a document.
std::unique_ptr<juce::XmlElement> parsedByJuce (const uint8_t* data, size_t size)
{
    if (size <= 8 || juce::ByteOrder::littleEndianInt (data) != 0x21324356)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (data + 4);

    if (length <= 0)
        return {};

    return UntrustedXml::parseBytes (data + 8, juce::jmin ((size_t) length, size - 8),
                                     UntrustedXml::documentLimits (ZelQuintara2AudioProcessor::stateDocumentDepth));
}

void checkTheReading (const uint8_t* data, size_t size)
{
    const auto checked = ZelQuintara2AudioProcessor::readStateChunk (data, (int) size);
    const auto parsed = parsedByJuce (data, size);
    zqfuzz::check ((checked == nullptr) == (parsed == nullptr), "the checked reader and JUCE's disagree on refusing");

    if (checked != nullptr)
    {
        const auto disagreement = zqtest::checkedXmlDisagreement (*checked, *parsed);
        zqfuzz::check (disagreement.isEmpty(), "the checked reader reads otherwise than JUCE's: " + disagreement);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    processor = zqfuzz::makeProcessor (ZQ_FUZZ_WRAPPER).release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = *processor;
    size = juce::jmin (size, (size_t) std::numeric_limits<int>::max());
    checkTheReading (data, size);
    p.setStateInformation (data, (int) size);
    zqfuzz::settle (p);

    const auto saved = zqfuzz::stateOf (p);
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    zqfuzz::settle (p);
    const auto again = zqfuzz::stateOf (p);

    if (saved != again)
    {
        const auto first = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        const auto second = juce::AudioProcessor::getXmlFromBinary (again.getData(), (int) again.getSize());
        zqfuzz::check (first != nullptr && second != nullptr && first->isEquivalentTo (second.get(), false),
                       "the state saved after loading a saved state differs from it");
    }

    return 0;
}
