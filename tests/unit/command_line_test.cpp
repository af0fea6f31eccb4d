// The command line: a table of arguments to what the game makes of them, and the window options
// reaching the layer before the window opens.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/headless/headless.h"
#include "shell/command_line.h"

namespace {

// One row of the table. A width and height of 0 mean that no window size was given.
struct Case {
    std::vector<const char*> arguments;  // after the program's name
    CommandAction action;
    bool fullscreen;
    bool mute;
    int width;
    int height;
    const char* fault;  // for COMMAND_BAD: a part of the fault line
};

// Arguments are read from left to right and the first one that settles the action ends the
// reading: --scores hides the too small 1x1 after it, and --bogus before --help is still a fault.
// Sizes are accepted from 120x60 to 16384x16384, with the rows at 119, 59 and 16385 just outside.
// --window takes whatever follows as its value, so --fullscreen after it is a bad size and not an
// option.
const Case CASES[] = {
    {{}, COMMAND_PLAY, false, false, 0, 0, ""},
    {{"--help"}, COMMAND_HELP, false, false, 0, 0, ""},
    {{"--version"}, COMMAND_VERSION, false, false, 0, 0, ""},
    {{"--scores"}, COMMAND_SCORES, false, false, 0, 0, ""},
    {{"--scores", "--window", "1x1"}, COMMAND_SCORES, false, false, 0, 0, ""},
    {{"--fullscreen"}, COMMAND_PLAY, true, false, 0, 0, ""},
    {{"--mute"}, COMMAND_PLAY, false, true, 0, 0, ""},
    {{"--window", "1280x720"}, COMMAND_PLAY, false, false, 1280, 720, ""},
    {{"--window=800x400"}, COMMAND_PLAY, false, false, 800, 400, ""},
    {{"--window", "120x60"}, COMMAND_PLAY, false, false, 120, 60, ""},
    {{"--window", "16384x16384"}, COMMAND_PLAY, false, false, 16384, 16384, ""},
    {{"--mute", "--window", "640x480", "--fullscreen"}, COMMAND_PLAY, true, true, 640, 480, ""},
    {{"--window", "640x480", "--window", "900x450"}, COMMAND_PLAY, false, false, 900, 450, ""},  // the last counts
    {{"--fullscreen", "--help", "--bogus"}, COMMAND_HELP, true, false, 0, 0, ""},  // help ends the reading
    {{"--bogus"}, COMMAND_BAD, false, false, 0, 0, "unknown option '--bogus'"},
    {{"-h"}, COMMAND_BAD, false, false, 0, 0, "unknown option '-h'"},
    {{"--bogus", "--help"}, COMMAND_BAD, false, false, 0, 0, "unknown option '--bogus'"},
    {{"--Help"}, COMMAND_BAD, false, false, 0, 0, "unknown option '--Help'"},
    {{"--helpme"}, COMMAND_BAD, false, false, 0, 0, "unknown option '--helpme'"},
    {{"play"}, COMMAND_BAD, false, false, 0, 0, "unexpected argument 'play'"},
    {{"--window"}, COMMAND_BAD, false, false, 0, 0, "--window needs a value"},
    {{"--window="}, COMMAND_BAD, false, false, 0, 0, "--window : expected WxH"},
    {{"--mute=yes"}, COMMAND_BAD, false, false, 0, 0, "--mute takes no value"},
    {{"--window", "0x0"}, COMMAND_BAD, false, false, 0, 0, "--window 0x0: expected WxH"},
    {{"--window", "1280"}, COMMAND_BAD, false, false, 0, 0, "--window 1280: expected WxH"},
    {{"--window", "1280x"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "x720"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "1280X720"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "1280x720x2"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "-1280x720"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "+1280x720"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "1280x 720"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "119x60"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "120x59"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "16385x600"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "99999999999999999999x600"}, COMMAND_BAD, false, false, 0, 0, "expected WxH"},
    {{"--window", "--fullscreen"}, COMMAND_BAD, false, false, 0, 0, "--window --fullscreen: expected WxH"},
};

TEST(CommandLineTable, ArgumentsToOptions)
{
    for (const Case& c : CASES) {
        // The program's name fills place 0, as in main. Unlike main's array, this one has no null
        // pointer at its end, so the parser must stop by the count alone.
        std::vector<const char*> argv{"driftfang"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string line;
        // Joins the arguments so that a failure names the whole command line it came from.
        for (const char* argument : c.arguments) line += std::string(" ") + argument;
        SCOPED_TRACE("driftfang" + line);
        const CommandLine options = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(options.action, c.action);
        if (c.action == COMMAND_BAD) {
            // Only a part of the fault line has to match. The other options are not compared after
            // a fault, so their values in those rows have no effect.
            EXPECT_NE(std::string(options.fault).find(c.fault), std::string::npos) << options.fault;
            continue;
        }
        EXPECT_EQ(options.fullscreen, c.fullscreen);
        EXPECT_EQ(options.mute, c.mute);
        EXPECT_EQ(options.windowWidth, c.width);
        EXPECT_EQ(options.windowHeight, c.height);
    }
}

// Answers a single argument: standard output is returned, and the exit status and standard error
// go out through the pointers. Parsing happens before the capture, so the texts hold only what
// answerCommandLine prints. Both captures must be ended here, because googletest allows one at a
// time for each stream.
std::string answerOf(const char* argument, int* status, std::string* errors)
{
    const char* argv[] = {"driftfang", argument};
    const CommandLine options = parseCommandLine(2, argv);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    *status = answerCommandLine(options);
    *errors = testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout();
}

TEST(CommandLineAnswer, HelpListsEveryOptionKeyAndVariableOnStandardOutput)
{
    // Starts at a value that neither answer test expects, so a status that was never set cannot
    // pass.
    int status = -1;
    std::string errors;
    const std::string help = answerOf("--help", &status, &errors);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");
    // The spaces around the key names are part of the search: "  P " matches a key in its own
    // column and not a P inside a word.
    for (const char* word :
         {"usage: driftfang", "--help", "--version", "--fullscreen", "--window WxH", "--mute", "--scores", "  P ",
          "  M ", "  Enter ", "  Escape ", "DRIFTFANG_SEED", "DRIFTFANG_FRAME_REPORT", "XDG_DATA_HOME"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

TEST(CommandLineAnswer, UnknownOptionGetsOneLineAndTheUsageOnStandardError)
{
    int status = -1;
    std::string errors;
    const std::string said = answerOf("--bogus", &status, &errors);
    // A bad command line gives status 2 and leaves standard output empty, so a script reading the
    // output does not take the usage text for an answer.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(said, "");
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // fault line comes first with the usage right below it.
    EXPECT_EQ(errors.rfind("driftfang: unknown option '--bogus'\nusage: driftfang", 0), 0u) << errors;
}

TEST(CommandLineWindow, OptionsReachTheLayerBeforeTheWindowOpens)
{
    ensureGameAssets();
    const char* argv[] = {"driftfang", "--fullscreen", "--window", "1500x900"};
    // The count of 4 includes the program's name and the size, which is an argument of its own
    // here.
    applyWindowOptions(parseCommandLine(4, argv));
    // The whole set of flags is compared, so an extra flag fails as surely as a missing one.
    EXPECT_EQ(headless::configFlagsSet(),
              static_cast<unsigned>(FLAG_FULLSCREEN_MODE | FLAG_WINDOW_RESIZABLE | FLAG_WINDOW_HIGHDPI));
    EXPECT_EQ(headless::windowSizeWidth(), 1500);
    EXPECT_EQ(headless::windowSizeHeight(), 900);
    // Without an option the window still scales with its size and uses a high-DPI screen's pixels.
    const char* plain[] = {"driftfang"};
    applyWindowOptions(parseCommandLine(1, plain));
    // Fullscreen from the first call must be gone, which shows that the flags are worked out
    // afresh from the options given.
    EXPECT_EQ(headless::configFlagsSet(), static_cast<unsigned>(FLAG_WINDOW_RESIZABLE | FLAG_WINDOW_HIGHDPI));
    // The flags and the window size belong to the layer and outlast this test, so they are set
    // back for tests that run later in the same process.
    SetConfigFlags(0);
    SetWindowSize(1200, 600);
}

}  // namespace
