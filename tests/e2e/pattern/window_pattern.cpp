// A fixed picture drawn through the real window backend, for the end-to-end window test to
// screenshot and read back: texture mirroring and wrap-around, rotation about an origin, the 2-D
// camera, gradients, blending, culling, texture updates, image-font text, a row of colour bars and
// one square per game key that turns green while the key is held. Escape (or closing the window)
// ends it with status 0, and it then prints how many frames it showed in how many seconds.
#include <chrono>
#include <cstdio>

#include "core/window.h"
#include "platform/platform.h"

namespace {

constexpr Color BACKGROUND{40, 40, 40, 255};
constexpr Color RED{255, 0, 0, 255};
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLUE{0, 0, 255, 255};
constexpr Color YELLOW{255, 255, 0, 255};

constexpr int KEYS[] = {KEY_Z, KEY_X, KEY_G, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_ENTER};

struct Pictures {
    Texture2D rgbw;      // 4 x 1: red, green, blue, white
    Texture2D redGreen;  // 2 x 1: red, green
    Texture2D tall;      // 1 x 2: red over green
    Texture2D checker;   // 2 x 2: red, green over blue, white
    Texture2D white;     // 1 x 1
    Texture2D updated;   // 2 x 1, loaded red, then overwritten with blue, yellow
    Font font;           // ' ' is a 3 x 3 box, '!' a 2 x 3 box
};

Texture2D textureOf(const Color* pixels, int width, int height)
{
    Image image = GenImageColor(width, height, BLANK);
    for (int i = 0; i < width * height; ++i) ImageDrawPixel(&image, i % width, i / width, pixels[i]);
    const Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

// Two white glyphs on a key-coloured sheet with one-pixel margins.
Font tinyFont()
{
    Image sheet = GenImageColor(8, 5, MAGENTA);
    ImageDrawRectangle(&sheet, 1, 1, 3, 3, WHITE);
    ImageDrawRectangle(&sheet, 5, 1, 2, 3, WHITE);
    const Font font = LoadFontFromImage(sheet, MAGENTA, 32);
    UnloadImage(sheet);
    return font;
}

Pictures loadPictures()
{
    Pictures p{};
    const Color rgbw[] = {RED, GREEN, BLUE, WHITE};
    const Color redGreen[] = {RED, GREEN};
    const Color redRed[] = {RED, RED};
    const Color blueYellow[] = {BLUE, YELLOW};
    p.rgbw = textureOf(rgbw, 4, 1);
    p.redGreen = textureOf(redGreen, 2, 1);
    const Color checker[] = {RED, GREEN, BLUE, WHITE};
    p.tall = textureOf(redGreen, 1, 2);
    p.checker = textureOf(checker, 2, 2);
    p.white = textureOf(&WHITE, 1, 1);
    p.updated = textureOf(redRed, 2, 1);
    UpdateTexture(p.updated, blueYellow);
    p.font = tinyFont();
    return p;
}

// Each source window of the 4 x 1 texture drawn 20 pixels per texel along y 20..40.
void drawSourceWindows(const Pictures& p)
{
    struct Case {
        Rectangle source;
        float x;
    };
    constexpr Case CASES[] = {
        {{0, 0, 4, 1}, 20},   {{0, 0, -4, 1}, 120}, {{2, 0, 4, 1}, 220},
        {{-1, 0, 4, 1}, 320}, {{1, 0, 8, 1}, 420},  {{2, 0, -4, 1}, 600},
    };
    for (const Case& c : CASES) {
        const float width = (c.source.width < 0 ? -c.source.width : c.source.width) * 20.0f;
        DrawTexturePro(p.rgbw, c.source, Rectangle{c.x, 20, width, 20}, Vector2{0, 0}, 0.0f, WHITE);
    }
}

void drawPlacements(const Pictures& p)
{
    const Rectangle whole{0, 0, 2, 1};
    DrawTexturePro(p.redGreen, whole, Rectangle{100, 100, 40, 20}, Vector2{0, 0}, 90.0f, WHITE);
    DrawTexturePro(p.redGreen, whole, Rectangle{200, 120, 40, 20}, Vector2{20, 10}, 180.0f, WHITE);
    DrawTexturePro(p.tall, Rectangle{0, 0, 1, -2}, Rectangle{260, 100, 20, 40}, Vector2{0, 0}, 0.0f, WHITE);
    DrawTexturePro(p.redGreen, whole, Rectangle{320, 100, -40, -20}, Vector2{0, 0}, 0.0f, WHITE);
    DrawTexturePro(Texture2D{}, whole, Rectangle{400, 100, 40, 20}, Vector2{0, 0}, 0.0f, WHITE);
    DrawTextureEx(p.updated, Vector2{460, 100}, 0.0f, 20.0f, WHITE);
    DrawTextureEx(p.white, Vector2{520, 100}, 0.0f, 20.0f, Color{255, 128, 0, 255});
    DrawTexturePro(p.checker, Rectangle{0, 0, 2, 2}, Rectangle{900, 100, 80, 80}, Vector2{40, 40}, 30.0f, WHITE);
}

void drawThroughCamera(const Pictures& p)
{
    BeginMode2D(Camera2D{Vector2{700, 150}, Vector2{10, 10}, 90.0f, 2.0f});
    DrawRectangleRec(Rectangle{10, 10, 20, 10}, RED);
    DrawTextureEx(p.redGreen, Vector2{10, 30}, 0.0f, 10.0f, WHITE);
    EndMode2D();
    DrawRectangleRec(Rectangle{760, 150, 20, 20}, WHITE);
}

void drawShapesAndText(const Pictures& p)
{
    DrawRectangleGradientV(20, 200, 100, 100, RED, BLUE);
    DrawRectangleRec(Rectangle{150, 200, 50, 50}, WHITE);
    DrawRectangleRec(Rectangle{150, 200, 50, 50}, Fade(BLACK, 0.5f));
    DrawRectangleRec(Rectangle{220, 200, -40, 40}, WHITE);
    DrawRectangleRec(Rectangle{300, 250, -40, -40}, WHITE);
    DrawTextEx(p.font, "!", Vector2{400, 200}, 30.0f, 1.0f, WHITE);
    DrawTextEx(p.font, " !", Vector2{500, 200}, 30.0f, 1.0f, YELLOW);
}

void drawKeySquares()
{
    for (int i = 0; i < int(sizeof KEYS / sizeof KEYS[0]); ++i) {
        DrawRectangleRec(Rectangle{20.0f + 40.0f * float(i), 340, 20, 20}, IsKeyDown(KEYS[i]) ? GREEN : RED);
    }
}

void drawColourBars()
{
    for (int i = 0; i < 12; ++i) {
        const Color c{static_cast<unsigned char>(20 * i), 113, static_cast<unsigned char>(255 - 20 * i), 255};
        DrawRectangleRec(Rectangle{100.0f * float(i), 400, 100, 200}, c);
    }
}

}  // namespace

int main()
{
    // As the game's window: the scaling test resizes it.
    SetConfigFlags(FLAG_WINDOW_RESIZABLE | FLAG_WINDOW_HIGHDPI);
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    SetTargetFPS(60);
    HideCursor();
    const Pictures pictures = loadPictures();

    using Clock = std::chrono::steady_clock;
    int frames = 0;
    Clock::time_point first{};
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(BACKGROUND);
        drawSourceWindows(pictures);
        drawPlacements(pictures);
        drawThroughCamera(pictures);
        drawShapesAndText(pictures);
        drawKeySquares();
        drawColourBars();
        EndDrawing();
        if (frames == 0) first = Clock::now();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
    std::printf("frames %d seconds %.3f\n", frames - 1, seconds);

    UnloadFont(pictures.font);
    UnloadTexture(pictures.rgbw);
    UnloadTexture(pictures.redGreen);
    UnloadTexture(pictures.tall);
    UnloadTexture(pictures.checker);
    UnloadTexture(pictures.white);
    UnloadTexture(pictures.updated);
    CloseWindow();
    return 0;
}
