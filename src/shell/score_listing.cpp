// Reads the file and prints it; it never writes, so listing a damaged file changes nothing.
#include "shell/score_listing.h"

#include <cstdio>

#include "core/best_scores.h"
#include "core/score_table.h"
#include "platform/platform.h"

namespace {

char text[KEPT_TEXT_CAP];

void printTable(const ScoreTable& table, const char* path)
{
    if (table.count == 0) {
        std::printf("No best scores yet; they are kept in %s\n", path);
        return;
    }
    std::printf("Best candy scores, kept in %s\n", path);
    for (int i = 0; i < table.count; ++i) {
        const ScoreRecord& r = table.records[i];
        // The first ten characters of when are printed, the one at index 10 is skipped and the
        // rest follows, so when must hold at least 11 characters. Rates are in tenths of a
        // percent: 875 prints as 087.5.
        std::printf("%d. %05d  %.10s %s  light shot hit rate %03d.%d %%  heavy shot hit rate %03d.%d %%\n", i + 1,
                    r.score, r.when, r.when + 11, r.lightRateTenths / 10, r.lightRateTenths % 10,
                    r.heavyRateTenths / 10, r.heavyRateTenths % 10);
    }
}

}  // namespace

int printBestScores()
{
    KeptPlace place{};
    if (!LocateKeptText(BEST_SCORE_FILE, &place)) {
        std::fprintf(stderr, "driftfang: best scores: %s\n", place.path);
        return 1;
    }
    int size = 0;
    const char* reason = nullptr;
    ScoreTable table{};
    const KeptRead read = ReadKeptText(&place, text, KEPT_TEXT_CAP, &size, &reason);
    // Declared outside the if below because reason may point into it until the message is printed.
    char parseReason[160];
    if (read == KEPT_TEXT_READ && !parseScoreTable(text, size, &table, parseReason, int(sizeof parseReason))) {
        reason = parseReason;
    }
    // The reason alone decides failure: a read that yields no text but sets no reason leaves the
    // table zeroed, so the no-scores line is printed and the result is 0.
    if (reason != nullptr) {
        std::fprintf(stderr, "driftfang: best scores %s: %s\n", place.path, reason);
        return 1;
    }
    printTable(table, place.path);
    return 0;
}
