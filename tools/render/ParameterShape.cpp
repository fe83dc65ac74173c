#include "ParameterShape.h"

#include "RenderOptions.h"

#include <cmath>

namespace zqrender
{

namespace
{
// Normalised values are floats: 24 halvings reach their resolution.
constexpr int bisectionSteps = 24;
// Values looked at between two ends that show the same text.
constexpr int probesOfEqualEnds = 256;

int decimalsIn (const juce::String& text)
{
    const auto point = text.indexOfChar ('.');
    return point < 0 ? 0 : text.length() - point - 1;
}

// A difference of two shown numbers, to as many decimals as they show.
juce::String formatStep (double step, const juce::String& a, const juce::String& b)
{
    auto text = juce::String (step, std::max (decimalsIn (a.trim()), decimalsIn (b.trim())));

    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    return text;
}

// The lowest value above `from` whose text differs from `text`; `to` must show another text.
float nextChange (const TextForValue& textFor, float from, float to, const juce::String& text)
{
    for (int i = 0; i < bisectionSteps; ++i)
    {
        const auto middle = from + (to - from) * 0.5f;

        if (middle <= from || middle >= to)
            break;

        (textFor (middle) == text ? from : to) = middle;
    }

    return to;
}
} // namespace

std::optional<double> numberInText (const juce::String& text)
{
    // A unit after the number ("50%", "+12st", "3oct") leaves it a number.
    const auto trimmed = text.trim();
    const auto number = trimmed.trimCharactersAtEnd ("%abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").trimEnd();
    return parseNumber (number.isNotEmpty() ? number : trimmed, -1.0e300, 1.0e300);
}

ParameterShape probeParameterShape (const TextForValue& textFor, int reportedSteps)
{
    ParameterShape shape;
    shape.minimum = textFor (0.0f);
    shape.maximum = textFor (1.0f);
    const auto low = numberInText (shape.minimum), high = numberInText (shape.maximum);

    if (reportedSteps >= 2 && reportedSteps <= maxChoices)
    {
        juce::StringArray texts;

        for (int k = 0; k < reportedSteps; ++k)
            texts.add (textFor ((float) k / (float) (reportedSteps - 1)));

        const auto first = numberInText (texts[0]), second = numberInText (texts[1]);

        if (low && high && first && second)
        {
            shape.step = formatStep (*second - *first, texts[0], texts[1]);
        }
        else
        {
            shape.step = "choices";
            shape.choices = texts;
        }

        return shape;
    }

    // Ends that show the same text may still show others between them (a
    // note name comes round again): the first value that shows another.
    float firstOther = 1.0f;

    if (shape.minimum == shape.maximum)
    {
        for (int k = 1; k < probesOfEqualEnds && firstOther == 1.0f; ++k)
            if (textFor ((float) k / (float) probesOfEqualEnds) != shape.minimum)
                firstOther = (float) k / (float) probesOfEqualEnds;

        if (firstOther == 1.0f)
        {
            shape.step = "fixed";
            return shape;
        }
    }

    if (low && high && shape.minimum != shape.maximum)
    {
        const auto nextText = textFor (nextChange (textFor, 0.0f, 1.0f, shape.minimum));

        if (const auto next = numberInText (nextText))
        {
            const auto step = std::abs (*next - *low);
            shape.step = step > 0.0 && std::abs (*high - *low) / step <= maxNumericSteps
                       ? formatStep (step, shape.minimum, nextText)
                       : juce::String ("continuous");
            return shape;
        }
    }

    // Texts that are no numbers: each one in turn, until the text at 1.
    shape.step = "choices";
    shape.choices.add (shape.minimum);

    for (float at = 0.0f; shape.choices.size() == 1 || shape.choices[shape.choices.size() - 1] != shape.maximum;)
    {
        if (shape.choices.size() >= maxChoices)
        {
            shape.choices.add ("...");
            break;
        }

        at = nextChange (textFor, at, shape.choices.size() == 1 ? firstOther : 1.0f, shape.choices[shape.choices.size() - 1]);
        shape.choices.add (textFor (at));
    }

    return shape;
}

} // namespace zqrender
