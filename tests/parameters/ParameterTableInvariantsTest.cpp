// Rules that hold over the whole parameter table.
#include <gtest/gtest.h>

#include "parameters/ParameterTable.h"

#include <cmath>
#include <map>
#include <regex>
#include <set>

namespace
{
// Built on the first call and then shared by the tests that only read it. The const reference
// keeps one test from changing what another sees, so a test that rebuilds the table has to make
// its own.
const ParameterTable& table()
{
    static const ParameterTable t;
    return t;
}

constexpr int n = ParameterTable::numParameters;

// The value ID that a slot entry belongs to and its slot kind, or an empty stem.
struct SlotId
{
    std::string valueId, kind; // kind "src" or "dep"
    int slot = 0;
};

// Splits an id at its last slot suffix: "seq_on3_modsrc1" gives "seq_on3", "src" and 1. An id
// without such a suffix gives an empty valueId, which callers must test before they use kind or
// slot.
SlotId parseSlotId (const juce::String& id)
{
    // Static, so the pattern is compiled once and not again for each entry of the table.
    static const std::regex pattern ("^(.+)_mod(src|dep)([0-9]+)$");
    std::smatch m;
    // The match results point into this string, so it needs a name and must live until the pieces
    // are copied into the returned SlotId.
    const auto s = id.toStdString();
    if (! std::regex_match (s, m, pattern))
        return {};
    return { m[1], m[2], std::stoi (m[3]) };
}
} // namespace

TEST (ParameterTableInvariants, EveryListHasOneEntryPerIndex)
{
    const auto& t = table();
    // Pins the size as a literal, because other tests here name entries by absolute index. An
    // added or removed entry fails here first and shows that those indices need another look.
    EXPECT_EQ (n, 2567);
    EXPECT_EQ ((int) t.ids.size(), n);
    EXPECT_EQ ((int) t.names.size(), n);
    EXPECT_EQ ((int) t.ranges.size(), n);
    EXPECT_EQ ((int) t.defaults.size(), n);
}

TEST (ParameterTableInvariants, IdsAreUniqueAndComposedByTheRules)
{
    const auto& t = table();
    // At least two characters, starting with a letter and not ending in an underscore. Doubled
    // underscores inside would pass, which is why they are looked for separately below.
    const std::regex wellFormed ("^[a-z][a-z0-9_]*[a-z0-9]$");
    // Finds a zero that starts a run of two or more digits: "step01" is caught, while "step10",
    // "step0" and "x100" are not.
    const std::regex leadingZero ("(^|[^0-9])0[0-9]");
    std::set<juce::String> seen;

    for (int i = 0; i < n; ++i)
    {
        const auto id = t.getId (i).toStdString();
        EXPECT_TRUE (std::regex_match (id, wellFormed)) << i << " " << id;
        EXPECT_FALSE (std::regex_search (id, leadingZero)) << i << " " << id;
        EXPECT_EQ (id.find ("__"), std::string::npos) << i << " " << id;
        // insert() reports false when the id is already in the set, so the index printed is that
        // of the later of the two entries.
        EXPECT_TRUE (seen.insert (t.getId (i)).second) << "duplicate " << id << " at " << i;
    }
}

TEST (ParameterTableInvariants, NamesAreUniqueExceptTheDummyCounts)
{
    const auto& t = table();
    std::map<juce::String, int> count;
    for (int i = 0; i < n; ++i)
    {
        const auto& name = t.getName (i);
        EXPECT_TRUE (name.isNotEmpty()) << i;
        EXPECT_EQ (name, name.trim()) << i;
        EXPECT_FALSE (name.contains ("  ")) << i;
        ++count[name];
    }

    // operator[] adds a missing name with a count of 0, so a vanished placeholder shows up as a
    // plain mismatch. The three placeholder names cover 33 entries together.
    EXPECT_EQ (count["Dummy"], 21);
    EXPECT_EQ (count["Dummy1"], 6);
    EXPECT_EQ (count["Dummy2"], 6);
    for (const auto& [name, c] : count)
    {
        const bool dummy = name == "Dummy" || name == "Dummy1" || name == "Dummy2";
        EXPECT_TRUE (dummy || c == 1) << name << " appears " << c << " times";
    }
}

TEST (ParameterTableInvariants, NamesLeftOpenFollowTheirUnitOrTrack)
{
    const auto& t = table();
    for (int track = 2; track <= 4; ++track)
    {
        const auto name = t.getName (t.indexOfId ("euclid_trk" + juce::String (track) + "_prelmode"));
        // The trailing space closes the number, so "Euclid Trk2 " can't be satisfied by a name
        // that starts with "Euclid Trk20".
        EXPECT_TRUE (name.startsWith ("Euclid Trk" + juce::String (track) + " ")) << name;
    }
    for (int unitNumber = 1; unitNumber <= 4; ++unitNumber)
    {
        const auto name = t.getName (t.indexOfId ("mod" + juce::String (unitNumber) + "_sah_smth"));
        EXPECT_TRUE (name.startsWith ("Mod" + juce::String (unitNumber) + " S&H ")) << name;
    }
}

TEST (ParameterTableInvariants, RangesAreLinearWithWholeOrContinuousSteps)
{
    const auto& t = table();
    for (int i = 0; i < n; ++i)
    {
        const auto r = t.getRange (i);
        // Start and end must differ, since normalising a value divides by the length of the range.
        EXPECT_LT (r.start, r.end) << t.getId (i);
        // An interval of 0 means no snapping at all, 1 means steps of one. No other step size may
        // occur.
        EXPECT_TRUE (r.interval == 0.0f || r.interval == 1.0f) << t.getId (i);
        EXPECT_EQ (r.skew, 1.0f) << t.getId (i);
        EXPECT_FALSE (r.symmetricSkew) << t.getId (i);
        EXPECT_EQ (t.getRangeStart (i), r.start);
        EXPECT_EQ (t.getRangeEnd (i), r.end);
    }
}

TEST (ParameterTableInvariants, DefaultsLieInsideTheirRangeAndOnWholeSteps)
{
    const auto& t = table();
    for (int i = 0; i < n; ++i)
    {
        const auto r = t.getRange (i);
        const float d = t.getDefault (i);
        EXPECT_GE (d, r.start) << t.getId (i);
        EXPECT_LE (d, r.end) << t.getId (i);
        if (r.interval == 1.0f)
        {
            // Exact comparison is right here: rounding leaves a whole float unchanged.
            EXPECT_EQ (d, std::round (d)) << t.getId (i);
        }
        // What the host will get back from the range matches the stored default.
        EXPECT_FLOAT_EQ (r.convertFrom0to1 (r.convertTo0to1 (d)), d) << t.getId (i);
    }
}

TEST (ParameterTableInvariants, OnlyRecordArmAndStepArrowsAreNotAutomatable)
{
    const auto& t = table();
    // Compares the list itself, order included; the loop then checks that isAutomatable gives the
    // same answer for every index, on both sides of the three.
    EXPECT_EQ (t.nonAutomatable, (std::vector<int> { 2548, 2549, 2550 }));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ (t.isAutomatable (i), i < 2548 || i > 2550) << i;
}

TEST (ParameterTableInvariants, EverySlotEntryHasTheSlotRangeAndDefault)
{
    const auto& t = table();
    int sources = 0, depths = 0;
    for (int i = 0; i < n; ++i)
    {
        const auto slot = parseSlotId (t.getId (i));
        if (slot.valueId.empty())
            continue;

        // Only slots 1 and 2 may exist, so an id ending in "_modsrc3" stops the test.
        ASSERT_TRUE (slot.slot == 1 || slot.slot == 2) << t.getId (i);
        const auto r = t.getRange (i);
        // A source is a whole number from 0 to 12, thus 13 choices; a depth runs without steps
        // from -1 to 1. Both start at 0.
        const bool isSource = slot.kind == "src";
        EXPECT_EQ (r.start, isSource ? 0.0f : -1.0f) << t.getId (i);
        EXPECT_EQ (r.end, isSource ? 12.0f : 1.0f) << t.getId (i);
        EXPECT_EQ (r.interval, isSource ? 1.0f : 0.0f) << t.getId (i);
        EXPECT_EQ (t.getDefault (i), 0.0f) << t.getId (i);
        ++(isSource ? sources : depths);
    }
    // Compares totals only. That each source stands with its own depth is checked by the layout
    // test below.
    EXPECT_EQ (sources, depths);
}

// Slot entries of a value lie together as source 1, (source 2,) depth 1(, depth 2),
// either right behind the value or in a step block behind the family's values,
// with a stride of one value's slot entries per step.
TEST (ParameterTableInvariants, SlotEntriesLieWhereTheLayoutRulesPutThem)
{
    const auto& t = table();
    for (int i = 0; i < n; ++i)
    {
        const auto slot = parseSlotId (t.getId (i));
        // Source 1 opens a value's group, so the test starts there and reaches the other slots of
        // the value by counting on from it.
        if (slot.valueId.empty() || slot.kind != "src" || slot.slot != 1)
            continue;

        const juce::String x (slot.valueId);
        // The table itself tells whether a value has a second slot, and this sets both the group's
        // width and the order expected in it.
        const bool twoSlots = t.indexOfId (x + "_modsrc2") >= 0;
        const int width = twoSlots ? 4 : 2;
        const std::vector<juce::String> expected = twoSlots
            ? std::vector<juce::String> { x + "_modsrc1", x + "_modsrc2", x + "_moddep1", x + "_moddep2" }
            : std::vector<juce::String> { x + "_modsrc1", x + "_moddep1" };
        for (int k = 0; k < width; ++k)
            ASSERT_EQ (t.getId (i + k), expected[(size_t) k]) << "slots of " << x;

        const int valueIndex = t.indexOfId (x);
        if (x == "fx_necho_delay") // the delay's slot stands after both of its time entries
        {
            EXPECT_EQ (valueIndex, -1);
            EXPECT_EQ (i, t.indexOfId ("fx_necho_delay_sync") + 1);
            continue;
        }
        if (x == "seq_restart") // placed behind the resync switch
        {
            EXPECT_EQ (i, t.indexOfId ("seq_resync") + 1);
            continue;
        }
        ASSERT_GE (valueIndex, 0) << x;
        // The plain case: the slots follow their value directly. What gets past this line has to
        // belong to a step block.
        if (i == valueIndex + 1)
            continue;

        // A step block: member k's slots lie at member 1's slots + width * (k - 1).
        const std::regex stepPattern ("^(.*[a-z_])([0-9]+)$");
        std::smatch m;
        const auto xs = x.toStdString();
        ASSERT_TRUE (std::regex_match (xs, m, stepPattern)) << x << " is neither followed by its slots nor a step";
        const juce::String stem (m[1].str());
        const int k = std::stoi (m[2]);
        // The block is anchored at step 1's first slot. With a width of 4, step 3 must start 8
        // entries after it. For step 1 the sum gives the entry itself, so there the check that
        // follows, that the slots come after the value, does the work.
        const int firstSlots = t.indexOfId (stem + "1_modsrc1");
        EXPECT_EQ (i, firstSlots + width * (k - 1)) << x;
        EXPECT_GT (i, valueIndex) << x;
    }
}

TEST (ParameterTableInvariants, IndexOfIdFindsEveryEntryAndNothingElse)
{
    const auto& t = table();
    // Fails if two entries share an id or if an id leads to another index, so it covers the lookup
    // in both directions.
    for (int i = 0; i < n; ++i)
        ASSERT_EQ (t.indexOfId (t.getId (i)), i);

    EXPECT_EQ (t.indexOfId ("seq_mode"), 0);
    EXPECT_EQ (t.indexOfId ("miditrig_lock"), 2566);
    EXPECT_EQ (t.indexOfId ("no_such_parameter"), -1);
    // The lookup is exact: other case, a trailing blank and an empty id all give -1.
    EXPECT_EQ (t.indexOfId ("SEQ_MODE"), -1);
    EXPECT_EQ (t.indexOfId ("seq_mode "), -1);
    EXPECT_EQ (t.indexOfId ({}), -1);
    EXPECT_EQ (t.indexOfId ("seq_prob1_modsrc1"), -1); // the probability's slots are named from "seq_on"
}

TEST (ParameterTableInvariants, RepeatedGroupsDifferOnlyWhereListed)
{
    const auto& t = table();

    // The modulation units match unit 1 but for the unit number and the on switch's default.
    for (int unitNumber = 2; unitNumber <= 4; ++unitNumber)
    {
        const auto u = juce::String (unitNumber);
        for (int offset = 0; offset < 145; ++offset)
        {
            // Units are 145 entries long and lie back to back from 1639, so unit 3's on switch is
            // at 1639 + 290 = 1929.
            const int a = 1639 + offset, b = 1639 + 145 * (unitNumber - 1) + offset;
            // The unit number occurs in two spellings, "mod1_" and "mod_unit1", so both are
            // replaced. An id holding only one of them passes through the other replace unchanged.
            EXPECT_EQ (t.getId (b), t.getId (a).replace ("mod1_", "mod" + u + "_").replace ("mod_unit1", "mod_unit" + u));
            EXPECT_EQ (t.getName (b), t.getName (a).replace ("Mod1 ", "Mod" + u + " ").replace ("Mod Unit1", "Mod Unit" + u));
            EXPECT_EQ (t.getRange (b).start, t.getRange (a).start);
            EXPECT_EQ (t.getRange (b).end, t.getRange (a).end);
            EXPECT_EQ (t.getRange (b).interval, t.getRange (a).interval);
            EXPECT_EQ (t.getDefault (b), offset == 0 ? 0.0f : t.getDefault (a)) << t.getId (b);
        }
    }

    // Euclid tracks 2-4 match track 2 but for the track number and the per-track defaults.
    const std::set<int> perTrackDefaults { 3, 8, 13, 18 };
    for (int track = 3; track <= 4; ++track)
    {
        const auto tr = juce::String (track);
        for (int offset = 0; offset < 44; ++offset)
        {
            // Track 2 is the model, starting at 1507 = 1463 + 44. Track 4 starts at 1595 and ends
            // at 1638, right before the first modulation unit.
            const int a = 1507 + offset, b = 1463 + 44 * (track - 1) + offset;
            EXPECT_EQ (t.getId (b), t.getId (a).replace ("trk2", "trk" + tr));
            if (offset != 2) // the pitch-relative mode's name is our own
            {
                EXPECT_EQ (t.getName (b), t.getName (a).replace ("Trk2", "Trk" + tr));
            }
            EXPECT_EQ (t.getRange (b).interval, t.getRange (a).interval);
            // Offsets within a track whose defaults may differ between tracks; elsewhere a default
            // must equal track 2's.
            if (perTrackDefaults.count (offset) == 0)
            {
                EXPECT_EQ (t.getDefault (b), t.getDefault (a)) << t.getId (b);
            }
        }
    }
}

TEST (ParameterTableInvariants, RebuildingGivesTheSameTable)
{
    // A table of its own, since defineParameters() changes it and the shared one is const.
    ParameterTable t;
    const auto idsBefore = t.ids;
    const auto namesBefore = t.names;
    const auto defaultsBefore = t.defaults;

    // The constructed table is already filled, so this second run must replace the entries. If it
    // appended them, the lists would be twice as long, and the list of non-automatable indices
    // would hold six numbers.
    t.defineParameters();

    EXPECT_EQ (t.ids, idsBefore);
    EXPECT_EQ (t.names, namesBefore);
    EXPECT_EQ (t.defaults, defaultsBefore);
    EXPECT_EQ (t.nonAutomatable, (std::vector<int> { 2548, 2549, 2550 }));
    EXPECT_EQ (t.indexOfId ("miditrig_lock"), 2566);
}
