// Plays recorded games on the headless platform and pins them by a hash of the whole game state
// after every frame.
//
//   replay check FILE        plays the recording; names the first frame whose state differs
//   replay refresh FILE      plays the recording and stores its hashes anew (after a deliberate
//                            change of the rules)
//   replay record --seed S --frames N [--quit-after F] [--pauses] FILE
//                            lets a simple autopilot play and records its keys and hashes;
//                            --quit-after presses G once a game has been played for F frames;
//                            --pauses makes it pause now and then (pressing keys while paused)
//                            and turn the sound off and on
//
// Each recording starts from a fresh process state, so run one process per recording when
// checking (CTest does): the backdrop scroll and the title sparkles outlive a game on purpose.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/assets.h"
#include "core/best_scores.h"
#include "core/window.h"
#include "platform/headless/headless.h"
#include "platform/random_control.h"
#include "recording.h"
#include "replay_pilot.h"
#include "shell/flow.h"
#include "state_hash.h"

namespace {

bool started = false;

void startGame(unsigned seed)
{
    if (started) {
        std::fprintf(stderr, "replay: one recording per process: its state must start fresh\n");
        std::exit(2);
    }
    started = true;
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    InitAudioDevice();
    loadAssets();
    headless::releaseAllKeys();
    randomControl::clearQueue();
    SetRandomSeed(seed);
    // Best-score keeping stays off: the hash covers the draw log, and with keeping off the
    // game-over panel draws exactly as it did when the games were recorded; nothing of the
    // player's is read or written.
    closeBestScores();
    restartFlow();
    randomControl::clearLog();
    headless::clearSoundLog();
}

FrameHash playFrame(unsigned keys)
{
    holdRecordedKeys(keys);
    stepFlow();
    return hashFrameState();
}

SectionTags tagsOf(const FrameHash& hash)
{
    SectionTags tags{};
    for (int i = 0; i < STATE_SECTION_COUNT; ++i) tags[static_cast<std::size_t>(i)] = hash.tags[i];
    return tags;
}

// The sections whose tags differ from the recorded ones, named; a tag is short, so a difference can
// (rarely) hide in one that still agrees.
std::string differingSections(const SectionTags& played, const SectionTags& recorded)
{
    std::string names;
    for (int i = 0; i < STATE_SECTION_COUNT; ++i) {
        if (played[static_cast<std::size_t>(i)] == recorded[static_cast<std::size_t>(i)]) continue;
        names += (names.empty() ? "" : ", ") + std::string(STATE_SECTION_NAMES[i]);
    }
    return names.empty() ? "no section's tag (the tags agree by chance)" : names;
}

int check(const char* path)
{
    Recording recording;
    std::string error;
    if (!readRecording(path, &recording, &error)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 2;
    }
    if (recording.hashes.size() != recording.keys.size()) {
        std::fprintf(stderr, "replay: %s: %zu frames but %zu hashes; run 'replay refresh' on it\n", path,
                     recording.keys.size(), recording.hashes.size());
        return 2;
    }
    const bool tagged = recording.tags.size() == recording.keys.size();
    startGame(recording.seed);
    for (std::size_t frame = 0; frame < recording.keys.size(); ++frame) {
        const FrameHash hash = playFrame(recording.keys[frame]);
        if (hash.whole == recording.hashes[frame]) continue;
        const std::string where = tagged ? "differs in " + differingSections(tagsOf(hash), recording.tags[frame])
                                         : "no section tags recorded ('replay refresh' adds them)";
        std::fprintf(stderr, "replay: %s: first difference at frame %zu (screen %d): state %08x, recorded %08x; %s\n",
                     path, frame, static_cast<int>(screenState), static_cast<unsigned>(hash.whole),
                     static_cast<unsigned>(recording.hashes[frame]), where.c_str());
        return 1;
    }
    std::printf("replay: %s: %zu frames match\n", path, recording.keys.size());
    return 0;
}

int refresh(const char* path)
{
    Recording recording;
    std::string error;
    if (!readRecording(path, &recording, &error)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 2;
    }
    startGame(recording.seed);
    std::size_t changed = 0;
    std::size_t firstChanged = recording.keys.size();
    for (std::size_t frame = 0; frame < recording.keys.size(); ++frame) {
        const FrameHash hash = playFrame(recording.keys[frame]);
        if (frame >= recording.tags.size()) recording.tags.push_back(tagsOf(hash));
        recording.tags[frame] = tagsOf(hash);
        if (frame >= recording.hashes.size()) recording.hashes.push_back(hash.whole);
        if (recording.hashes[frame] == hash.whole) continue;
        if (changed++ == 0) firstChanged = frame;
        recording.hashes[frame] = hash.whole;
    }
    if (!writeRecording(path, recording, &error)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 2;
    }
    if (changed == 0)
        std::printf("replay: %s: %zu frames, hashes unchanged\n", path, recording.keys.size());
    else
        std::printf("replay: %s: %zu frames, %zu hashes changed from frame %zu on\n", path, recording.keys.size(),
                    changed, firstChanged);
    return 0;
}

bool flagArgument(int argc, char** argv, const char* name)
{
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

// A player who stops now and then: every 600 frames from frame 250 on, a pause of 80 frames (by P,
// or by Enter every second time, which on a panel confirms instead), with Z and X tapped and Left
// pressed while paused and Left still held as the game goes on; and M every 450 frames.
unsigned withPauses(long frame, unsigned pilot)
{
    unsigned keys = pilot;
    if (frame >= 250) {
        const long cycle = (frame - 250) % 600;
        const unsigned pauseKey = ((frame - 250) / 600) % 2 == 0 ? REC_P : REC_ENTER;
        if (cycle < 82) keys = 0;  // the pilot lets go while paused
        if (cycle < 2 || (cycle >= 80 && cycle < 82)) keys |= pauseKey;
        if (cycle >= 20 && cycle < 24) keys |= REC_Z;
        if (cycle >= 40 && cycle < 44) keys |= REC_X;
        if (cycle >= 60 && cycle < 100) keys |= REC_LEFT;
    }
    if (frame % 450 < 2) keys |= REC_M;
    return keys;
}

long numberArgument(int argc, char** argv, const char* name, long fallback)
{
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::strtol(argv[i + 1], nullptr, 10);
    return fallback;
}

int record(int argc, char** argv)
{
    const long frames = numberArgument(argc, argv, "--frames", 0);
    const long seed = numberArgument(argc, argv, "--seed", -1);
    if (frames <= 0 || seed < 0 || std::strncmp(argv[argc - 1], "--", 2) == 0) {
        std::fprintf(stderr, "usage: replay record --seed S --frames N [--quit-after F] [--pauses] FILE\n");
        return 2;
    }
    const long quitAfter = numberArgument(argc, argv, "--quit-after", 0);
    const bool pauses = flagArgument(argc, argv, "--pauses");
    Recording recording;
    recording.seed = static_cast<unsigned>(seed);
    recording.comment = "# Played by the replay tool's autopilot: replay record --seed " + std::to_string(seed) +
                        " --frames " + std::to_string(frames) +
                        (quitAfter > 0 ? " --quit-after " + std::to_string(quitAfter) : std::string()) +
                        (pauses ? " --pauses" : "") + "\n";
    startGame(recording.seed);
    PilotLog log;
    resetPilot(quitAfter);
    for (long frame = 0; frame < frames; ++frame) {
        const unsigned keys = pauses ? withPauses(frame, pilotKeys()) : pilotKeys();
        recording.keys.push_back(keys);
        const FrameHash hash = playFrame(keys);
        recording.hashes.push_back(hash.whole);
        recording.tags.push_back(tagsOf(hash));
        notePilotFrame(static_cast<int>(frame), &log);
    }
    std::string error;
    if (!writeRecording(argv[argc - 1], recording, &error)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 2;
    }
    std::printf("replay: %s: %ld frames; games %d, enemy ships sunk %d, best score %d, game overs at frames%s\n",
                argv[argc - 1], frames, log.gamesStarted, log.enemiesSunk, log.bestScore, log.gameOvers.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0 && argc == 3) return check(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "refresh") == 0 && argc == 3) return refresh(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "record") == 0) return record(argc, argv);
    std::fprintf(stderr,
                 "usage: replay check FILE | replay refresh FILE | replay record --seed S --frames N [--quit-after F] "
                 "[--pauses] FILE\n");
    return 2;
}
