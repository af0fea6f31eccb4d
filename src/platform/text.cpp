// Measuring and drawing text in an image font. Text is UTF-8; a character the font lacks is shown
// with its '?' glyph, or its first glyph when it has no '?'.
#include "platform/backend.h"

namespace {

// Decodes one character at text and says how many bytes it used; a malformed byte reads as '?'.
int nextCodepoint(const char* text, int* length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = bytes[0];
    *length = 1;
    if (lead < 0x80) return lead;
    int extra = 0;
    int codepoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codepoint = lead & 0x07;
    } else {
        return '?';
    }
    for (int i = 1; i <= extra; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return '?';  // also stops at the terminating zero
        codepoint = (codepoint << 6) | (bytes[i] & 0x3F);
    }
    *length = 1 + extra;
    return codepoint;
}

int glyphIndex(const Font& font, int codepoint)
{
    int question = 0;
    for (int i = 0; i < font.charsCount; ++i) {
        if (font.chars[i].value == codepoint) return i;
        if (font.chars[i].value == '?') question = i;
    }
    return question;
}

float glyphWidth(const Font& font, int index)
{
    const CharInfo& glyph = font.chars[index];
    return glyph.advanceX != 0 ? float(glyph.advanceX) : font.recs[index].width + float(glyph.offsetX);
}

bool usableFont(const Font& font)
{
    return font.baseSize > 0 && font.charsCount > 0 && font.recs != nullptr && font.chars != nullptr;
}

}  // namespace

// Width: the widest line plus one spacing between the characters of the longest line (counted on
// its own, whichever line is widest). Height: a line and a half of base size per line break.
Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing)
{
    if (text == nullptr || text[0] == '\0' || !usableFont(font)) return Vector2{0.0f, 0.0f};
    const float scale = fontSize / float(font.baseSize);
    float lineWidth = 0.0f;
    float widest = 0.0f;
    float height = float(font.baseSize);
    int lineCount = 0;
    int longest = 0;
    for (int at = 0; text[at] != '\0';) {
        int length = 0;
        const int codepoint = nextCodepoint(text + at, &length);
        at += length;
        if (codepoint == '\n') {
            if (lineWidth > widest) widest = lineWidth;
            lineWidth = 0.0f;
            lineCount = 0;
            height += float(font.baseSize) * 1.5f;
            continue;
        }
        lineWidth += glyphWidth(font, glyphIndex(font, codepoint));
        ++lineCount;
        if (lineCount > longest) longest = lineCount;
    }
    if (lineWidth > widest) widest = lineWidth;
    return Vector2{widest * scale + float(longest - 1) * spacing, height * scale};
}

namespace backend {

// Spaces and tabs advance the pen without drawing; a line break moves down by a whole number of
// pixels, base size plus half of it (halved in integers), scaled.
void drawTextGlyphs(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint)
{
    if (text == nullptr || !usableFont(font) || font.texture.id == 0) return;
    const float scale = fontSize / float(font.baseSize);
    float penX = 0.0f;
    int penY = 0;
    for (int at = 0; text[at] != '\0';) {
        int length = 0;
        const int codepoint = nextCodepoint(text + at, &length);
        at += length;
        if (codepoint == '\n') {
            penY += int(float(font.baseSize + font.baseSize / 2) * scale);
            penX = 0.0f;
            continue;
        }
        const int index = glyphIndex(font, codepoint);
        const CharInfo& glyph = font.chars[index];
        const Rectangle rec = font.recs[index];
        if (codepoint != ' ' && codepoint != '\t') {
            // Image fonts carry no glyph padding, so the glyph rectangle is the source as it is.
            const Rectangle dest{position.x + penX + float(glyph.offsetX) * scale,
                                 position.y + float(penY) + float(glyph.offsetY) * scale, rec.width * scale,
                                 rec.height * scale};
            DrawTexturePro(font.texture, rec, dest, Vector2{0.0f, 0.0f}, 0.0f, tint);
        }
        penX += glyph.advanceX != 0 ? float(glyph.advanceX) * scale + spacing : rec.width * scale + spacing;
    }
}

}  // namespace backend
