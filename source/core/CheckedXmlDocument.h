#pragma once

#include "core/UntrustedXml.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An outside XML document that passed UntrustedXml's checks, kept as its text
// with the outline of its elements and attributes. A reader takes the values
// it needs straight from the text: JUCE's parser makes an object of every
// attribute and looks its name up in a process-wide pool, which for a state's
// ten thousand values is most of a load. What it gives is what JUCE's parser
// reads from the same text.
class CheckedXmlDocument
{
public:
    // The checks of UntrustedXml::parseBytes; nullptr when refused.
    static std::unique_ptr<CheckedXmlDocument> read (const void* bytes, size_t size, const UntrustedXml::Limits& limits,
                                                     UntrustedXml::Report* report = nullptr);

    // An element JUCE holds, as its writer gives it: any depth or size.
    // nullptr for one its writer cannot give as XML (a name no reader takes).
    static std::unique_ptr<CheckedXmlDocument> of (const juce::XmlElement& element);

    // Elements are numbered in document order from the root, 0; -1 is none.
    static constexpr int root = 0;

    int numElements() const noexcept { return (int) outline.elements.size(); }
    std::string_view tagName (int element) const noexcept;
    // As XmlElement::hasTagName: ignoring case.
    bool hasTagName (int element, std::string_view tag) const noexcept;
    // The child elements in order: the first, then each one's next; -1 after the last.
    int firstChild (int element) const noexcept;
    int nextSibling (int element) const noexcept;
    // The child XmlElement::getChildByName finds: the first, ignoring case.
    int childByName (int element, std::string_view tag) const noexcept;
    // The child ValueTree::getChildWithName finds: the first of exactly that type.
    int childOfType (int element, std::string_view type) const noexcept;

    // The attributes as XmlElement holds them: names as written, the first of
    // a name answers.
    bool hasAttribute (int element, std::string_view name) const noexcept;
    // Empty when there is none, as XmlElement::getStringAttribute.
    juce::String getStringAttribute (int element, std::string_view name) const;

    // The attributes as a ValueTree made from the element holds them as
    // properties (NamedValueSet::setFromXmlAttributes): in order, duplicates
    // kept; one named "base64:x" whose value is base-64 text is x, holding
    // those bytes, whose text is their base-64 text as JUCE writes it.
    // An element's attributes are numbered from firstAttribute on.
    int firstAttribute (int element) const noexcept { return (int) outline.elements[(size_t) element].firstAttribute; }
    int numAttributes (int element) const noexcept { return (int) outline.elements[(size_t) element].numAttributes; }
    std::string_view attributeName (int attribute) const noexcept;
    std::string_view propertyName (int attribute) const noexcept;
    // The property's text ending in a NUL: in the document or in scratch, valid
    // until scratch changes.
    const char* propertyText (int attribute, std::string& scratch) const;

    // A row's keys one after the other, as PatternRows::InOrderProperties
    // finds them in a tree: the next property first, then the first of the
    // name once the order is broken.
    class PropertyFinder
    {
    public:
        PropertyFinder (const CheckedXmlDocument& document, int element) noexcept;

        // The key's text (ending in a NUL, valid until the next find), or nullptr.
        const char* find (const juce::Identifier& key);

    private:
        const CheckedXmlDocument& document;
        const int first, end;
        int next;
        bool inOrder = true;
        std::string scratch;
    };

    // The element alone, as JUCE's parser reads it from its text: for the
    // small trees a reader keeps whole.
    std::unique_ptr<juce::XmlElement> parseElement (int element) const;
    // The same without its children: only its own attributes.
    std::unique_ptr<juce::XmlElement> parseStartTag (int element) const;

private:
    CheckedXmlDocument() = default;
    static std::unique_ptr<CheckedXmlDocument> checked (const void* bytes, size_t size, const UntrustedXml::Limits& limits,
                                                        UntrustedXml::Report& report);
    void findBase64Properties();
    const std::string* base64Text (int attribute) const noexcept;
    std::string_view slice (juce::uint32 begin, juce::uint32 length) const noexcept;

    juce::String text;
    const char* bytes = nullptr;
    UntrustedXml::Outline outline;
    // The "base64:" properties by attribute, each with its bytes' text; rare.
    std::vector<std::pair<int, std::string>> base64Properties;
};
