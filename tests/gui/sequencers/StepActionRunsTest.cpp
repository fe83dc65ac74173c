/*
 * Checks, without any GUI, how sub-steps are grouped into bars and how step action items map to
 * names and sub-step counts. Both tests are tables, so a new rule is covered by adding an entry.
 */
#include <gtest/gtest.h>

#include "gui/sequencers/StepActionRuns.h"

#include <vector>

using StepActionRuns::Run;

namespace
{
// A join at index j links blocks j and j + 1, and counts only if both lie within n. Each expected
// run holds the first and last block, counted from 0 and inclusive, and whether the bar is filled,
// taken from its first block's flag.
struct RunCase
{
    const char* what;
    int n;
    std::array<bool, 4> on;
    std::array<bool, 3> joins;
    std::vector<Run> expected;
};

// Copies just the first count entries, so whatever the fixed storage holds beyond them cannot
// affect the comparison.
std::vector<Run> runsOf (const StepActionRuns::Runs& r)
{
    return { r.runs.begin(), r.runs.begin() + r.count };
}
} // namespace

TEST (StepActionRuns, GroupsSubStepsIntoBarsByTheJoinsThatCount)
{
    const RunCase cases[] = {
        { "one sub-step is filled even when off", 1, { false, false, false, false }, { true, true, true }, { { 0, 0, true } } },
        { "no joins: each block by its own flag", 3, { true, false, true, true }, { false, false, false },
          { { 0, 0, true }, { 1, 1, false }, { 2, 2, true } } },
        { "join 3 beyond two sub-steps changes nothing", 2, { false, true, true, true }, { false, false, true },
          { { 0, 0, false }, { 1, 1, true } } },
        { "join 1 makes one bar, its first flag decides", 2, { false, true, false, false }, { true, false, false },
          { { 0, 1, false } } },
        { "joins 1 and 2 on four: blocks 1-3 and a separate 4", 4, { true, false, false, false }, { true, true, false },
          { { 0, 2, true }, { 3, 3, false } } },
        { "a run may start in the middle", 4, { false, true, false, true }, { false, true, false },
          { { 0, 0, false }, { 1, 2, true }, { 3, 3, true } } },
        { "every join on three sub-steps: one bar, join 3 ignored", 3, { true, false, false, false }, { true, true, true },
          { { 0, 2, true } } },
        { "every join on four", 4, { false, true, true, true }, { true, true, true }, { { 0, 3, false } } },
        { "flags past the count take no part", 2, { true, true, false, false }, { false, false, false },
          { { 0, 0, true }, { 1, 1, true } } },
        { "a count out of range is held to 1..4", 9, { true, true, true, false }, { false, false, false },
          { { 0, 0, true }, { 1, 1, true }, { 2, 2, true }, { 3, 3, false } } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (runsOf (StepActionRuns::group (c.n, c.on, c.joins)), c.expected) << c.what;
}

TEST (StepActionRuns, ItemsNameTheirSubStepCount)
{
    // Items run from 1 to 7; the last two entries show that 0 is treated as 1 and 12 as 7.
    const std::pair<int, const char*> items[] = { { 1, "/4" }, { 2, "/3" }, { 3, "/2" }, { 4, "x1" },
                                                  { 5, "x2" }, { 6, "x3" }, { 7, "x4" }, { 0, "/4" }, { 12, "x4" } };
    // Matched to items by position, so both tables must grow together. "/2" and "x2" both have two
    // sub-steps.
    const int counts[] = { 4, 3, 2, 1, 2, 3, 4, 4, 4 };

    for (size_t i = 0; i < std::size (items); ++i)
    {
        EXPECT_EQ (StepActionRuns::itemName (items[i].first), items[i].second) << items[i].first;
        EXPECT_EQ (StepActionRuns::subStepCount (items[i].first), counts[i]) << items[i].first;
    }
}
