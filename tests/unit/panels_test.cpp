/*
 * Checks the title art, the scrolling panel background, centred text, and the instructions and
 * game-over panels by the draw calls they make. Each test sets the globals that the drawing code
 * reads, such as clocks, fade, scroll, score and hit counts, draws once through drawnBy and
 * compares the calls with literal values. The calls are compared by index, so the drawing order is
 * part of what is tested. The panels share a background of 49 tiles, which comes before their
 * texts, and both end with the same pulsing prompt.
 */
#include <cstring>

#include "core/best_scores.h"
#include "core/clocks.h"
#include "layer_types.h"
#include "render/panels.h"
#include "render/scroll.h"
#include "screen_text_fixture.h"
#include "shell/flow.h"
#include "sim/candy.h"
#include "sim/cannon.h"
#include "sim/damage.h"

namespace {

// Fixes the values that would otherwise change the picture from frame to frame. A pulse clock of
// 90 degrees puts the prompt at full opacity, and a drift of 0 with zero angles makes the first
// turn of the sparkles predictable.
class PanelsTest : public ScreenTextFixture {
protected:
    void SetUp() override
    {
        ScreenTextFixture::SetUp();
        for (float& spin : sparkleSpin) spin = 0.0f;
        clockDrift = 0.0f;
        clockPulse = 90.0f;
        titleFade = 1.0f;
    }

    // The banner is drawn first and makes 4 calls, so the art starts at index 4: sparkle i is at 4
    // + 2i, its face at 5 + 2i and the subtitle at 12.
    std::vector<DrawCall> titleCalls()
    {
        return drawnBy([] {
            drawTitleBanner();
            drawTitleArt();
        });
    }
};

// With the test font every glyph is 2 wide at base size 5, so a text of n characters at k x base
// measures 2kn + n - 1.
constexpr float BASE = float(BUBBLE_BASE);

// ---- title ---------------------------------------------------------------------------------------

TEST_F(PanelsTest, BannerBarsAndTextsLieAlongTheEdges)
{
    const std::vector<DrawCall> calls = drawnBy([] { drawTitleBanner(); });
    ASSERT_EQ(calls.size(), 4u);
    const Rectangle bars[2] = {{0, 0, 1280, 40}, {0, 560, 1280, 40}};
    // Alpha at the upper edge of each bar; topAlpha[1 - b] is the lower edge. The top bar runs
    // from 255 down to 25 and the bottom bar from 25 to 255, so both are strongest at the outer
    // edge of the window.
    const unsigned char topAlpha[2] = {255, 25};
    for (int b = 0; b < 2; ++b) {
        // Each bar is followed by its text, so bars are calls 0 and 2, texts 1 and 3.
        const DrawCall& bar = calls[2 * b];
        ASSERT_EQ(bar.kind, DRAW_GRADIENT_V);
        EXPECT_EQ(bar.dest, (Rectangle{bars[b].x, bars[b].y, bars[b].width, bars[b].height}));
        EXPECT_EQ(bar.tint, (Color{255, 161, 0, topAlpha[b]}));
        EXPECT_EQ(bar.tint2, (Color{255, 161, 0, topAlpha[1 - b]}));
    }
    EXPECT_STREQ(calls[1].text, "ZEK HEXAD 2021 HALLOWEEN CHALLENGE");
    EXPECT_FLOAT_EQ(calls[1].dest.x, 300.0f);
    EXPECT_FLOAT_EQ(calls[1].dest.y, 8.0f);
    EXPECT_STREQ(calls[3].text, "PRESS [Z] TO START");
    EXPECT_FLOAT_EQ(calls[3].dest.x, 440.0f);
    EXPECT_FLOAT_EQ(calls[3].dest.y, 576.0f);
    for (int t : {1, 3}) {
        EXPECT_EQ(calls[t].textureId, bubbleFont.texture.id);
        EXPECT_FLOAT_EQ(calls[t].fontSize, BASE);
        EXPECT_FLOAT_EQ(calls[t].spacing, 1.0f);
        EXPECT_EQ(calls[t].tint, WHITE);
    }
}

TEST_F(PanelsTest, SparklesFacesAndSubtitleSitWhereTheArtNeedsThem)
{
    const std::vector<DrawCall> calls = titleCalls();
    ASSERT_EQ(calls.size(), 4u + 8u + 1u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The shared centre of sparkle and face. The sparkle turns about its middle, so its dest
        // holds the pivot (x, 244) with origin 256; the face has no origin and is placed by its
        // corner, 64 left of x and 64 above 244, which is 180.
        const float x = 224.0f + 250.0f * i;
        const DrawCall& sparkle = calls[4 + 2 * i];
        const DrawCall& face = calls[5 + 2 * i];
        EXPECT_EQ(sparkle.textureId, sparkleTexture.id);
        EXPECT_FLOAT_EQ(sparkle.source.x, 0.0f);
        EXPECT_FLOAT_EQ(sparkle.source.width, 256.0f);
        EXPECT_FLOAT_EQ(sparkle.source.height, 256.0f);
        EXPECT_EQ(sparkle.dest, (Rectangle{x, 244.0f, 512.0f, 512.0f}));
        EXPECT_EQ(sparkle.origin, (Vector2{256.0f, 256.0f}));
        EXPECT_FLOAT_EQ(sparkle.rotation, sparkleSpin[i]);  // turned this frame, then drawn
        EXPECT_EQ(face.textureId, emojiTexture.id);
        // The faces lie side by side in one texture, 64 pixels each, so face 2 is cut from x =
        // 128.
        EXPECT_EQ(face.source, (Rectangle{64.0f * i, 0.0f, 64.0f, 64.0f}));
        EXPECT_EQ(face.dest, (Rectangle{x - 64.0f, 180.0f, 128.0f, 128.0f}));
        EXPECT_FLOAT_EQ(face.origin.x, 0.0f);
        EXPECT_FLOAT_EQ(face.rotation, 0.0f);
    }
    const DrawCall& subtitle = calls[12];
    EXPECT_EQ(subtitle.textureId, subtitleTexture.id);
    EXPECT_EQ(subtitle.dest, (Rectangle{130.0f, 340.0f, float(subtitleTexture.width), float(subtitleTexture.height)}));
    EXPECT_FLOAT_EQ(subtitle.rotation, 0.0f);
}

struct FadeCase {
    float titleFade;
    unsigned char sparkleAlpha;
    unsigned char faceAlpha;
};

TEST_F(PanelsTest, TheArtFadesWhileTheBannerStays)
{
    // The faces take titleFade whole, sparkles and subtitle 0.65 of it, and the product with 255
    // is cut down: at 0.5 that is 127.5 to 127 and 82.875 to 82. Below zero the alpha must stay 0,
    // since a negative value wrapped into a byte would flash the art back on.
    const FadeCase cases[] = {
        {1.0f, 165, 255}, {0.5f, 82, 127}, {0.025f, 4, 6},
        {0.0f, 0, 0},     {-0.025f, 0, 0},  // the fade's last frame runs past zero
    };
    for (const FadeCase& fc : cases) {
        SCOPED_TRACE(fc.titleFade);
        titleFade = fc.titleFade;
        const std::vector<DrawCall> calls = titleCalls();
        ASSERT_EQ(calls.size(), 13u);
        // Banner alphas do not depend on titleFade, so they are the same literals in each case.
        EXPECT_EQ(calls[0].tint.a, 255);
        EXPECT_EQ(calls[0].tint2.a, 25);
        EXPECT_EQ(calls[2].tint.a, 25);
        EXPECT_EQ(calls[2].tint2.a, 255);
        EXPECT_EQ(calls[1].tint, WHITE);
        EXPECT_EQ(calls[3].tint, WHITE);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(calls[4 + 2 * i].tint, (Color{255, 161, 0, fc.sparkleAlpha}));
            EXPECT_EQ(calls[5 + 2 * i].tint, (Color{255, 255, 255, fc.faceAlpha}));
        }
        EXPECT_EQ(calls[12].tint, (Color{255, 255, 255, fc.sparkleAlpha}));
    }
}

struct SpinCase {
    float clockDrift;
    float before[4];
    float after[4];
};

// The phases are added to the clock as they stand, in radians: sin(90), not sin(90 degrees).
TEST_F(PanelsTest, SparklesWobbleAtTheirOwnPhaseAndWrapAt360)
{
    // The expected turn per frame is 2 + (pi / 3) x sin(clockDrift + phase), with phases 0, 90,
    // 180 and 270. For sparkle 1 at drift 0, sin(90) is 0.893997, which gives 2.936191. In the
    // last row 358 + 2 reaches 360 and becomes 0, and 359.5 + 2.936191 becomes 2.436191, so the
    // excess is kept and not dropped.
    const SpinCase cases[] = {
        {0.0f, {0, 0, 0, 0}, {2.0f, 2.936191f, 1.161035f, 1.815645f}},
        {1.5f, {10, 100, 200, 300}, {13.044574f, 101.598177f, 201.315518f, 303.015219f}},
        {0.0f, {358.0f, 359.5f, 357.0f, 100.0f}, {0.0f, 2.436191f, 358.161035f, 101.815645f}},
    };
    for (const SpinCase& sc : cases) {
        SCOPED_TRACE(sc.clockDrift);
        clockDrift = sc.clockDrift;
        for (int i = 0; i < 4; ++i) sparkleSpin[i] = sc.before[i];
        const std::vector<DrawCall> calls = titleCalls();
        ASSERT_EQ(calls.size(), 13u);
        for (int i = 0; i < 4; ++i) {
            // Floats near 300 are about 3e-5 apart, so a tighter bound could fail on rounding
            // alone.
            EXPECT_NEAR(sparkleSpin[i], sc.after[i], 2e-4f) << i;
            EXPECT_FLOAT_EQ(calls[4 + 2 * i].rotation, sparkleSpin[i]);
        }
    }
}

TEST_F(PanelsTest, SparkleAnglesOutliveANewGame)
{
    clockDrift = 0.0f;
    titleCalls();
    titleCalls();
    const float kept[4] = {sparkleSpin[0], sparkleSpin[1], sparkleSpin[2], sparkleSpin[3]};
    // Sparkle 0 turns by exactly 2 a frame at drift 0, so two draws bring it to 4. This shows that
    // the angles are not still zero, in which case the comparison after resetGame would prove
    // nothing.
    EXPECT_NEAR(kept[0], 4.0f, 1e-5f);
    resetGame();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(sparkleSpin[i], kept[i]);
}

// ---- panel background ----------------------------------------------------------------------------

struct ScrollCase {
    int scrollX;
    int scrollY;
};

TEST_F(PanelsTest, BackgroundTilesTheWindowFromTheScrolledWindowOfThePattern)
{
    // The largest offsets, 63 and 31, are one short of the 64 by 32 pattern. The source window
    // keeps its full size there and runs on to column 127 and row 63, instead of being cut at the
    // pattern's end.
    const ScrollCase cases[] = {{0, 0}, {63, 31}, {10, 5}};
    for (const ScrollCase& sc : cases) {
        SCOPED_TRACE(sc.scrollX);
        panelScrollX = sc.scrollX;
        panelScrollY = sc.scrollY;
        const std::vector<DrawCall> calls = drawnBy([] { drawPanelBackground(); });
        // six whole tiles and a quarter across, six whole rows and a quarter down
        ASSERT_EQ(calls.size(), 49u);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 7; ++col) {
                SCOPED_TRACE(row * 7 + col);
                const DrawCall& tile = calls[row * 7 + col];
                // The pattern is drawn three times its size, 192 by 96 a tile. Six columns cover
                // 1152 of 1200 and leave 48, six rows cover 576 of 600 and leave 24. The source is
                // cut in the same ratio, to 16 and 8, or the edge tiles would be squeezed.
                const bool cutRight = col == 6;
                const bool cutBottom = row == 6;
                EXPECT_EQ(tile.textureId, panelTexture.id);
                EXPECT_EQ(tile.dest,
                          (Rectangle{192.0f * col, 96.0f * row, cutRight ? 48.0f : 192.0f, cutBottom ? 24.0f : 96.0f}));
                // Scrolling moves the source only; the dest grid above is the same for all
                // offsets.
                EXPECT_EQ(tile.source, (Rectangle{float(sc.scrollX), float(sc.scrollY), cutRight ? 16.0f : 64.0f,
                                                  cutBottom ? 8.0f : 32.0f}));
                EXPECT_FLOAT_EQ(tile.rotation, 0.0f);
                // 0.9 x 255 is 229.5, cut to 229.
                EXPECT_EQ(tile.tint, (Color{255, 255, 255, 229}));
            }
        }
    }
}

// ---- centred text --------------------------------------------------------------------------------

struct CentreCase {
    const char* text;
    float size;
    float x;
};

TEST_F(PanelsTest, CentredTextIsPlacedByItsMeasuredWidthTruncatedTowardZero)
{
    // x is (1200 - width) / 2 with the fraction dropped. Glyphs scale with size / 5 but the gap
    // between them stays 1: at 1505 the scale is 301, so "AB" is 2 x 602 + 1 = 1205 wide.
    const CentreCase cases[] = {
        {"AB", 5.0f, 597.0f},    // width 5: 597.5 lands left of the centre
        {"ABC", 5.0f, 596.0f},   // width 8: exact
        {"AB", 10.0f, 595.0f},   // width 9, scaled glyphs
        {"AB", 1505.0f, -2.0f},  // width 1205: -2.5 truncates toward zero, not down
    };
    for (const CentreCase& cc : cases) {
        SCOPED_TRACE(cc.size);
        const std::vector<DrawCall> calls = drawnBy([&] { drawCentredText(cc.text, 77.0f, cc.size, YELLOW); });
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_STREQ(calls[0].text, cc.text);
        EXPECT_FLOAT_EQ(calls[0].dest.x, cc.x);
        EXPECT_FLOAT_EQ(calls[0].dest.y, 77.0f);
        EXPECT_FLOAT_EQ(calls[0].fontSize, cc.size);
        EXPECT_FLOAT_EQ(calls[0].spacing, 1.0f);
        EXPECT_EQ(calls[0].textureId, bubbleFont.texture.id);
        EXPECT_EQ(calls[0].tint, YELLOW);
    }
}

// ---- instructions and game over ------------------------------------------------------------------

struct TextLine {
    const char* text;
    float x;
    float y;
    int sizeInBase;
    Color colour;
};

// Compares a panel's texts with a table, in drawing order. The ASSERT on the count leaves this
// helper only, not the test that called it, so a calling loop goes on to its next case.
void expectLines(const std::vector<DrawCall>& texts, const TextLine* lines, std::size_t count)
{
    ASSERT_EQ(texts.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(lines[i].text);
        EXPECT_STREQ(texts[i].text, lines[i].text);
        EXPECT_FLOAT_EQ(texts[i].dest.x, lines[i].x);
        EXPECT_FLOAT_EQ(texts[i].dest.y, lines[i].y);
        EXPECT_FLOAT_EQ(texts[i].fontSize, lines[i].sizeInBase * BASE);
        EXPECT_FLOAT_EQ(texts[i].spacing, 1.0f);
        EXPECT_EQ(texts[i].textureId, bubbleFont.texture.id);
        EXPECT_EQ(texts[i].tint, lines[i].colour);
    }
}

constexpr Color OPAQUE_WHITE{255, 255, 255, 255};  // the prompt at clockPulse 90

TEST_F(PanelsTest, InstructionsShowTheirTextsOverThePattern)
{
    // The x values are centred from the measured widths. "INSTRUCTIONS" has 12 characters at 4 x
    // base: 96 + 11 = 107 wide, so 546.5 is cut to 546. The double space in the [X] line counts
    // too: 51 characters measure 152 and give 524, where a single space would give 525.
    const TextLine lines[] = {
        {"INSTRUCTIONS", 546, 44, 4, WHITE},
        {"MOVE YOUR SHIP WITH THE ARROW KEYS.", 548, 150, 1, WHITE},
        {"PRESS [Z] FOR A LONG RANGE - DEVASTATING CANNON SHOT.", 521, 210, 1, WHITE},
        {"PRESS [X] FOR A SHORT RANGE -  LIGHTER CANNON SHOT.", 524, 240, 1, WHITE},
        {"TAKING HITS COSTS YOU CREW AND SPEED.", 545, 270, 1, WHITE},
        {"COLLECT CANDY FROM SUNKEN SHIPS TO INCREASE YOUR SCORE.", 518, 330, 1, WHITE},
        {"THE GAME ENDS WHEN YOUR SHIP IS SUNK.", 545, 360, 1, WHITE},
        {"CANDY MEANS EVERYTHING TO YOUR CREW!", 546, 470, 1, YELLOW},
        {"[ PRESS 'Z' TO CONTINUE ]", 538, 535, 2, OPAQUE_WHITE},
    };
    const std::vector<DrawCall> calls = drawnBy([] { drawInstructionsPanel(); });
    ASSERT_EQ(calls.size(), 49u + std::size(lines));
    EXPECT_EQ(int(texturesOf(calls, panelTexture.id).size()), 49);
    // Together with the count above this puts all 49 tiles at indexes 0 to 48; a text drawn
    // earlier would be covered by the pattern.
    EXPECT_EQ(calls[48].textureId, panelTexture.id);  // the pattern first, under the texts
    expectLines(textsOf(calls), lines, std::size(lines));
}

struct GameOverCase {
    int score;
    int lightHits;
    int lightFired;
    int heavyHits;
    int heavyFired;
    const char* scoreLine;
    const char* lightLine;
    const char* heavyLine;
};

TEST_F(PanelsTest, GameOverShowsTheScoreAndBothHitRates)
{
    // A rate is 100 x hits / fired, padded to five characters with one decimal: 1 of 3 gives 033.3
    // and 2 of 3 gives 066.7. With no shots fired the line must read 000.0, not the result of a
    // division by zero. The score is padded to five digits and grows beyond them uncut.
    const GameOverCase cases[] = {
        {0, 0, 0, 0, 0, "CANDY LOOTED        00000", "LIGHT SHOT HIT RATE 000.0 %", "HEAVY SHOT HIT RATE 000.0 %"},
        {123, 3, 3, 0, 4, "CANDY LOOTED        00123", "LIGHT SHOT HIT RATE 100.0 %", "HEAVY SHOT HIT RATE 000.0 %"},
        {1234567, 1, 3, 2, 3, "CANDY LOOTED        1234567", "LIGHT SHOT HIT RATE 033.3 %",
         "HEAVY SHOT HIT RATE 066.7 %"},
        {5, 2, 3, 0, 0, "CANDY LOOTED        00005", "LIGHT SHOT HIT RATE 066.7 %", "HEAVY SHOT HIT RATE 000.0 %"},
    };
    for (const GameOverCase& gc : cases) {
        SCOPED_TRACE(gc.scoreLine);
        shownScore = gc.score;
        lightHits = gc.lightHits;
        lightShotsFired = gc.lightFired;
        heavyHits = gc.heavyHits;
        heavyShotsFired = gc.heavyFired;
        // The three result lines start at a fixed x of 150, so a longer score does not shift them;
        // title and prompt are centred.
        const TextLine lines[] = {
            {"G A M E   O V E R", 524, 35, 4, WHITE},
            {gc.scoreLine, 150, 200, 2, SCORE_GREEN},
            {gc.lightLine, 150, 300, 2, YELLOW},
            {gc.heavyLine, 150, 380, 2, YELLOW},
            {"[ PRESS 'Z' TO CONTINUE ]", 538, 535, 2, OPAQUE_WHITE},
        };
        const std::vector<DrawCall> calls = drawnBy([] { drawGameOverPanel(); });
        ASSERT_EQ(calls.size(), 49u + std::size(lines));
        EXPECT_EQ(calls[48].textureId, panelTexture.id);
        expectLines(textsOf(calls), lines, std::size(lines));
    }
}

// With best scores kept, one line more, under the hit rates; every other line as without them.
// The fixture keeps them off, as the replays do: the test above is the panel without them.
TEST_F(PanelsTest, GameOverShowsTheBestScoreUnderTheRatesAndSaysWhenItIsNew)
{
    struct Case {
        bool newBest;
        int best;
        const char* line;
        Color colour;
    };
    const Case cases[] = {
        {false, 120, "BEST CANDY          00120", WHITE},
        {true, 45, "NEW BEST CANDY      00045", SCORE_GREEN},
        {false, 99999999, "BEST CANDY          99999999", WHITE},
    };
    // 1 hit of 3 gives the 033.3 below. The heavy counts are not set here, so the 000.0 line
    // relies on the set-up having left no hits.
    shownScore = 45;
    lightHits = 1;
    lightShotsFired = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        bestScoreKeeping = true;
        // Starts from an empty table, so record 0 is the single entry and the line can show no
        // score from the case before.
        bestScores = ScoreTable{};
        bestScores.records[0].score = c.best;
        bestScores.count = 1;
        // Set by hand, since no game is played to its end here; it chooses both the wording and
        // the colour of the line.
        newBestScore = c.newBest;
        const TextLine lines[] = {
            {"G A M E   O V E R", 524, 35, 4, WHITE},
            {"CANDY LOOTED        00045", 150, 200, 2, SCORE_GREEN},
            {"LIGHT SHOT HIT RATE 033.3 %", 150, 300, 2, YELLOW},
            {"HEAVY SHOT HIT RATE 000.0 %", 150, 380, 2, YELLOW},
            {c.line, 150, 455, 2, c.colour},
            {"[ PRESS 'Z' TO CONTINUE ]", 538, 535, 2, OPAQUE_WHITE},
        };
        const std::vector<DrawCall> calls = drawnBy([] { drawGameOverPanel(); });
        ASSERT_EQ(calls.size(), 49u + std::size(lines));
        expectLines(textsOf(calls), lines, std::size(lines));
    }
    // Puts best-score keeping off again. An ASSERT that fails in the loop returns before this
    // line, but GameFixture::SetUp makes the same call.
    closeBestScores();
}

struct PulseCase {
    float clockPulse;
    unsigned char alpha;
};

TEST_F(PanelsTest, ContinuePromptBreathesWithThePulseClock)
{
    // The alpha is 255 x (0.5 + 0.5 x sin(clockPulse in degrees)), cut down: 30 gives 0.75 x 255 =
    // 191.25, so 191; 45 gives 217.66, so 217. The prompt is gone completely at 270.
    const PulseCase cases[] = {{0.0f, 127}, {30.0f, 191}, {90.0f, 255}, {180.0f, 127}, {270.0f, 0}, {45.0f, 217}};
    for (const PulseCase& pc : cases) {
        SCOPED_TRACE(pc.clockPulse);
        clockPulse = pc.clockPulse;
        // Both panels are run at the same clock value, so their prompts cannot drift apart.
        for (auto panel : {drawInstructionsPanel, drawGameOverPanel}) {
            const std::vector<DrawCall> texts = textsOf(drawnBy(panel));
            ASSERT_FALSE(texts.empty());
            EXPECT_STREQ(texts.back().text, "[ PRESS 'Z' TO CONTINUE ]");
            EXPECT_EQ(texts.back().tint, (Color{255, 255, 255, pc.alpha}));
        }
    }
}

// Clock values where a single-precision sine would give another alpha: near 90 degrees sinf
// rounds to exactly 1 while the double sine stays just below it, and elsewhere the last bit of the
// float sine carries the alpha across a whole step.
TEST_F(PanelsTest, ContinuePromptTakesItsSineInDoublePrecision)
{
    // At 89.98 the sine is about 6e-8 short of 1, so the product is just under 255 and is cut to
    // 254. Rounding to the nearest instead of cutting would give 255 and fail here.
    const PulseCase cases[] = {
        {89.98f, 254}, {90.02f, 254}, {25.3059006f, 182}, {26.8066006f, 184}, {52.0209007f, 228},
    };
    for (const PulseCase& pc : cases) {
        SCOPED_TRACE(pc.clockPulse);
        clockPulse = pc.clockPulse;
        const std::vector<DrawCall> texts = textsOf(drawnBy(drawInstructionsPanel));
        ASSERT_FALSE(texts.empty());
        EXPECT_STREQ(texts.back().text, "[ PRESS 'Z' TO CONTINUE ]");
        // Compared as int so that a failure prints plain numbers; gtest shows an unsigned char as
        // a character.
        EXPECT_EQ(static_cast<int>(texts.back().tint.a), static_cast<int>(pc.alpha));
    }
}

}  // namespace
