#pragma once

#include "core/CheckedXmlDocument.h"

#include <juce_data_structures/juce_data_structures.h>

#include <string>
#include <unordered_map>
#include <vector>

// Where a checked document's reading differs from JUCE's parse of the same
// text: tags, children, each attribute as XmlElement gives it, each property
// as a ValueTree made from it holds it, the children JUCE's two lookups find,
// and each element's text as JUCE parses it alone. Empty when they agree.
namespace zqtest
{
// A lookup by name answers the same for every occurrence of a name, so each
// name is looked up once: every repeated one (where the first must win) and
// the first few others. Looking up each of an element's thousands of names
// would make checking a large state quadratic; the in-order comparisons
// cover every value.
class NamedLookups
{
public:
    template <typename Names>
    explicit NamedLookups (const Names& names)
    {
        for (const auto& n : names)
            ++count[n];
    }

    bool shouldLookUp (const std::string& name)
    {
        auto& c = count[name];

        if (c <= 0)
            return false;

        const bool take = c > 1 ? repeated++ < maxRepeated : single++ < maxSingle;
        c = 0;
        return take;
    }

private:
    static constexpr int maxSingle = 64, maxRepeated = 256;
    std::unordered_map<std::string, int> count;
    int single = 0, repeated = 0;
};

inline juce::String checkedXmlDisagreement (const CheckedXmlDocument& checked, int element, const juce::XmlElement& parsed,
                                            const juce::String& path = {})
{
    auto str = [] (std::string_view v) { return juce::String::fromUTF8 (v.data(), (int) v.size()); };
    const auto here = path + "/" + parsed.getTagName();

    if (str (checked.tagName (element)) != parsed.getTagName())
        return here + ": tag " + str (checked.tagName (element));

    // The attributes in order, in one pass (XmlElement's lookups by place walk
    // its list from the start); a base64 one's name gets its prefix back.
    juce::NamedValueSet properties;
    properties.setFromXmlAttributes (parsed);
    std::vector<std::string> attributeNames;

    for (int i = 0; i < properties.size(); ++i)
        attributeNames.push_back ((properties.getValueAt (i).isBinaryData() ? "base64:" : "")
                                  + properties.getName (i).toString().toStdString());

    NamedLookups attributeLookups (attributeNames);

    for (const auto& name : attributeNames)
    {
        if (! attributeLookups.shouldLookUp (name))
            continue;

        if (! checked.hasAttribute (element, name)
            || checked.getStringAttribute (element, name) != parsed.getStringAttribute (juce::String (name)))
            return here + ": attribute " + juce::String (name);
    }

    if (checked.numAttributes (element) != properties.size())
        return here + ": " + juce::String (checked.numAttributes (element)) + " properties, JUCE "
             + juce::String (properties.size());

    std::string scratch;

    for (int i = 0; i < properties.size(); ++i)
    {
        const auto a = checked.firstAttribute (element) + i;

        if (str (checked.propertyName (a)) != properties.getName (i).toString()
            || juce::String::fromUTF8 (checked.propertyText (a, scratch)) != properties.getValueAt (i).toString())
            return here + ": property " + juce::String (i) + " " + properties.getName (i).toString();
    }

    std::vector<const juce::XmlElement*> parsedChildren;
    std::vector<int> checkedChildren;
    int child = checked.firstChild (element);

    for (auto* e : parsed.getChildIterator())
    {
        if (e->isTextElement())
            continue;

        if (child < 0)
            return here + ": no child " + e->getTagName();

        if (const auto disagreement = checkedXmlDisagreement (checked, child, *e, here); disagreement.isNotEmpty())
            return disagreement;

        const auto alone = checked.parseElement (child);

        if (alone == nullptr || ! alone->isEquivalentTo (e, false))
            return here + ": " + e->getTagName() + " parsed alone";

        parsedChildren.push_back (e);
        checkedChildren.push_back (child);
        child = checked.nextSibling (child);
    }

    if (child >= 0)
        return here + ": more children than JUCE's, " + str (checked.tagName (child));

    // The child each lookup finds, by its place among the children.
    std::unordered_map<const juce::XmlElement*, int> parsedPlace;
    std::unordered_map<int, int> checkedPlace;
    std::unordered_map<std::string, const juce::XmlElement*> firstOfType;
    std::vector<std::string> byName, ofType;

    for (size_t i = 0; i < parsedChildren.size(); ++i)
    {
        parsedPlace[parsedChildren[i]] = (int) i;
        checkedPlace[checkedChildren[i]] = (int) i;
        ofType.push_back (parsedChildren[i]->getTagName().toStdString());
        byName.push_back (parsedChildren[i]->getTagName().toUpperCase().toStdString());
        firstOfType.emplace (ofType.back(), parsedChildren[i]);
    }

    auto placeOf = [] (const auto& places, auto found)
    {
        const auto at = places.find (found);
        return at == places.end() ? -1 : at->second;
    };

    NamedLookups byNameLookups (byName), ofTypeLookups (ofType);

    for (size_t i = 0; i < parsedChildren.size(); ++i)
    {
        if (byNameLookups.shouldLookUp (byName[i])
            && placeOf (checkedPlace, checked.childByName (element, byName[i]))
                   != placeOf (parsedPlace, parsed.getChildByName (juce::String (byName[i]))))
            return here + ": child by name " + juce::String (byName[i]);

        if (ofTypeLookups.shouldLookUp (ofType[i])
            && placeOf (checkedPlace, checked.childOfType (element, ofType[i]))
                   != placeOf (parsedPlace, firstOfType[ofType[i]]))
            return here + ": child of type " + juce::String (ofType[i]);
    }

    return {};
}

inline juce::String checkedXmlDisagreement (const CheckedXmlDocument& checked, const juce::XmlElement& parsed)
{
    return checkedXmlDisagreement (checked, CheckedXmlDocument::root, parsed);
}
} // namespace zqtest
