/*
 * Checks how two scale models build maps of twelve pitch classes and hand them to the audio
 * thread. One parses a text, the other reads key flags from a ValueTree and finds the nearest
 * allowed pitch for each class. A new map waits under a spin lock until takePendingMap or takeMap
 * copies it; both return false when nothing new waits or the lock is held. Changes in a watched
 * tree reach the text model at once and the key model through a timer.
 */
#include <gtest/gtest.h>

#include "midifx/MidiFxScale2Data.h"
#include "midifx/MidiFxScaleData.h"

#include <thread>

namespace
{
using Map = MidiFxScaleData::Map;

// The index is the incoming pitch class and the value is what it becomes. In a map read from text,
// -1 drops the class.
const Map identity { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

// Parses the text into a fresh model and returns what the audio thread takes over.
Map takenAfterParsing (const juce::String& text, bool* taken = nullptr)
{
    MidiFxScaleData scale;
    Map staging = identity;
    // If this map were left pending, the take after the parse would return true even for a text
    // without numbers.
    scale.takePendingMap (staging); // the constructor's own identity map
    scale.parseScaleMap (text);
    const bool got = scale.takePendingMap (staging);
    if (taken != nullptr)
        *taken = got;
    return staging;
}
} // namespace

TEST (ScaleMap, TextsParseIntoTheMapTheAudioThreadTakes)
{
    struct Case { const char* text; Map expected; };
    // Values are limited to -1..12, so -5 becomes -1 and 13 becomes 12, and numbers too long for
    // an int end up at the nearer limit. A token is read up to its first character that does not
    // fit: 7x gives 7, +3 gives 3 and a gives 0.
    const std::vector<Case> cases {
        { "SCALE:0 1 2 3 -1 5 6 7 8 9 10 11", { 0, 1, 2, 3, -1, 5, 6, 7, 8, 9, 10, 11 } },
        { "SCALE:0 1 2 3 4 5 6 7 8 9 10 12", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12 } },
        { "SCALE:0 0 2 2 4 5 5 7 7 9 9 11 3", { 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11 } },      // a 13th number is ignored
        { "SCALE:-5 13 99999999999999999999 -99999999999 2 2 2 2 2 2 2 2", { -1, 12, 12, -1, 2, 2, 2, 2, 2, 2, 2, 2 } },
        { "XXXXXX1 2 3 4 5 6 7 8 9 10 11 0", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0 } },      // the prefix is not checked
        { "SCALE:a 7x +3 \t4\n5\r6 7 8 9 10 11 11", { 0, 7, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11 } }, // " \t" holds an empty token
        { "SCALE:2  3", { 2, 0, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },                          // empty token reads 0, the rest keep their class
        { "SCALE:5", { 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        bool taken = false;
        EXPECT_EQ (takenAfterParsing (c.text, &taken), c.expected);
        EXPECT_TRUE (taken);
    }
}

TEST (ScaleMap, TextsWithoutNumbersChangeNothing)
{
    for (auto* text : { "", "SCALE:", "SCA" })
    {
        SCOPED_TRACE (text);
        // Starts as true, so the check passes only if the call really reports that nothing was
        // taken.
        bool taken = true;
        takenAfterParsing (text, &taken);
        EXPECT_FALSE (taken);
    }
}

TEST (ScaleMap, TheSameTextIsParsedOnceAndTheTextIsWrittenToTheTree)
{
    MidiFxScaleData scale;
    scale.initialise();
    Map staging = identity;
    // Takes what the setup left pending, so that from here on only a parse can set the flag.
    ASSERT_TRUE (scale.takePendingMap (staging));

    const juce::String text ("SCALE:0 1 2 3 -1 5 6 7 8 9 10 11");
    scale.parseScaleMap (text);
    ASSERT_TRUE (scale.takePendingMap (staging));
    // The repeated text is recognised and skipped. Parsing it again would set the flag and hand
    // over an equal map for nothing.
    scale.parseScaleMap (text);
    EXPECT_FALSE (scale.mapDirty.load());

    scale.writeToValueTree();
    EXPECT_EQ (scale.state["fx_scale_table"].toString(), text);
}

TEST (ScaleMap, AudioThreadNeverWaitsForTheLock)
{
    MidiFxScaleData scale;
    scale.parseScaleMap ("SCALE:1 1 1 1 1 1 1 1 1 1 1 1");
    Map staging = identity;

    {
        // This thread keeps the lock until after the join. If the take waited for the lock instead
        // of giving up, the join would never return.
        const juce::SpinLock::ScopedLockType held (scale.lock);
        bool taken = true;
        std::thread audio ([&] { taken = scale.takePendingMap (staging); });
        audio.join();
        EXPECT_FALSE (taken);
        EXPECT_TRUE (scale.mapDirty.load()) << "the map must wait for the next block";
    }

    ASSERT_TRUE (scale.takePendingMap (staging));
    EXPECT_EQ (staging[0], 1);
}

TEST (ScaleMap, ChangesOfTheScaleTreeReachTheParser)
{
    juce::ValueTree scaleTree ("scale");
    MidiFxScaleData scale (scaleTree);
    Map staging = identity;
    scale.takePendingMap (staging);

    // Copies of a ValueTree share their data, so the model's listener runs inside this call and
    // the map is ready on the next line.
    scaleTree.setProperty ("scale_map", "SCALE:11 10 9 8 7 6 5 4 3 2 1 0", nullptr);
    ASSERT_TRUE (scale.takePendingMap (staging));
    EXPECT_EQ (staging[0], 11);
}

TEST (Scale2Map, NearestAllowedPitchTiesGoUp)
{
    using KeyMask = MidiFxScale2Data::KeyMask;
    struct Case { const char* name; KeyMask allowed; MidiFxScale2Data::Map expected; };
    KeyMask all; all.fill (true);
    KeyMask none {};
    KeyMask ceg {}; ceg[0] = ceg[4] = ceg[7] = true;
    KeyMask bOnly {}; bOnly[11] = true;
    KeyMask cOnly {}; cOnly[0] = true;

    // Values outside 0..11 reach into the next octave: 12 is the C above and -1 the B below, not a
    // dropped class as in the text map. With C E G, class 2 is two away from both 0 and 4 and goes
    // up to 4, while class 10 is nearer to 12 than to 7. Without any allowed key the classes stay
    // as they are.
    const std::vector<Case> cases {
        { "all", all, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { "none", none, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { "C E G", ceg, { 0, 0, 4, 4, 4, 4, 7, 7, 7, 7, 12, 12 } },
        { "B only", bOnly, { -1, -1, -1, -1, -1, 11, 11, 11, 11, 11, 11, 11 } },
        { "C only", cOnly, { 0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12 } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (MidiFxScale2Data::buildMap (c.allowed), c.expected);
    }
}

TEST (Scale2Map, KeyTreeIsReadAndAnyChangeOfItStartsTheRebuildTimer)
{
    juce::ValueTree keys ("scale2");
    keys.setProperty ("scale_type1_presetname", "", nullptr);
    for (auto& name : MidiFxScale2Data::keyPropertyNames)
        keys.setProperty (name, 0, nullptr);
    keys.setProperty ("scale_type1_wkey1", 1, nullptr);     // C
    keys.setProperty ("scale_type1_wkey3", true, nullptr);  // E, as a boolean
    keys.setProperty ("scale_type1_wkey5", "1", nullptr);   // G, as text
    keys.setProperty ("scale_type1_wkey7", 2, nullptr);     // B: only exactly 1 allows a key

    MidiFxScale2Data scale2;
    scale2.setKeyTree (keys);
    MidiFxScale2Data::Map engineMap {};
    ASSERT_TRUE (scale2.takeMap (engineMap));
    // Class 11 goes up to 12 because the value 2 did not allow B; otherwise it would stay at 11.
    EXPECT_EQ (engineMap, (MidiFxScale2Data::Map { 0, 0, 4, 4, 4, 4, 7, 7, 7, 7, 12, 12 }));
    EXPECT_FALSE (scale2.takeMap (engineMap));

    // A state load changes the properties of the same tree: the rebuild follows.
    EXPECT_FALSE (scale2.isTimerRunning (MidiFxScale2Data::rebuildTimerId));
    // setKeyTree built its map at once, without the timer. A later change of a property only
    // starts the timer, and the map follows when the rebuild runs.
    keys.setProperty ("scale_type1_bkey1", 1, nullptr);
    EXPECT_TRUE (scale2.isTimerRunning (MidiFxScale2Data::rebuildTimerId));
    EXPECT_EQ (scale2.getTimerInterval (MidiFxScale2Data::rebuildTimerId), 100);

    // Called directly instead of waiting for the timer. The new black key is class 1, which mapped
    // to 0 before and now keeps its place.
    scale2.rebuildMap();
    ASSERT_TRUE (scale2.takeMap (engineMap));
    EXPECT_EQ (engineMap[1], 1);
}

TEST (Scale2Map, AssigningTheProcessorTreeKeepsTheListener)
{
    juce::ValueTree keys ("scale2");
    MidiFxScale2Data scale2;
    scale2.setKeyTree (keys);
    scale2.stopTimer (MidiFxScale2Data::rebuildTimerId);

    juce::ValueTree replacement ("scale2");
    scale2.setKeyTree (replacement);
    // The change is made in the replacement, not in the first tree. A ValueTree's listeners stay
    // with the object they were added to, so they follow when another tree is assigned to it.
    replacement.setProperty ("scale_type1_wkey2", 1, nullptr);
    EXPECT_TRUE (scale2.isTimerRunning (MidiFxScale2Data::rebuildTimerId));
    scale2.stopTimer (MidiFxScale2Data::rebuildTimerId);
}

TEST (Scale2Map, AudioThreadNeverWaitsForTheLock)
{
    MidiFxScale2Data scale2;
    // Makes sure that a map is waiting, so the refusal below comes from the held lock and not from
    // a lack of news.
    scale2.rebuildMap();
    MidiFxScale2Data::Map engineMap {};
    {
        const juce::SpinLock::ScopedLockType held (scale2.lock);
        bool taken = true;
        std::thread audio ([&] { taken = scale2.takeMap (engineMap); });
        audio.join();
        EXPECT_FALSE (taken);
    }
    EXPECT_TRUE (scale2.takeMap (engineMap));
}
