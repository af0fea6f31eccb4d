// The game reads gfx/ and sfx/ relative to the working directory, as it always has; a player who
// starts the binary from anywhere else gets a window with nothing in it and a warning per file, so
// one line in front of those says why and what to type instead.
#include "shell/launch.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/asset_files.h"
#include "platform/platform.h"

namespace {

constexpr const char* SEED_VARIABLE = "DRIFTFANG_SEED";

bool isFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The folder of the running binary when it holds the assets, as a build folder does; empty for
// an installed binary, whose data lives elsewhere and which the launcher starts.
std::string binaryFolderWithAssets()
{
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::string();
    const std::filesystem::path folder = binary.parent_path();
    return isFolder(folder / "gfx") ? folder.string() : std::string();
}

}  // namespace

void seedFromEnvironment()
{
    const char* text = std::getenv(SEED_VARIABLE);
    if (text == nullptr) return;
    char* end = nullptr;
    errno = 0;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    const bool whole = text[0] >= '0' && text[0] <= '9' && *end == '\0' && errno == 0;
    if (!whole || seed > 0xFFFFFFFFull) {
        std::fprintf(stderr,
                     "driftfang: %s=\"%s\" is not a whole number from 0 to 4294967295; "
                     "the random stream is seeded from the clock\n",
                     SEED_VARIABLE, text);
        return;
    }
    SetRandomSeed(static_cast<unsigned int>(seed));
}

bool warnIfAssetFoldersMissing()
{
    if (isFolder("gfx") || isFolder("sfx")) return false;
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    const std::string binaryFolder = binaryFolderWithAssets();
    if (!binaryFolder.empty()) {
        std::fprintf(stderr,
                     "driftfang: no gfx/ or sfx/ folder in %s (the working directory), so there is nothing "
                     "to draw or play; start the game where they are: cd \"%s\" && ./driftfang\n",
                     here.c_str(), binaryFolder.c_str());
    } else {
        std::fprintf(stderr,
                     "driftfang: no gfx/ or sfx/ folder in %s (the working directory), so there is nothing "
                     "to draw or play; start the game with the installed launcher \"driftfang\", or from "
                     "the build folder: cd build && ./driftfang\n",
                     here.c_str());
    }
    return true;
}

void showWindowIcon()
{
    Image icon = LoadImage(ICON_FILE);
    SetWindowIcon(icon);
    UnloadImage(icon);
}
