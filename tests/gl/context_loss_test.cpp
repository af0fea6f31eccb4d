// The renderer over a GL table that only records: while the context is lost no call reaches GL
// whatever the game does, and the rebuild makes every texture anew from its latest pixels. Also,
// with the context kept, what a frame leaves bound does not fool the next, and frames drawn
// without shortcuts count their pixels only when asked, and a texture updated frame after frame
// is read back from GL once it is left alone, for the rebuild.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "platform/backend.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/renderer.h"
#include "platform/platform.h"

namespace {

constexpr int PICTURE_WIDTH = 64;
constexpr int PICTURE_HEIGHT = 32;
constexpr Color BLUE{0, 121, 241, 255};
constexpr Color GREEN{0, 228, 48, 255};
constexpr Color YELLOW{253, 249, 0, 255};
constexpr Color RED{230, 41, 55, 255};

struct Upload {
    gl::Uint texture;
    int width;
    int height;
    Color first;  // the first pixel given; none for a target
    bool hasPixels;
};

int calls = 0;
gl::Uint nextName = 1;
gl::Uint boundTexture = 0;
std::vector<Upload> uploads;
std::vector<gl::Uint> drawnTextures;       // the texture bound at each draw
std::map<gl::Uint, Color> textureColours;  // the first pixel last given to each texture
gl::Uint attachedTexture = 0;              // to the framebuffer bound last
std::vector<gl::Uint> readTextures;        // the texture attached at each read

gl::Uint newName()
{
    ++calls;
    return nextName++;
}

void GL_ENTRY fakeGenNames(gl::Sizei n, gl::Uint* names)
{
    for (int i = 0; i < n; ++i) names[i] = newName();
}

void GL_ENTRY fakeBindTexture(gl::Enum, gl::Uint texture)
{
    ++calls;
    boundTexture = texture;
}

void GL_ENTRY fakeTexImage2D(gl::Enum, gl::Int, gl::Int, gl::Sizei width, gl::Sizei height, gl::Int, gl::Enum, gl::Enum,
                             const void* pixels)
{
    ++calls;
    Upload u{boundTexture, width, height, {}, pixels != nullptr};
    if (pixels != nullptr) std::memcpy(&u.first, pixels, sizeof u.first);
    if (pixels != nullptr) textureColours[boundTexture] = u.first;
    uploads.push_back(u);
}

void GL_ENTRY fakeTexSubImage2D(gl::Enum, gl::Int, gl::Int, gl::Int, gl::Sizei, gl::Sizei, gl::Enum, gl::Enum,
                                const void* pixels)
{
    ++calls;
    std::memcpy(&textureColours[boundTexture], pixels, sizeof(Color));
}

void GL_ENTRY fakeFramebufferTexture2D(gl::Enum, gl::Enum, gl::Enum, gl::Uint texture, gl::Int)
{
    ++calls;
    attachedTexture = texture;
}

// What a texture of one colour reads back as: every pixel the first one it was given.
void GL_ENTRY fakeReadPixels(gl::Int, gl::Int, gl::Sizei width, gl::Sizei height, gl::Enum, gl::Enum, void* pixels)
{
    ++calls;
    readTextures.push_back(attachedTexture);
    auto* out = static_cast<Color*>(pixels);
    for (int i = 0; i < width * height; ++i) out[i] = textureColours[attachedTexture];
}

void GL_ENTRY fakeStatus(gl::Uint, gl::Enum, gl::Int* value)
{
    ++calls;
    *value = gl::TRUE;
}

gl::Uint GL_ENTRY fakeCreate() { return newName(); }
gl::Uint GL_ENTRY fakeCreateShader(gl::Enum) { return newName(); }

void GL_ENTRY fakeDrawElements(gl::Enum, gl::Sizei, gl::Enum, const void*)
{
    ++calls;
    drawnTextures.push_back(boundTexture);
}

gl::Enum GL_ENTRY fakeFramebufferStatus(gl::Enum)
{
    ++calls;
    return gl::FRAMEBUFFER_COMPLETE;
}

// Every other call is only counted; its arguments do not matter here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
namespace counted {
using namespace gl;  // the table's parameter lists name gl's types unqualified
#define COUNTED_FAKE(result, name, parameters)                                                                         \
    result GL_ENTRY counted##name parameters                                                                           \
    {                                                                                                                  \
        ++calls;                                                                                                       \
        return result();                                                                                               \
    }
DRIFTFANG_GL_FUNCTIONS(COUNTED_FAKE)
#undef COUNTED_FAKE
}  // namespace counted
#pragma GCC diagnostic pop

void* fakeFunction(const char* name)
{
    struct Special {
        const char* name;
        void* function;
    };
    const Special specials[] = {
        {"glGenTextures", reinterpret_cast<void*>(&fakeGenNames)},
        {"glGenBuffers", reinterpret_cast<void*>(&fakeGenNames)},
        {"glGenFramebuffers", reinterpret_cast<void*>(&fakeGenNames)},
        {"glBindTexture", reinterpret_cast<void*>(&fakeBindTexture)},
        {"glTexImage2D", reinterpret_cast<void*>(&fakeTexImage2D)},
        {"glTexSubImage2D", reinterpret_cast<void*>(&fakeTexSubImage2D)},
        {"glFramebufferTexture2D", reinterpret_cast<void*>(&fakeFramebufferTexture2D)},
        {"glReadPixels", reinterpret_cast<void*>(&fakeReadPixels)},
        {"glGetShaderiv", reinterpret_cast<void*>(&fakeStatus)},
        {"glGetProgramiv", reinterpret_cast<void*>(&fakeStatus)},
        {"glCreateProgram", reinterpret_cast<void*>(&fakeCreate)},
        {"glCreateShader", reinterpret_cast<void*>(&fakeCreateShader)},
        {"glCheckFramebufferStatus", reinterpret_cast<void*>(&fakeFramebufferStatus)},
        {"glDrawElements", reinterpret_cast<void*>(&fakeDrawElements)},
    };
    for (const Special& s : specials) {
        if (std::strcmp(s.name, name) == 0) return s.function;
    }
#define COUNTED_FIND(result, function, parameters)                                                                     \
    if (std::strcmp(name, "gl" #function) == 0) return reinterpret_cast<void*>(&counted::counted##function);
    DRIFTFANG_GL_FUNCTIONS(COUNTED_FIND)
#undef COUNTED_FIND
    return nullptr;
}

Texture2D loadPicture(Color colour)
{
    const Image image = GenImageColor(16, 8, colour);
    const Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

void drawFrame(Texture2D texture)
{
    renderer::beginFrame(pictureFit::WindowSize{PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_WIDTH, PICTURE_HEIGHT});
    ClearBackground(BLACK);
    DrawTexturePro(texture, Rectangle{0.0f, 0.0f, 16.0f, 8.0f}, Rectangle{4.0f, 4.0f, 16.0f, 8.0f}, Vector2{0.0f, 0.0f},
                   0.0f, WHITE);
    backend::drawColouredRectangle(Rectangle{30.0f, 4.0f, 8.0f, 8.0f}, RED, RED);
    renderer::endFrame();
}

// The uploads the rebuild made with pixels of this size, latest last.
std::vector<Upload> uploadsOf(int width, int height)
{
    std::vector<Upload> found;
    for (const Upload& u : uploads) {
        if (u.hasPixels && u.width == width && u.height == height) found.push_back(u);
    }
    return found;
}

class ContextLoss : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* missing = nullptr;
        ASSERT_TRUE(gl::loadApi(fakeFunction, &missing)) << missing;
        ASSERT_TRUE(renderer::startRenderer(renderer::DIALECT_GLES2, PICTURE_WIDTH, PICTURE_HEIGHT));
        ship = loadPicture(BLUE);
        ASSERT_NE(ship.id, 0u);
        drawFrame(ship);
        renderer::loseGpuState();
        calls = 0;
        uploads.clear();
    }

    void TearDown() override { renderer::stopRenderer(); }

    Texture2D ship{};
};

struct WhileLost {
    const char* what;
    std::function<void(Texture2D)> act;
};

const WhileLost WHILE_LOST[] = {
    {"a whole frame drawn", [](Texture2D t) { drawFrame(t); }},
    {"a texture updated",
     [](Texture2D t) {
         const Image pixels = GenImageColor(16, 8, GREEN);
         UpdateTexture(t, pixels.data);
         UnloadImage(pixels);
     }},
    {"a texture loaded", [](Texture2D) { EXPECT_NE(loadPicture(GREEN).id, 0u); }},
    {"a texture unloaded", [](Texture2D t) { UnloadTexture(t); }},
    {"a frame read back",
     [](Texture2D t) {
         static unsigned char rgba[PICTURE_WIDTH * PICTURE_HEIGHT * 4];
         renderer::captureNextFrame(rgba);
         drawFrame(t);
     }},
    {"the window closed", [](Texture2D) { renderer::stopRenderer(); }},
};

TEST_F(ContextLoss, NoCallReachesGlWhileTheContextIsAway)
{
    for (const WhileLost& c : WHILE_LOST) {
        SCOPED_TRACE(c.what);
        calls = 0;
        c.act(ship);
        EXPECT_EQ(calls, 0);
        if (!renderer::rendererReady()) break;  // closing ends the list
    }
}

TEST_F(ContextLoss, TheRebuiltTextureShowsThePixelsLastUpdatedWhileAway)
{
    Image update = GenImageColor(16, 8, GREEN);
    UpdateTexture(ship, update.data);
    static_cast<Color*>(update.data)[0] = YELLOW;
    UpdateTexture(ship, update.data);
    UnloadImage(update);
    ASSERT_TRUE(renderer::rebuildGpuState());
    const std::vector<Upload> made = uploadsOf(16, 8);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].first.r, YELLOW.r);
    EXPECT_EQ(made[0].first.g, YELLOW.g);
    EXPECT_EQ(made[0].first.b, YELLOW.b);
}

TEST_F(ContextLoss, TexturesLoadedWhileAwayAreMadeAtTheRebuildAndUnloadedOnesAreNot)
{
    const Texture2D candy = loadPicture(GREEN);
    ASSERT_NE(candy.id, 0u);
    UnloadTexture(ship);
    ASSERT_TRUE(renderer::rebuildGpuState());
    const std::vector<Upload> made = uploadsOf(16, 8);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].first.g, GREEN.g);
    EXPECT_EQ(made[0].first.b, GREEN.b);
}

TEST_F(ContextLoss, TheRebuildMakesEverythingAnewAndFramesDrawAgain)
{
    const gl::Uint before = nextName;
    ASSERT_TRUE(renderer::rebuildGpuState());
    EXPECT_GT(nextName, before + 4);  // a program, two shaders, two buffers, the white and the ship textures
    const std::vector<Upload> made = uploadsOf(16, 8);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_GE(made[0].texture, before);     // a new name, not the one that died with the context
    EXPECT_EQ(uploadsOf(1, 1).size(), 1u);  // the white picture rectangles are drawn with
    const long long drawsBefore = gl::drawsIssued();
    drawFrame(ship);
    EXPECT_GT(gl::drawsIssued(), drawsBefore);
}

class KeptContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* missing = nullptr;
        ASSERT_TRUE(gl::loadApi(fakeFunction, &missing)) << missing;
        ASSERT_TRUE(renderer::startRenderer(renderer::DIALECT_GLES2, PICTURE_WIDTH, PICTURE_HEIGHT));
    }

    void TearDown() override
    {
        renderer::stopRenderer();
        renderer::setShortcuts(drawPlan::ALL_SHORTCUTS);
        renderer::setPixelCount(true);
    }
};

// A frame of one sprite, so that the next frame's first draw wants the texture this one left bound.
void drawSprite(Texture2D texture)
{
    renderer::beginFrame(pictureFit::WindowSize{PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_WIDTH, PICTURE_HEIGHT});
    DrawTexturePro(texture, Rectangle{0.0f, 0.0f, 16.0f, 8.0f}, Rectangle{4.0f, 4.0f, 16.0f, 8.0f}, Vector2{0.0f, 0.0f},
                   0.0f, WHITE);
    renderer::endFrame();
}

// The GL name of the latest texture made with pixels of this colour.
gl::Uint latestOfColour(Color colour)
{
    gl::Uint name = 0;
    for (const Upload& u : uploads) {
        if (u.hasPixels && u.first.r == colour.r && u.first.g == colour.g && u.first.b == colour.b) name = u.texture;
    }
    return name;
}

struct BetweenFrames {
    const char* what;
    std::function<Texture2D(Texture2D drawn, Texture2D other)> act;  // the texture the next frame draws
};

// Updating or making another texture binds it, and unloading the drawn one unbinds it while a new
// one may take its slot: the next frame must bind its own again, with the plan and without.
TEST_F(KeptContext, AFrameBindsItsTextureAgainWhateverTheTexturesDidMeanwhile)
{
    const BetweenFrames cases[] = {
        {"another texture updated",
         [](Texture2D drawn, Texture2D other) {
             const Image update = GenImageColor(16, 8, YELLOW);
             UpdateTexture(other, update.data);
             UnloadImage(update);
             return drawn;
         }},
        {"another texture made",
         [](Texture2D drawn, Texture2D) {
             EXPECT_NE(loadPicture(RED).id, 0u);
             return drawn;
         }},
        {"the drawn texture unloaded and made again in its slot",
         [](Texture2D drawn, Texture2D) {
             UnloadTexture(drawn);
             return loadPicture(BLUE);
         }},
    };
    for (const unsigned shortcuts : {unsigned(drawPlan::ALL_SHORTCUTS), 0u}) {
        for (const BetweenFrames& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", shortcuts " << shortcuts);
            renderer::setShortcuts(shortcuts);
            const Texture2D ship = loadPicture(BLUE);
            const Texture2D candy = loadPicture(GREEN);
            drawSprite(ship);
            const Texture2D next = c.act(ship, candy);
            drawnTextures.clear();
            drawSprite(next);
            ASSERT_EQ(drawnTextures.size(), 1u);
            EXPECT_EQ(drawnTextures[0], latestOfColour(BLUE));
            renderer::stopRenderer();
            ASSERT_TRUE(renderer::startRenderer(renderer::DIALECT_GLES2, PICTURE_WIDTH, PICTURE_HEIGHT));
        }
    }
}

TEST_F(KeptContext, FramesWithoutShortcutsCountTheirPixelsOnlyWhenAsked)
{
    const Texture2D ship = loadPicture(BLUE);
    renderer::setShortcuts(0);
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted);
        renderer::setPixelCount(counted);
        drawFrame(ship);
        renderer::finishFrameStats(0.0);
        const FrameStats stats = frameStats::lastFrame();
        EXPECT_EQ(stats.pixelsFilled, counted ? PICTURE_WIDTH * PICTURE_HEIGHT + 16 * 8 + 8 * 8 : 0);
        EXPECT_EQ(stats.glDraws, 2);
    }
}

// The game's ships are composed and updated every frame: the renderer keeps their pixels only in GL
// then, and reads them back from GL in the first frame that leaves them alone, so that a lost
// context still brings back the latest picture. A texture updated once is kept at once.
TEST_F(KeptContext, TheLatestPixelsOfAnUpdatedTextureAreKeptForTheRebuild)
{
    struct Case {
        const char* what;
        std::vector<Color> updates;  // one a frame
        size_t reads;                // read back from GL, in two frames without an update
    };
    const Case cases[] = {
        {"updated in one frame", {GREEN}, 0},
        {"updated frame after frame", {GREEN, YELLOW, RED}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Texture2D ship = loadPicture(BLUE);
        readTextures.clear();
        for (const Color colour : c.updates) {
            const Image update = GenImageColor(16, 8, colour);
            UpdateTexture(ship, update.data);
            UnloadImage(update);
            drawSprite(ship);
        }
        EXPECT_TRUE(readTextures.empty()) << "read back while still being updated";
        drawSprite(ship);
        drawSprite(ship);
        ASSERT_EQ(readTextures.size(), c.reads);
        if (c.reads > 0) {
            EXPECT_EQ(readTextures[0], latestOfColour(BLUE));
        }
        renderer::loseGpuState();
        uploads.clear();
        ASSERT_TRUE(renderer::rebuildGpuState());
        const std::vector<Upload> made = uploadsOf(16, 8);
        ASSERT_EQ(made.size(), 1u);
        const Color latest = c.updates.back();
        EXPECT_EQ(made[0].first.r, latest.r);
        EXPECT_EQ(made[0].first.g, latest.g);
        EXPECT_EQ(made[0].first.b, latest.b);
        renderer::stopRenderer();
        ASSERT_TRUE(renderer::startRenderer(renderer::DIALECT_GLES2, PICTURE_WIDTH, PICTURE_HEIGHT));
    }
}

}  // namespace
