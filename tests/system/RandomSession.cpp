/*
 * Turns a session into text and back: a header line of labelled values, then one line per action
 * with its sample, verb and arguments separated by spaces. Reader and writer agree by position
 * alone, so a change to one needs the same change in the other.
 */
#include "RandomSession.h"

namespace randomsession
{
juce::String Action::toString() const
{
    auto line = juce::String (at) + " " + verb;
    for (const auto& a : args)
        line << " " << a;
    return line;
}

void Session::add (juce::int64 at, const juce::String& verb, const juce::StringArray& args)
{
    actions.push_back ({ at, verb, args });
}

juce::String Session::describe() const
{
    juce::String text;
    text << "session seed " << seed << " rate " << sampleRate << " prepared " << preparedBlock << " block "
         << blockSize << " blockseed " << blockSeed << " length " << length << "\n";
    for (const auto& a : actions)
        text << a.toString() << "\n";
    return text;
}

std::optional<Session> Session::parse (const juce::String& text)
{
    juce::StringArray lines;
    lines.addLines (text);
    lines.trim();
    lines.removeEmptyStrings();
    // Runs from the end so that removing a line leaves the indices still to be visited as they
    // were.
    for (int i = lines.size(); --i >= 0;)
        if (lines[i].startsWithChar ('#'))
            lines.remove (i);
    if (lines.isEmpty())
        return std::nullopt;

    juce::StringArray header;
    header.addTokens (lines[0], " ", "");
    // The word itself and six label and value pairs make 13 tokens; the values sit at even indices
    // 2 to 12, and the labels between them are not compared.
    if (header.size() != 13 || header[0] != "session")
        return std::nullopt;

    Session s;
    s.seed = header[2].getLargeIntValue();
    s.sampleRate = header[4].getDoubleValue();
    s.preparedBlock = header[6].getIntValue();
    s.blockSize = header[8].getIntValue();
    s.blockSeed = header[10].getLargeIntValue();
    s.length = header[12].getLargeIntValue();

    for (int i = 1; i < lines.size(); ++i)
    {
        juce::StringArray tokens;
        tokens.addTokens (lines[i], " ", "");
        if (tokens.size() < 2)
            return std::nullopt;
        Action a { tokens[0].getLargeIntValue(), tokens[1], {} };
        for (int t = 2; t < tokens.size(); ++t)
            a.args.add (tokens[t]);
        s.actions.push_back (a);
    }
    return s;
}
} // namespace randomsession
