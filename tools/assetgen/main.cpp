// assetgen OUTDIR                      writes OUTDIR/gfx/*.png and OUTDIR/sfx/*.wav
// assetgen --contact-sheet FILE.png    writes every picture on one labelled sheet
// assetgen OUTDIR --contact-sheet FILE.png   does both
// assetgen --icons FOLDER               writes the desktop icons, FOLDER/NxN/apps/driftfang.png
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue.h"
#include "contact_sheet.h"
#include "files.h"
#include "icons.h"
#include "sounds.h"

namespace {

// What the command line asked for; nullptr means that job is not wanted. The pointers refer to
// argv's own strings.
struct Options {
    const char* outDir = nullptr;
    const char* sheetFile = nullptr;
    const char* iconFolder = nullptr;
};

// Accepts the arguments in any order, each at most once. Returns false for a repeated or unknown
// argument, an option without its value, or when no job was asked for at all.
bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--contact-sheet") == 0) {
            if (i + 1 >= argc || options.sheetFile != nullptr) return false;
            // Stepping i here keeps the value from being read again as OUTDIR.
            options.sheetFile = argv[++i];
        } else if (std::strcmp(argv[i], "--icons") == 0) {
            if (i + 1 >= argc || options.iconFolder != nullptr) return false;
            options.iconFolder = argv[++i];
        } else if (options.outDir == nullptr && argv[i][0] != '-') {
            options.outDir = argv[i];
        } else {
            return false;
        }
    }
    return options.outDir != nullptr || options.sheetFile != nullptr || options.iconFolder != nullptr;
}

bool writePictures(const std::string& folder)
{
    bool ok = true;
    for (int i = 0; i < PICTURE_RECIPE_COUNT; ++i) {
        const Image picture = PICTURE_RECIPES[i].make();
        // The write stands before ok, so one failure is remembered without skipping the remaining
        // pictures.
        ok = writePicture(folder.c_str(), PICTURE_RECIPES[i].fileName, picture) && ok;
        UnloadImage(picture);
    }
    return ok;
}

bool writeSounds(const std::string& folder)
{
    // One buffer serves each sound in turn, since it is written out before the next is rendered.
    // Being static, it takes no stack space.
    static short samples[MAX_SOUND_SAMPLES];
    bool ok = true;
    for (int i = 0; i < SOUND_RECIPE_COUNT; ++i) {
        const int count = renderSound(SOUND_RECIPES[i], samples);
        ok = writeWave(folder.c_str(), SOUND_RECIPES[i].fileName, samples, count, SOUND_RATE) && ok;
    }
    return ok;
}

bool writeAssets(const char* outDir)
{
    const std::filesystem::path root(outDir);
    std::error_code error;
    std::filesystem::create_directories(root / "gfx", error);
    std::filesystem::create_directories(root / "sfx", error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot make the folders in %s\n", outDir);
        return false;
    }
    // Kept as two separate calls so that the sounds are still written when a picture fails;
    // joining the calls with && would skip them.
    const bool pictures = writePictures(root.string());
    const bool sounds = writeSounds(root.string());
    return pictures && sounds;
}

}  // namespace

// Runs each requested job even if an earlier one failed. The exit code is 0 when all succeeded, 1
// when something could not be written and 2 for a bad command line.
int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: assetgen [OUTDIR] [--contact-sheet FILE.png] [--icons FOLDER]\n");
        return 2;
    }
    bool ok = true;
    if (options.outDir != nullptr) ok = writeAssets(options.outDir) && ok;
    if (options.sheetFile != nullptr) ok = writeContactSheet(options.sheetFile) && ok;
    if (options.iconFolder != nullptr) ok = writeIcons(options.iconFolder) && ok;
    return ok ? 0 : 1;
}
