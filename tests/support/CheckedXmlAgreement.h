#pragma once

#include "core/CheckedXmlDocument.h"

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <string>
#include <vector>

// Where a checked document's reading differs from JUCE's parse of the same
// text: tags, children, each attribute as XmlElement gives it, each property
// as a ValueTree made from it holds it, the children JUCE's two lookups find,
// and each element's text as JUCE parses it alone. Empty when they agree.
namespace zqtest
{
inline juce::String checkedXmlDisagreement (const CheckedXmlDocument& checked, int element, const juce::XmlElement& parsed,
                                            const juce::String& path = {})
{
    auto str = [] (std::string_view v) { return juce::String::fromUTF8 (v.data(), (int) v.size()); };
    const auto here = path + "/" + parsed.getTagName();

    if (str (checked.tagName (element)) != parsed.getTagName())
        return here + ": tag " + str (checked.tagName (element));

    for (int i = 0; i < parsed.getNumAttributes(); ++i)
    {
        const auto name = parsed.getAttributeName (i).toStdString();

        if (! checked.hasAttribute (element, name)
            || checked.getStringAttribute (element, name) != parsed.getStringAttribute (name))
            return here + ": attribute " + parsed.getAttributeName (i);
    }

    juce::NamedValueSet properties;
    properties.setFromXmlAttributes (parsed);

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
    auto placeOf = [] (const auto& children, auto found)
    {
        const auto at = std::find (children.begin(), children.end(), found);
        return at == children.end() ? -1 : (int) (at - children.begin());
    };

    for (auto* e : parsedChildren)
    {
        const auto tag = e->getTagName().toUpperCase();

        if (placeOf (checkedChildren, checked.childByName (element, tag.toStdString()))
            != placeOf (parsedChildren, parsed.getChildByName (tag)))
            return here + ": child by name " + tag;

        const juce::XmlElement* ofType = nullptr;

        for (auto* c : parsedChildren)
            if (ofType == nullptr && c->getTagName() == e->getTagName())
                ofType = c;

        if (placeOf (checkedChildren, checked.childOfType (element, e->getTagName().toStdString()))
            != placeOf (parsedChildren, ofType))
            return here + ": child of type " + e->getTagName();
    }

    return {};
}

inline juce::String checkedXmlDisagreement (const CheckedXmlDocument& checked, const juce::XmlElement& parsed)
{
    return checkedXmlDisagreement (checked, CheckedXmlDocument::root, parsed);
}
} // namespace zqtest
