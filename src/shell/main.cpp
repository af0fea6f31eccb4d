#include "platform/platform.h"

// Test pattern until the game arrives.
int main()
{
    InitWindow(1200, 600, "QX-415 - Driftfang");
    SetTargetFPS(60);
    HideCursor();
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(BLACK);
        for (int i = 0; i < 12; ++i) {
            const Color c{static_cast<unsigned char>(20 * i), 113, static_cast<unsigned char>(255 - 20 * i), 255};
            DrawRectangleRec(Rectangle{100.0f * i, 0, 100, 600}, c);
        }
        EndDrawing();
    }
    CloseWindow();
    return 0;
}
