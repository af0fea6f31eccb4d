// The best-scores text: what the reader takes and what it calls damaged, and the merge that two
// games writing at once rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/score_table.h"

namespace {

const std::string HEADER = "driftfang best scores, version 1\n";

struct ReadCase {
    const char* name;
    std::string text;
    bool good;
    int count;          // records read, when good
    int best;           // the first record's score, when good and not empty
    const char* cause;  // a piece of the reason, when damaged
};

std::string withNoise()
{
    std::string noise = HEADER;
    for (int i = 0; i < 64; ++i) noise += char((i * 37 + 11) & 0xFF);
    return noise;
}

const ReadCase READ_CASES[] = {
    {"good", HEADER + "120 2026-12-25T05:31:07 66.7 33.3\n45 2026-12-24T20:00:00 0.0 100.0\n", true, 2, 120, ""},
    {"unsorted is sorted", HEADER + "5 2026-12-24T20:00:00 0.0 0.0\n900 2026-12-25T05:31:07 50.0 50.0\n", true, 2, 900,
     ""},
    {"no records", HEADER, true, 0, 0, ""},
    {"the largest score", HEADER + "99999999 2026-12-25T05:31:07 100.0 100.0\n", true, 1, 99999999, ""},
    {"a duplicate counts once", HEADER + "70 2026-12-25T05:31:07 10.0 20.0\n70 2026-12-25T05:31:07 10.0 20.0\n", true,
     1, 70, ""},
    {"empty", "", false, 0, 0, "empty"},
    {"truncated mid-line", HEADER + "120 2026-12-25T05:3", false, 0, 0, "line 2: the line is cut short"},
    {"truncated in the version line", "driftfang best sco", false, 0, 0, "line 1: the line is cut short"},
    {"a line too long", HEADER + "120 2026-12-25T05:31:07 66.7 33.3" + std::string(80, ' ') + "\n", false, 0, 0,
     "line 2: the line is too long"},
    {"a negative score", HEADER + "-5 2026-12-25T05:31:07 66.7 33.3\n", false, 0, 0, "line 2: not"},
    {"a score past 99999999", HEADER + "100000000 2026-12-25T05:31:07 66.7 33.3\n", false, 0, 0, "line 2: not"},
    {"a rate past 100", HEADER + "10 2026-12-25T05:31:07 100.1 0.0\n", false, 0, 0, "line 2: not"},
    {"a month 13", HEADER + "10 2026-13-25T05:31:07 1.0 0.0\n", false, 0, 0, "line 2: not"},
    {"something after the rates", HEADER + "10 2026-12-25T05:31:07 1.0 0.0 x\n", false, 0, 0, "line 2: not"},
    {"a future version", "driftfang best scores, version 2\n120 2026-12-25T05:31:07 66.7 33.3 7\n", false, 0, 0,
     "line 1: written by a newer version"},
    {"a foreign file", "[Desktop Entry]\nName=Driftfang\n", false, 0, 0, "line 1: not the version line"},
    {"binary noise", withNoise(), false, 0, 0, "no printable character"},
    {"a NUL byte", HEADER + std::string("12\0 2026-12-25T05:31:07 1.0 0.0\n", 33), false, 0, 0, "line 2: a byte"},
    {"six records",
     HEADER + "6 2026-12-25T05:31:06 0.0 0.0\n5 2026-12-25T05:31:05 0.0 0.0\n" +
         "4 2026-12-25T05:31:04 0.0 0.0\n3 2026-12-25T05:31:03 0.0 0.0\n" +
         "2 2026-12-25T05:31:02 0.0 0.0\n1 2026-12-25T05:31:01 0.0 0.0\n",
     false, 0, 0, "line 7: more records"},
};

class ScoreTableRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ScoreTableRead, TakesOnlyWhatTheGameWrites)
{
    const ReadCase& c = GetParam();
    ScoreTable table{};
    table.count = 3;  // must be emptied on failure
    char reason[160] = "";
    const bool good = parseScoreTable(c.text.data(), int(c.text.size()), &table, reason, int(sizeof reason));
    // The reason is printed if the outcome is not the expected one, which tells why a text meant
    // to be good was refused.
    ASSERT_EQ(good, c.good) << reason;
    if (!good) {
        EXPECT_EQ(table.count, 0);
        // Just a fragment is compared, so the wording around it may change without breaking the
        // test.
        EXPECT_NE(std::strstr(reason, c.cause), nullptr) << reason;
        return;
    }
    EXPECT_EQ(table.count, c.count);
    if (c.count > 0) {
        EXPECT_EQ(table.records[0].score, c.best);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreTableRead, testing::ValuesIn(READ_CASES),
                         [](const testing::TestParamInfo<ReadCase>& param) {
                             // Test names may hold only letters, digits and underscores, so "a
                             // rate past 100" becomes a_rate_past_100. Case names must still
                             // differ after this replacement, because the framework refuses
                             // duplicates.
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// Rates are whole tenths of a percent, so 667 stands for 66.7. The record starts zeroed, and a
// time too long for its field would be cut to fit.
ScoreRecord record(int score, const char* when, int light = 0, int heavy = 0)
{
    ScoreRecord r{};
    r.score = score;
    std::snprintf(r.when, sizeof r.when, "%s", when);
    r.lightRateTenths = light;
    r.heavyRateTenths = heavy;
    return r;
}

// Merges the records in one at a time, so the result is sorted, free of duplicates and limited to
// five, whatever order they are listed in. Every test that builds a table this way also depends on
// mergeScoreTables.
ScoreTable tableOf(std::initializer_list<ScoreRecord> records)
{
    ScoreTable t{};
    for (const ScoreRecord& r : records) {
        ScoreTable one{};
        one.records[0] = r;
        one.count = 1;
        t = mergeScoreTables(t, one);
    }
    return t;
}

TEST(ScoreTableText, WrittenTextReadsBackTheSameTable)
{
    // Given out of order on purpose: the text below must list them by falling score. The rates
    // cover both ends of the format, 1000 as 100.0 and 1 as 0.1.
    const ScoreTable table = tableOf({record(99999999, "2026-12-25T05:31:07", 1000, 0),
                                      record(0, "2026-01-01T00:00:00", 5, 667),
                                      record(120, "2026-12-24T23:59:59", 333, 1)});
    char text[SCORE_TEXT_CAP];
    const int size = formatScoreTable(table, text, SCORE_TEXT_CAP);
    // The string is built from the returned size, so the check also covers the length and does not
    // depend on a terminator.
    EXPECT_EQ(std::string(text, std::size_t(size)), HEADER + "99999999 2026-12-25T05:31:07 100.0 0.0\n" +
                                                        "120 2026-12-24T23:59:59 33.3 0.1\n" +
                                                        "0 2026-01-01T00:00:00 0.5 66.7\n");
    ScoreTable back{};
    char reason[160];
    ASSERT_TRUE(parseScoreTable(text, size, &back, reason, int(sizeof reason))) << reason;
    ASSERT_EQ(back.count, table.count);
    for (int i = 0; i < table.count; ++i) EXPECT_TRUE(sameScoreRecord(back.records[i], table.records[i])) << i;
}

TEST(ScoreTableMerge, KeepsTheBestFiveOfBothEachGameOnce)
{
    // Two games running at once: each read the same table, then added its own games.
    const ScoreRecord shared = record(50, "2026-12-25T01:00:00");
    // Together the two tables hold six different games: 80, 70, 60, 50, 20 and 10. The shared 50
    // must count once and the 10 drops out; if it counted twice, a second 50 would push out the
    // 20.
    const ScoreTable a = tableOf({shared, record(80, "2026-12-25T02:00:00"), record(10, "2026-12-25T03:00:00")});
    const ScoreTable b = tableOf({shared, record(60, "2026-12-25T02:30:00"), record(70, "2026-12-25T02:40:00"),
                                  record(20, "2026-12-25T02:50:00")});
    const ScoreTable merged = mergeScoreTables(a, b);
    const int expected[] = {80, 70, 60, 50, 20};
    ASSERT_EQ(merged.count, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(merged.records[i].score, expected[i]) << i;
}

TEST(ScoreTableMerge, AnEqualScoreRanksTheEarlierGameFirstAndTwoSameScoresBothStay)
{
    // The last two records differ only in their light rate, 0 against 1 tenth. That is enough to
    // make them separate games, so neither is dropped as a duplicate.
    const ScoreTable t = tableOf(
        {record(30, "2026-12-25T05:00:00"), record(30, "2026-12-24T05:00:00"), record(30, "2026-12-24T05:00:00", 1)});
    ASSERT_EQ(t.count, 3);
    // The two earlier games tie on score and time, so only the ends of the table are checked;
    // which of the two comes first is left open.
    EXPECT_STREQ(t.records[0].when, "2026-12-24T05:00:00");
    EXPECT_STREQ(t.records[2].when, "2026-12-25T05:00:00");
}

TEST(ScoreTableRates, TenthsAreWhatThePanelPrints)
{
    struct Case {
        double percent;
        int tenths;
    };
    // 6.25 is exact in binary and prints as 6.2; 200.0 / 3 as 66.7.
    const Case cases[] = {{0.0, 0}, {100.0, 1000}, {200.0 / 3.0, 667}, {100.0 / 3.0, 333}, {6.25, 62}, {-1.0, 0}};
    // For 6.25, multiplying by ten and rounding the half up would give 63 and disagree with the
    // panel. A negative percentage becomes 0.
    for (const Case& c : cases) EXPECT_EQ(rateInTenths(c.percent), c.tenths) << c.percent;
}

}  // namespace
