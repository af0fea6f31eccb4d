// The two image fonts: glyph sheets in the layout LoadFont parses (a MAGENTA key colour around
// and between equal-height cells, characters 32 to 126 in reading order).
#pragma once

#include "art.h"

constexpr int BUBBLE_BASE_SIZE = 16;
constexpr int SQUARE_BASE_SIZE = 7;

Image makeBubbleFont();
Image makeSquareFont();

enum FontKind { FONT_BUBBLE, FONT_SQUARE };

// Draws text as DrawTextEx would with spacing 1 at a whole-number scale, glyph colours multiplied
// by tint; returns the pen position after the text. For the contact sheet and the logo preview.
int drawFontText(Image& picture, FontKind font, int x, int y, const char* text, Color tint, int scale);

// The bubble font's letter shape (no outline) for the logo: nullptr rows if the letter has none.
CharMap bubbleLetterBody(char c);
