// The small raylib-style layer the game is written against: raylib's names, argument orders,
// types and constants for the subset of calls the game and its asset generator use.
// Three backends implement it: src/platform/sdl (a real window, SDL2 + OpenAL Soft),
// src/platform/web (a browser page: WebGL + emscripten's OpenAL), both drawing through the one GL
// renderer in src/platform/gl, and src/platform/headless (no window; records draw calls and
// sounds for tests).
#pragma once

// ---- value types, field order as raylib 3.5 defines them -------------------------------------

struct Color {
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;
};

struct Vector2 {
    float x;
    float y;
};

struct Rectangle {
    float x;
    float y;
    float width;
    float height;
};

// CPU-side picture. LoadImage always yields PIXELFORMAT_UNCOMPRESSED_R8G8B8A8 (see image.cpp).
struct Image {
    void* data;
    int width;
    int height;
    int mipmaps;
    int format;
};

// GPU-side picture. id 0: not loaded; drawing, updating or unloading it does nothing.
struct Texture2D {
    unsigned int id;
    int width;
    int height;
    int mipmaps;
    int format;
};
using Texture = Texture2D;

struct CharInfo {
    int value;
    int offsetX;
    int offsetY;
    int advanceX;
    Image image;
};

struct Font {
    int baseSize;
    int charsCount;
    int charsPadding;
    Texture2D texture;
    Rectangle* recs;
    CharInfo* chars;
};

struct Camera2D {
    Vector2 offset;
    Vector2 target;
    float rotation;
    float zoom;
};

// Our own layout: the game treats a Sound as an opaque value. id 0: not loaded (every call a no-op).
struct Sound {
    unsigned int id;
    unsigned int sampleRate;
    unsigned int channels;
    unsigned int sampleCount;  // frames x channels, as raylib 3.5 counts them
};

// ---- constants ---------------------------------------------------------------------------------

constexpr Color WHITE{255, 255, 255, 255};
constexpr Color BLACK{0, 0, 0, 255};
constexpr Color BLANK{0, 0, 0, 0};
constexpr Color MAGENTA{255, 0, 255, 255};
constexpr Color RAYWHITE{245, 245, 245, 255};

enum PixelFormat {
    PIXELFORMAT_UNCOMPRESSED_GRAYSCALE = 1,
    PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA = 2,
    PIXELFORMAT_UNCOMPRESSED_R5G6B5 = 3,
    PIXELFORMAT_UNCOMPRESSED_R8G8B8 = 4,
    PIXELFORMAT_UNCOMPRESSED_R5G5B5A1 = 5,
    PIXELFORMAT_UNCOMPRESSED_R4G4B4A4 = 6,
    PIXELFORMAT_UNCOMPRESSED_R8G8B8A8 = 7,
};

// GLFW key codes, which raylib uses unchanged.
enum KeyboardKey {
    KEY_NULL = 0,
    KEY_SPACE = 32,
    KEY_A = 65,
    KEY_G = 71,
    KEY_M = 77,
    KEY_P = 80,
    KEY_X = 88,
    KEY_Z = 90,
    KEY_ESCAPE = 256,
    KEY_ENTER = 257,
    KEY_RIGHT = 262,
    KEY_LEFT = 263,
    KEY_DOWN = 264,
    KEY_UP = 265,
    KEY_F11 = 300,
    KEY_LEFT_ALT = 342,
    KEY_RIGHT_ALT = 346,
};
constexpr int MAX_KEYBOARD_KEYS = 512;

// ---- window and frame --------------------------------------------------------------------------

// raylib's values; only these are honoured. Set before InitWindow.
enum ConfigFlags {
    FLAG_FULLSCREEN_MODE = 0x00000002,
    FLAG_WINDOW_RESIZABLE = 0x00000004,
    FLAG_WINDOW_HIGHDPI = 0x00002000,
};
void SetConfigFlags(unsigned int flags);

void InitWindow(int width, int height, const char* title);  // no display: one line on stderr, exit(1)
void CloseWindow();
bool IsWindowReady();
bool WindowShouldClose();  // close button or the exit key (Escape) since the last poll
void SetExitKey(int key);
void SetTargetFPS(int fps);
void HideCursor();
// The window's size on the screen. The game's picture stays the size InitWindow gave and is scaled
// to the window; called before InitWindow, it sets the size the window opens at.
void SetWindowSize(int width, int height);
void ToggleFullscreen();  // desktop fullscreen and back
bool IsWindowFullscreen();
// RGBA8 images only (another format: one warning, no change); an image without pixels changes nothing.
void SetWindowIcon(Image image);
void BeginDrawing();
void EndDrawing();  // present, wait for the target frame time, then poll input
void ClearBackground(Color color);
void BeginMode2D(Camera2D camera);
void EndMode2D();

// ---- keyboard ----------------------------------------------------------------------------------

bool IsKeyDown(int key);  // held on the keyboard, or by a game controller's button standing for it

// ---- textures and drawing ----------------------------------------------------------------------

Texture2D LoadTexture(const char* fileName);
Texture2D LoadTextureFromImage(Image image);
void UnloadTexture(Texture2D texture);
void UpdateTexture(Texture2D texture, const void* pixels);  // width x height RGBA8 pixels

void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, Color tint);
void DrawTextureEx(Texture2D texture, Vector2 position, float rotation, float scale, Color tint);
void DrawRectangleRec(Rectangle rec, Color color);
void DrawRectangleGradientV(int posX, int posY, int width, int height, Color top, Color bottom);

Color Fade(Color color, float alpha);

// ---- CPU images --------------------------------------------------------------------------------

Image LoadImage(const char* fileName);
void UnloadImage(Image image);
Image GenImageColor(int width, int height, Color color);
void ImageFormat(Image* image, int newFormat);
void ImageDraw(Image* dst, Image src, Rectangle srcRec, Rectangle dstRec, Color tint);
void ImageDrawPixel(Image* dst, int posX, int posY, Color color);
void ImageDrawRectangle(Image* dst, int posX, int posY, int width, int height, Color color);
Color* LoadImageColors(Image image);
void UnloadImageColors(Color* colors);
bool ExportImage(Image image, const char* fileName);  // PNG
Color ColorAlphaBlend(Color dst, Color src, Color tint);

// ---- image fonts -------------------------------------------------------------------------------

Font LoadFont(const char* fileName);  // glyphs from character 32 up, separated by MAGENTA
Font LoadFontFromImage(Image image, Color key, int firstChar);
void UnloadFont(Font font);
Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing);
void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint);

// ---- messages ----------------------------------------------------------------------------------

enum TraceLogLevel { LOG_ALL, LOG_TRACE, LOG_DEBUG, LOG_INFO, LOG_WARNING, LOG_ERROR, LOG_FATAL, LOG_NONE };
// LOG_WARNING and above: one line on standard error, as the layer's own warnings; below: nothing.
void TraceLog(int logLevel, const char* text, ...) __attribute__((format(printf, 2, 3)));

// ---- kept text: what the game keeps for the player between runs ---------------------------------

// A small text the game keeps (its best scores): on the desktop the file NAME in
// $XDG_DATA_HOME/driftfang (~/.local/share/driftfang when that is unset; on Windows
// %APPDATA%\driftfang), in the page the localStorage entry "driftfang/NAME". Reading refuses what an asset read refuses (a folder, a FIFO,
// a device, a link to one, a file past the cap); replacing is all or nothing, so a crash or a full
// disk leaves the old text as it was.
constexpr int KEPT_TEXT_CAP = 4096;  // bytes; anything larger is refused unread
constexpr int KEPT_PATH_CAP = 1024;

struct KeptPlace {
    char folder[KEPT_PATH_CAP];  // desktop: the folder that holds the file; web: empty
    char path[KEPT_PATH_CAP];    // desktop: the file; web: the localStorage key
};

enum KeptRead {
    KEPT_TEXT_READ,         // the whole text is in the buffer
    KEPT_TEXT_MISSING,      // nothing is kept yet
    KEPT_TEXT_REFUSED,      // something is there that cannot be read; *reason says why
    KEPT_TEXT_UNAVAILABLE,  // the place itself cannot be used (no storage, a folder not searchable)
};

// False, with the reason in place->path, when the player has no place for it (no home folder).
bool LocateKeptText(const char* name, KeptPlace* place);
void PlaceKeptTextIn(const char* folder, const char* name, KeptPlace* place);  // a folder of the caller's
KeptRead ReadKeptText(const KeptPlace* place, char* text, int capacity, int* size, const char** reason);
// Moves whatever is at the place (a damaged file, a folder, ...) to the first free name of
// path + suffix, path + suffix + "-2", ...; never over anything. nullptr, or the reason it stayed.
const char* SetKeptTextAside(const KeptPlace* place, const char* suffix, char* asideName, int asideCapacity);
// Writes a new copy beside the old, syncs it, renames it over the old and syncs the folder (the
// folder is made when missing). nullptr, or the reason, with the old text untouched.
const char* ReplaceKeptText(const KeptPlace* place, const char* text, int size);
// Holds other running games off the place from a read to the replace after it. Best effort: where
// no lock can be had within a second the game goes on without.
void LockKeptText(const KeptPlace* place);
void UnlockKeptText();

// ---- random numbers ----------------------------------------------------------------------------

int GetRandomValue(int min, int max);  // both bounds inclusive; swapped when min > max
void SetRandomSeed(unsigned int seed);

// ---- sound -------------------------------------------------------------------------------------

void InitAudioDevice();  // no device: one warning on stderr, every sound call a silent no-op
void CloseAudioDevice();
bool IsAudioDeviceReady();
void SetMasterVolume(float volume);     // 0 silences every sound; what plays and when does not change
Sound LoadSound(const char* fileName);  // WAV
void UnloadSound(Sound sound);
void SetSoundVolume(Sound sound, float volume);  // negative volumes play silent
void SetSoundPitch(Sound sound, float pitch);    // pitch <= 0 keeps the previous pitch
void PlaySound(Sound sound);                     // restarts a sound that is already playing
