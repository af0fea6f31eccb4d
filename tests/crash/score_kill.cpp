// The best scores survive the game being killed while it writes them. A writer process records
// game after game through the game's own write path; it is killed with SIGKILL at a random moment,
// and the file must then be exactly the table of some game it had recorded, never less than what
// was there before it started: never empty, never a mix of two tables, never set aside as damaged.
//
//   score_kill [--runs N] [--seed S]
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/best_scores.h"
#include "core/score_table.h"

namespace {

// Game s ended s seconds into the day, so every record is distinct and the parent can write the
// table any writer must have left.
void whenOf(unsigned score, char* when)
{
    std::snprintf(when, SCORE_WHEN_LENGTH + 1, "2026-12-25T%02d:%02d:%02d", score / 3600 % 24, score / 60 % 60,
                  score % 60);
}

ScoreTable tableUpTo(int last)
{
    ScoreTable table{};
    for (int s = last; s >= 1 && table.count < BEST_SCORE_COUNT; --s) {
        ScoreRecord& r = table.records[table.count++];
        r = ScoreRecord{};
        r.score = s;
        whenOf(unsigned(s), r.when);
    }
    return table;
}

std::string textUpTo(int last)
{
    char text[SCORE_TEXT_CAP];
    const int size = formatScoreTable(tableUpTo(last), text, SCORE_TEXT_CAP);
    return std::string(text, std::size_t(size));
}

[[noreturn]] void writeForever(const KeptPlace& place)
{
    openBestScoresAt(place);
    int next = bestScores.count > 0 ? bestScores.records[0].score + 1 : 1;
    for (;; ++next) {
        char when[SCORE_WHEN_LENGTH + 1];
        whenOf(unsigned(next), when);
        recordGameScore(next, 0, 0, when);
    }
}

bool exists(const std::string& path)
{
    struct stat there;
    return lstat(path.c_str(), &there) == 0;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The score of the table the file holds, or -1 when it is not exactly one a writer could leave.
int lastRecorded(const std::string& text)
{
    ScoreTable table{};
    char reason[160];
    if (!parseScoreTable(text.data(), int(text.size()), &table, reason, int(sizeof reason))) return -1;
    if (table.count == 0) return -1;
    const int last = table.records[0].score;
    return text == textUpTo(last) ? last : -1;
}

// A folder in memory where there is one: the test is about a process dying, not the disk, and
// without the disk's sync times the kills land evenly over every step of the write.
std::string makeFolder()
{
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                                     : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string name = std::string(base) + "/score-kill-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) {
        std::perror("score_kill: mkdtemp");
        std::exit(2);
    }
    return name;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 300;
    unsigned seed = unsigned(time(nullptr));
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
    }
    const std::string root = makeFolder();
    KeptPlace place{};
    PlaceKeptTextIn((root + "/driftfang").c_str(), BEST_SCORE_FILE, &place);
    const std::string path = place.path;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, 4000);  // microseconds
    int before = 0;
    int failures = 0;
    for (int run = 1; run <= runs && failures < 5; ++run) {
        const pid_t writer = fork();
        if (writer < 0) return 2;
        if (writer == 0) writeForever(place);
        usleep(useconds_t(pause(random)));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        if (!exists(path)) {
            if (before == 0) continue;  // killed before its first write
            std::printf("FAIL  run %d: the scores file is gone (it held game %d)\n", run, before);
            ++failures;
            continue;
        }
        const std::string text = slurp(path);
        const int last = lastRecorded(text);
        if (last < before || exists(path + DAMAGED_SUFFIX)) {
            std::printf("FAIL  run %d: after game %d the file holds %zu bytes: \"%s\"\n", run, before, text.size(),
                        text.substr(0, 120).c_str());
            ++failures;
            std::remove((path + DAMAGED_SUFFIX).c_str());
            continue;
        }
        before = last;
    }
    std::system(("rm -rf '" + root + "'").c_str());
    if (failures > 0) {
        std::printf("score_kill: %d failure(s), seed %u\n", failures, seed);
        return 1;
    }
    std::printf("score_kill: %d kills (seed %u), %d games recorded; the file was always one whole table\n", runs, seed,
                before);
    return before > 0 ? 0 : 1;
}
