/*
 * Checks the theme's colour table against literal ARGB values, by flat index and by the per-mode
 * and per-track lookups, then the mapping between menu item ids, modes and mode names. Each test
 * that reads the table holds it through a juce::SharedResourcePointer, so the table lives only as
 * long as some holder does. The tests share one index layout: blocks of 12 entries, one per mode,
 * a Euclid area of 12 times 8 entries from 361 to 456, and single entries around them.
 */
#include <gtest/gtest.h>

#include "gui/theme/ColourTheme.h"

namespace
{
struct Spot
{
    // First index of a block. Starts lie 12 apart unless the Euclid area or single entries come
    // between, as from 349 to 458 and from 638 to 652.
    int firstEntry;
    int mode;
    juce::uint32 argb;
};

// One entry of every per-mode block, the modes taken in turn so that every
// mode is read several times.
const Spot blockSpots[] = {
    { 1, 0, 0xffcd5c5au },
    { 13, 1, 0xff1f2228u },
    { 25, 2, 0xff234960u },
    { 37, 3, 0xffb4b2acu },
    { 49, 4, 0xffd7ab5du },
    { 61, 5, 0xffd2b861u },
    { 73, 6, 0xff5d8068u },
    { 85, 7, 0xff166080u },
    { 97, 8, 0xff434343u },
    { 109, 9, 0xffa2a09au },
    { 121, 10, 0xff6d6a6bu },
    { 133, 11, 0xff2e2316u },
    { 145, 0, 0xffa0a09fu },
    { 157, 1, 0xff111119u },
    { 169, 2, 0xff1f4257u },
    { 181, 3, 0xff403f3du },
    { 193, 4, 0xff707074u },
    { 205, 5, 0xff282425u },
    { 217, 6, 0xff69675eu },
    { 229, 7, 0xffb6acceu },
    { 241, 8, 0xff5e5c5cu },
    { 253, 9, 0xff7e7c7du },
    { 265, 10, 0xff717171u },
    { 277, 11, 0xff533f28u },
    { 289, 0, 0xff6d6d6cu },
    { 301, 1, 0xff878790u },
    { 313, 2, 0xff889ca9u },
    { 325, 3, 0xff919190u },
    { 337, 4, 0xff929295u },
    { 349, 5, 0xff545051u },
    { 458, 6, 0xffc2d1c7u },
    { 470, 7, 0xffd56491u },
    { 482, 8, 0xff00885au },
    { 494, 9, 0xff00885au },
    { 506, 10, 0xffe74236u },
    { 518, 11, 0xff6c6a6du },
    { 530, 0, 0xffbdbdbcu },
    { 542, 1, 0xff383a3eu },
    { 554, 2, 0xff37596eu },
    { 566, 3, 0xff363534u },
    { 578, 4, 0xffa0a1a3u },
    { 590, 5, 0xff342e18u },
    { 602, 6, 0xff383633u },
    { 614, 7, 0xffc6c9d7u },
    { 626, 8, 0xff7a7778u },
    { 638, 9, 0xff6b6a6au },
    { 652, 10, 0xff3e3b3bu },
};
} // namespace

TEST (ColourTheme, EveryBlockReadsItsModeColumn)
{
    juce::SharedResourcePointer<ColourTheme> theme;
    for (const auto& s : blockSpots)
        EXPECT_EQ ((*theme).forMode (s.firstEntry, s.mode).getARGB(), s.argb)
            << "block " << s.firstEntry << " mode " << s.mode;
}

TEST (ColourTheme, DocumentedValuesAndSingles)
{
    juce::SharedResourcePointer<ColourTheme> theme;
    const auto& t = *theme;

    EXPECT_EQ (t.forMode (13, 1).getARGB(), 0xff1f2228u);
    EXPECT_EQ (t.forMode (1, 11).getARGB(), 0xffce9e64u);
    // Area start, then 8 slots per mode, then the track: 361 + 4 * 8 + 3 = 396 is track 3 of mode
    // 4, the value euclidTrack (4, 3) must also give.
    EXPECT_EQ (t[361 + 4 * 8 + 3].getARGB(), 0xff47908eu);
    EXPECT_EQ (t[361 + 0 * 8 + 4].getARGB(), 0x00000000u);

    const std::pair<int, juce::uint32> singles[] = {
        { 0, 0xff202020u }, { 457, 0xff202020u }, { 650, 0xff414b64u },
        { 651, 0xffccced4u }, { 664, 0xff313131u }, { 665, 0xff313131u },
    };
    for (auto [index, argb] : singles)
        EXPECT_EQ (t[index].getARGB(), argb) << index;

    // Unit colours are addressed by unit index, not by mode.
    const juce::uint32 units[] = { 0xff0073a8u, 0xff00885au, 0xffb5a42eu, 0xffd56491u };
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (t[ColourTheme::modUnitFirst + u].getARGB(), units[u]);

    // Outside the table: transparent, never a read past the end.
    EXPECT_EQ (t[-1].getARGB(), 0u);
    // 665 is the last single entry, so 666 is the first index past the end.
    EXPECT_EQ (t[666].getARGB(), 0u);
}

TEST (ColourTheme, EuclidTracksOfEveryMode)
{
    juce::SharedResourcePointer<ColourTheme> theme;
    const juce::uint32 track0[12] = { 0xffbba604u, 0xfffed770u, 0xffbba604u, 0xffc1ab05u, 0xfffed770u, 0xffc1ab05u,
                                      0xffc1ab05u, 0xffc1ab05u, 0xffc1ab05u, 0xffc1ab05u, 0xffc1ab05u, 0xffcd5e3cu };
    const juce::uint32 track3[12] = { 0xff47908eu, 0xff47908eu, 0xff00a960u, 0xff00ac97u, 0xff47908eu, 0xff00ac97u,
                                      0xff00ac97u, 0xff00ac97u, 0xff00ac97u, 0xff00ac97u, 0xff00ac97u, 0xff7b8d42u };
    for (int m = 0; m < 12; ++m)
    {
        EXPECT_EQ (theme->euclidTrack (m, 0).getARGB(), track0[m]) << m;
        EXPECT_EQ (theme->euclidTrack (m, 3).getARGB(), track3[m]) << m;
        // Four of the eight slots in a mode hold track colours; the other four must read as
        // transparent.
        for (int track = 4; track < 8; ++track)
            EXPECT_EQ (theme->euclidTrack (m, track).getARGB(), 0u) << m << " " << track;
    }
    EXPECT_EQ (theme->euclidTrack (11, 1).getARGB(), 0xffa76388u);
    EXPECT_EQ (theme->euclidTrack (2, 2).getARGB(), 0xffed6d46u);
}

TEST (ColourTheme, EveryNonEuclidEntryIsOpaque)
{
    // A column shifted by one or a lost row leaves a zero entry behind.
    juce::SharedResourcePointer<ColourTheme> theme;
    for (int i = 0; i < ColourTheme::numEntries; ++i)
    {
        // Slots 4 to 7 of each mode are zero by design and skipped. Index 365 gives (365 - 361) %
        // 8 = 4, a spare; 369 gives 0, track 0 of mode 1, and is checked.
        const bool euclidSpare = i >= 361 && i <= 456 && (i - 361) % 8 >= 4;
        if (! euclidSpare)
        {
            EXPECT_EQ ((*theme)[i].getAlpha(), 0xff) << i;
        }
    }
}

TEST (ColourModes, MenuItemsMapToModes)
{
    // The menu order differs from the mode order: item 100000036 is k = 1 and selects mode 4. Each
    // mode appears once, so the mapping can be checked in both directions.
    const int expected[12] = { 1, 4, 0, 3, 2, 5, 6, 7, 8, 9, 10, 11 };
    for (int k = 0; k < 12; ++k)
    {
        EXPECT_EQ (ColourModes::modeForMenuItem (100000035 + k), expected[k]);
        EXPECT_EQ (ColourModes::menuItemForMode (expected[k]), 100000035 + k);
    }
    EXPECT_EQ (ColourModes::modeForMenuItem (100000040), 5);
    EXPECT_EQ (ColourModes::nameOf (5), "Dark Yellow");
    EXPECT_EQ (ColourModes::nameOf (1), "Default");
    // The ids just before the first item and just after the last, 100000046, belong to no mode.
    EXPECT_EQ (ColourModes::modeForMenuItem (100000034), -1);
    EXPECT_EQ (ColourModes::modeForMenuItem (100000047), -1);
    EXPECT_EQ (ColourModes::sanitise (12), ColourModes::defaultMode);
    EXPECT_EQ (ColourModes::sanitise (-3), 1);
    EXPECT_EQ (ColourModes::sanitise (7), 7);
}

TEST (ColourTheme, OneSharedTableWhileAnyHolderLives)
{
    const ColourTheme* first = nullptr;
    {
        // Held by unique_ptr so that one holder can be released while the other still lives.
        auto a = std::make_unique<juce::SharedResourcePointer<ColourTheme>>();
        auto b = std::make_unique<juce::SharedResourcePointer<ColourTheme>>();
        first = &a->get();
        EXPECT_EQ (first, &b->get());
        a.reset();
        EXPECT_EQ (b->getReferenceCount(), 1);
        EXPECT_EQ ((*b)->forMode (13, 1).getARGB(), 0xff1f2228u);
    }
    juce::SharedResourcePointer<ColourTheme> again;
    // Counts holders instead of comparing addresses, since a new table may land where the old one
    // was. A holder left alive elsewhere would make this 2.
    EXPECT_EQ (again.getReferenceCount(), 1); // the table was deleted and built anew
}
