/*
 * Turns the program's arguments into one CommandLine record and then acts on it. Parsing looks
 * each argument up in a table of options, whose rows carry the function that writes the result
 * into the record; the usage is printed from the same table. A fault replaces the record with a
 * fresh one holding only COMMAND_BAD and its message. The record then either yields printed output
 * and an exit status, or supplies the window's flags and size.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "shell/score_listing.h"

#ifndef DRIFTFANG_VERSION
#define DRIFTFANG_VERSION "unknown"
#endif

namespace {

// A row with a null argument gets a null value in apply, so its function must not read it. Such a
// function must also return true, because the message for a refused value prints both strings.
struct Option {
    const char* name;
    const char* argument;  // the value's name in the usage, or nullptr for an option without one
    const char* help;
    bool (*apply)(CommandLine& options, const char* value);  // false: the value is no good
};

bool askHelp(CommandLine& options, const char*)
{
    options.action = COMMAND_HELP;
    return true;
}

bool askVersion(CommandLine& options, const char*)
{
    options.action = COMMAND_VERSION;
    return true;
}

bool askScores(CommandLine& options, const char*)
{
    options.action = COMMAND_SCORES;
    return true;
}

bool setFullscreen(CommandLine& options, const char*)
{
    options.fullscreen = true;
    return true;
}

bool setMute(CommandLine& options, const char*)
{
    options.mute = true;
    return true;
}

// A whole decimal number in [low, high] from text up to the first character not a digit; *end is
// left at that character.
bool readSide(const char* text, int low, int high, const char** end, int* side)
{
    // strtol itself would accept leading spaces and a sign, so the first character has to be a
    // digit.
    if (*text < '0' || *text > '9') return false;
    char* stop = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    const long value = std::strtol(text, &stop, 10);
    *end = stop;
    if (errno != 0 || value < low || value > high) return false;
    *side = static_cast<int>(value);
    return true;
}

bool setWindowSize(CommandLine& options, const char* value)
{
    const char* end = nullptr;
    int width = 0;
    int height = 0;
    // For 1280x720 the first reading stops at the x and the second starts just after it. The test
    // for x comes second because end is still null when the text does not start with a digit.
    if (!readSide(value, MIN_WINDOW_WIDTH, MAX_WINDOW_SIDE, &end, &width) || *end != 'x') return false;
    if (!readSide(end + 1, MIN_WINDOW_HEIGHT, MAX_WINDOW_SIDE, &end, &height) || *end != '\0') return false;
    // Stored only once both sides have passed, so width and height are set together.
    options.windowWidth = width;
    options.windowHeight = height;
    return true;
}

// The limits in the --window help are plain text and must be changed along with the MIN and MAX
// constants.
constexpr Option OPTIONS[] = {
    {"--help", nullptr, "print this help and exit", askHelp},
    {"--version", nullptr, "print the version and exit", askVersion},
    {"--scores", nullptr, "print the best scores kept and where, and exit", askScores},
    {"--fullscreen", nullptr, "start in fullscreen (F11 or Alt+Enter leaves it)", setFullscreen},
    {"--window", "WxH", "open the window W x H pixels on the screen (120x60 to 16384x16384)", setWindowSize},
    {"--mute", nullptr, "start with the sound off (M turns it on)", setMute},
};

// The length is passed separately because name may run on into "=value". Comparing lengths first
// makes the match exact, so --full does not find --fullscreen.
const Option* findOption(const char* name, std::size_t length)
{
    for (const Option& option : OPTIONS) {
        if (std::strlen(option.name) == length && std::strncmp(option.name, name, length) == 0) return &option;
    }
    return nullptr;
}

CommandLine freshCommandLine()
{
    CommandLine options{};
    options.action = COMMAND_PLAY;
    return options;
}

// The attribute lets the compiler check the arguments against the format. Text too long for fault
// is cut to fit, so a very long argument cannot overrun it.
CommandLine badCommandLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
CommandLine badCommandLine(const char* format, ...)
{
    CommandLine options = freshCommandLine();
    options.action = COMMAND_BAD;
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(options.fault, sizeof options.fault, format, arguments);
    va_end(arguments);
    return options;
}

constexpr const char* KEYS_HELP = "keys:\n"
                                  "  arrow keys  sail\n"
                                  "  Z           heavy shot; confirms the title, instructions and game-over screens\n"
                                  "  X           light shot\n"
                                  "  G           ends the current game\n"
                                  "  P           pauses and goes on (Enter too, during play)\n"
                                  "  M           sound off and on\n"
                                  "  Enter       confirms the screens as Z does\n"
                                  "  F11         fullscreen and back (Alt+Enter too)\n"
                                  "  Escape      quits\n";

constexpr const char* ENVIRONMENT_HELP =
    "environment:\n"
    "  DRIFTFANG_SEED=N          seeds the random stream (0 to 4294967295), so a run can be repeated\n"
    "  DRIFTFANG_FRAME_REPORT=N  prints the frame rate every N frames to standard error\n"
    "  DISPLAY, WAYLAND_DISPLAY  the display the window opens on\n"
    "  SDL_GAMECONTROLLERCONFIG  a mapping for a game controller SDL does not know\n"
    "  XDG_DATA_HOME             holds driftfang/scores, the best scores (~/.local/share when unset)\n";

}  // namespace

// An option's value follows it as the next argument or after '=' (--window=1280x720).
CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine options = freshCommandLine();
    // Any action other than COMMAND_PLAY stops the loop, so arguments after --scores go unchecked
    // too, while flags set earlier stay in the record.
    for (int i = 1; i < argc && options.action == COMMAND_PLAY; ++i) {
        const char* text = argv[i];
        const char* equals = std::strchr(text, '=');
        const std::size_t nameLength = equals != nullptr ? static_cast<std::size_t>(equals - text) : std::strlen(text);
        const Option* option = findOption(text, nameLength);
        if (option == nullptr && text[0] == '-') return badCommandLine("unknown option '%s'", text);
        if (option == nullptr) return badCommandLine("unexpected argument '%s'", text);
        const char* value = nullptr;
        if (option->argument != nullptr) {
            // The next argument is taken whatever it looks like: in "--window --mute" the value is
            // "--mute", which is then refused as a size. With "--window=" the value is empty
            // rather than null, and readSide refuses it.
            value = equals != nullptr ? equals + 1 : (i + 1 < argc ? argv[++i] : nullptr);
            if (value == nullptr) return badCommandLine("%s needs a value", option->name);
        } else if (equals != nullptr) {
            return badCommandLine("%s takes no value", option->name);
        }
        if (!option->apply(options, value))
            return badCommandLine("%s %s: expected %s", option->name, value, option->argument);
    }
    return options;
}

void printUsage(std::FILE* to)
{
    std::fputs("usage: driftfang [OPTION]...\n"
               "QX-415 - Driftfang, a Halloween arcade game of pumpkin-firing ships.\n\n"
               "options:\n",
               to);
    for (const Option& option : OPTIONS) {
        char head[32];
        std::snprintf(head, sizeof head, "%s%s%s", option.name, option.argument != nullptr ? " " : "",
                      option.argument != nullptr ? option.argument : "");
        // Pads the option and its value's name to 18 columns so the help texts line up; "--window
        // WxH" takes 12 of them.
        std::fprintf(to, "  %-18s %s\n", head, option.help);
    }
    std::fputs("\n", to);
    std::fputs(KEYS_HELP, to);
    std::fputs("\n", to);
    std::fputs(ENVIRONMENT_HELP, to);
}

int answerCommandLine(const CommandLine& options)
{
    switch (options.action) {
    case COMMAND_HELP: printUsage(stdout); return 0;
    case COMMAND_VERSION: std::printf("driftfang %s\n", DRIFTFANG_VERSION); return 0;
    case COMMAND_SCORES: return printBestScores();
    case COMMAND_BAD:
        std::fprintf(stderr, "driftfang: %s\n", options.fault);
        printUsage(stderr);
        return 2;
    case COMMAND_PLAY: break;
    }
    return 0;
}

// The game's window is always resizable and uses a high-DPI screen's real pixels.
void applyWindowOptions(const CommandLine& options)
{
    unsigned int flags = FLAG_WINDOW_RESIZABLE | FLAG_WINDOW_HIGHDPI;
    if (options.fullscreen) flags |= FLAG_FULLSCREEN_MODE;
    SetConfigFlags(flags);
    // Zero means no size was given. Testing the width alone is enough, since setWindowSize accepts
    // no width below 120 and sets the height with it.
    if (options.windowWidth > 0) SetWindowSize(options.windowWidth, options.windowHeight);
}
