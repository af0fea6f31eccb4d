// The game's command line: a few options read into a plain record before anything opens. Each
// option is a row of one table in command_line.cpp, which also gives the usage its lines.
#pragma once

#include <cstdio>

enum CommandAction {
    COMMAND_PLAY,     // open the window and play
    COMMAND_HELP,     // print the usage, keys and environment to stdout, status 0
    COMMAND_VERSION,  // print the version, status 0
    COMMAND_SCORES,   // print the best scores kept, status 0 (1 when they cannot be read)
    COMMAND_BAD,      // print what was wrong and the usage to stderr, status 2
};

// The window's size on the screen may be given from a tenth of the picture to 16384 a side.
constexpr int MIN_WINDOW_WIDTH = 120;
constexpr int MIN_WINDOW_HEIGHT = 60;
constexpr int MAX_WINDOW_SIDE = 16384;

struct CommandLine {
    CommandAction action;
    bool fullscreen;
    bool mute;
    int windowWidth;  // 0: the window's own start size
    int windowHeight;
    char fault[160];  // for COMMAND_BAD: what was wrong, without the program's name
};

// Reads argv[1..argc-1] in order; the first --help, --version or fault ends the reading.
CommandLine parseCommandLine(int argc, const char* const* argv);

void printUsage(std::FILE* to);

// For every action but COMMAND_PLAY: prints what it asks for and returns the exit status.
int answerCommandLine(const CommandLine& options);

// Before InitWindow: the window flags and size the options ask for.
void applyWindowOptions(const CommandLine& options);
