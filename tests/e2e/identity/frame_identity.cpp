// Fixed scenes of the game drawn through the SDL backend, from a seeded start stepped to fixed
// frames. Run once as the game draws (every shortcut of the renderer's plan on), once with every
// shortcut off, and once as the game draws but with the renderer's GPU state rebuilt before each
// captured frame; each run keeps its frames, then they are compared pixel by pixel. Drawing moves some of the title's state on, so the runs are separate
// processes from the same start rather than one scene drawn twice.
//   frame_identity shortcuts|plain|rebuilt <folder>   draws the scenes, keeps <scene>_<run>.rgba and .stats
//   frame_identity compare <folder>         one line per scene; exits 1 if a pixel differs
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "core/assets.h"
#include "core/window.h"
#include "platform/frame_stats.h"
#include "platform/gl/draw_plan.h"
#include "platform/gl/renderer.h"
#include "platform/platform.h"
#include "scenes.h"
#include "world/entity.h"

namespace {

constexpr int WIDTH = WINDOW_WIDTH;
constexpr int HEIGHT = WINDOW_HEIGHT;

constexpr const char* SCENES[] = {"title", "instructions", "play", "game_over", "full_pool"};
constexpr bool SKY_ANEW[std::size(SCENES)] = {true, false, true, false, true};  // the rest copy the kept picture

Color frame[WIDTH * HEIGHT];
Color otherFrame[WIDTH * HEIGHT];
const char* folder = ".";
const char* run = "shortcuts";

std::string pathOf(const char* scene, const char* kind, const char* extension)
{
    return std::string(folder) + "/" + scene + "_" + kind + extension;
}

// anew: the sky's kept picture is drawn again in the captured frame rather than only copied.
void keepScene(const char* scene, bool anew)
{
    renderer::setShortcuts(std::strcmp(run, "plain") == 0 ? 0u : drawPlan::ALL_SHORTCUTS);
    if (anew) renderer::redrawKeptSky();
    // The rebuilt run makes every texture, buffer and shader anew before the frame, as a browser
    // whose context was lost and restored would.
    if (std::strcmp(run, "rebuilt") == 0 && !renderer::rebuildGpuState()) std::exit(3);
    renderer::captureNextFrame(frame);
    stepScene(1);
    const FrameStats stats = frameStats::lastFrame();
    FILE* pixels = std::fopen(pathOf(scene, run, ".rgba").c_str(), "wb");
    FILE* figures = std::fopen(pathOf(scene, run, ".stats").c_str(), "w");
    if (pixels == nullptr || figures == nullptr) std::exit(2);
    std::fwrite(frame, sizeof frame, 1, pixels);
    std::fprintf(figures, "%lld %lld %d %d\n", stats.pixelsFilled, stats.glDraws, stats.skyQuads,
                 stats.skyRedrawn ? 1 : 0);
    std::fclose(pixels);
    std::fclose(figures);
    ExportImage(Image{frame, WIDTH, HEIGHT, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8}, pathOf(scene, run, ".png").c_str());
}

bool readScene(const char* scene, const char* kind, Color* pixels, FrameStats* stats)
{
    FILE* in = std::fopen(pathOf(scene, kind, ".rgba").c_str(), "rb");
    FILE* figures = std::fopen(pathOf(scene, kind, ".stats").c_str(), "r");
    int drawn = 0;
    const bool read = in != nullptr && figures != nullptr && std::fread(pixels, sizeof frame, 1, in) == 1 &&
                      std::fscanf(figures, "%lld %lld %d %d", &stats->pixelsFilled, &stats->glDraws, &stats->skyQuads,
                                  &drawn) == 4;
    stats->skyRedrawn = drawn != 0;
    if (in != nullptr) std::fclose(in);
    if (figures != nullptr) std::fclose(figures);
    return read;
}

int channelDifference(Color a, Color b)
{
    const int d[4] = {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    int largest = 0;
    for (int v : d) largest = std::abs(v) > largest ? std::abs(v) : largest;
    return largest;
}

long pixelsDiffering(int* largest)
{
    long differing = 0;
    *largest = 0;
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        const int d = channelDifference(frame[i], otherFrame[i]);
        differing += d != 0;
        *largest = d > *largest ? d : *largest;
    }
    return differing;
}

// The shortcuts must have been in force (fewer pixels filled, the sky copied from its kept
// picture, drawn anew when asked) and changed nothing; a frame after the GPU state was rebuilt
// must be the same too.
bool compareScene(const char* scene, bool anew)
{
    FrameStats fast{};
    FrameStats plain{};
    FrameStats rebuilt{};
    if (!readScene(scene, "shortcuts", frame, &fast) || !readScene(scene, "plain", otherFrame, &plain)) {
        std::printf("FAIL  %-12s frames missing\n", scene);
        return false;
    }
    int largest = 0;
    const long differing = pixelsDiffering(&largest);
    const bool cheaper = fast.pixelsFilled < plain.pixelsFilled && fast.skyQuads > 1 && fast.skyRedrawn == anew &&
                         plain.skyQuads == 0;
    const bool same = differing == 0;
    std::printf("%s  %-12s %ld pixels differ (largest %d); pixels filled %lld -> %lld (%.2f x the window), "
                "GL draws %lld -> %lld; sky %s %d quads\n",
                same && cheaper ? "ok  " : "FAIL", scene, differing, largest, plain.pixelsFilled, fast.pixelsFilled,
                double(fast.pixelsFilled) / (WIDTH * HEIGHT), plain.glDraws, fast.glDraws,
                fast.skyRedrawn ? "drawn anew for" : "copied for", fast.skyQuads);
    if (!readScene(scene, "rebuilt", frame, &rebuilt)) {
        std::printf("FAIL  %-12s rebuilt frame missing\n", scene);
        return false;
    }
    const long afterRebuild = pixelsDiffering(&largest);
    std::printf("%s  %-12s after the GPU state was rebuilt: %ld pixels differ (largest %d)\n",
                afterRebuild == 0 ? "ok  " : "FAIL", scene, afterRebuild, largest);
    return same && cheaper && afterRebuild == 0;
}

int liveWithTexture(const Texture2D& texture)
{
    int count = 0;
    for (const Entity& e : entities) count += e.inUse && texture.id != 0 && e.texture.id == texture.id;
    return count;
}

// The play scene has to show what it is meant to: a check on the scene, not on the drawing.
void expectPlayContents()
{
    int ships = 0;
    int sinking = 0;
    for (const Entity& e : entities) {
        ships += e.inUse && e.shipSprite >= 0;
        sinking += e.inUse && e.shipSprite >= 0 && e.sinkProgress > 0.0f;
    }
    const int shots = liveWithTexture(pumpkinTexture) + liveWithTexture(pumpkinAltTexture);
    const int smoke = liveWithTexture(smokeTexture);
    std::printf("play scene: %d ships (%d sinking), %d shots, %d smoke puffs\n", ships, sinking, shots, smoke);
    if (ships < 2 || sinking < 1 || shots < 1 || smoke < 1) {
        std::printf("FAIL  the play scene lacks ships, a sinking ship, shots or smoke\n");
        std::exit(1);
    }
}

int compareAll()
{
    int failures = 0;
    for (std::size_t i = 0; i < std::size(SCENES); ++i) failures += compareScene(SCENES[i], SKY_ANEW[i]) ? 0 : 1;
    return failures == 0 ? 0 : 1;
}

void drawAll()
{
    SetRandomSeed(415);
    InitWindow(WIDTH, HEIGHT, WINDOW_TITLE);
    loadAssets();
    toTitleScene();
    keepScene(SCENES[0], SKY_ANEW[0]);
    toInstructionsScene();
    keepScene(SCENES[1], SKY_ANEW[1]);
    toPlayScene();
    keepScene(SCENES[2], SKY_ANEW[2]);
    expectPlayContents();
    toGameOverScene();
    keepScene(SCENES[3], SKY_ANEW[3]);
    toFullPoolScene();
    keepScene(SCENES[4], SKY_ANEW[4]);
    unloadAssets();
    CloseWindow();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    run = argv[1];
    folder = argv[2];
    if (std::strcmp(run, "compare") == 0) return compareAll();
    drawAll();
    return 0;
}
