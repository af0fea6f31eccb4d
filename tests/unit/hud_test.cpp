/*
 * Checks the heads-up display through the log of draw calls. The fixture writes crew, candy and
 * ammo straight into the player's entity, hudCalls runs drawHud and returns what it drew, and the
 * tests compare order, place, text and tint. One further test draws whole frames to see in which
 * screens the display appears, and one checks how formatText cuts long output.
 */
#include <cstring>
#include <string>

#include "render/hud.h"
#include "render/text_buffer.h"
#include "render/world_draw.h"
#include "screen_text_fixture.h"
#include "shell/flow.h"
#include "world/entity.h"

namespace {

constexpr int PLAYER_SLOT = 1;

class HudTest : public ScreenTextFixture {
protected:
    void SetUp() override
    {
        ScreenTextFixture::SetUp();
        // drawHud finds the ship through playerIndex, so the index and the slot that setPlayer
        // writes must agree.
        playerIndex = PLAYER_SLOT;
        entities[PLAYER_SLOT].inUse = 1;
        setPlayer(40, 125, 2);
    }

    void setPlayer(int crew, int candy, int ammo)
    {
        entities[PLAYER_SLOT].crew = crew;
        entities[PLAYER_SLOT].candy = candy;
        entities[PLAYER_SLOT].ammo = ammo;
    }

    std::vector<DrawCall> hudCalls()
    {
        return drawnBy([] { drawHud(); });
    }
};

// One expected draw call. An icon row sets texture and leaves font null, a text row the reverse;
// the loop below picks its checks by kind, so the null pointer is not followed.
struct ExpectedItem {
    DrawKind kind;
    const Texture2D* texture;  // icons
    const Font* font;          // texts
    float x;
    float y;
    const char* text;
    int sizeInBase;
    unsigned char alpha;
};

TEST_F(HudTest, DrawsTheEightItemsInOrderAtTheirPlaces)
{
    // With two shots loaded the icons stand at 1126 and 1126 - 32 = 1094. The control lines are
    // half transparent: 255 x 0.5 = 127.5, cut to 127.
    const ExpectedItem expected[] = {
        {DRAW_TEXTURE, &skullTexture, nullptr, 10, 10, "", 0, 255},
        {DRAW_TEXT, nullptr, &bubbleFont, 90, 28, "040", 2, 255},
        {DRAW_TEXTURE, &candyIconTexture, nullptr, 220, 10, "", 0, 255},
        {DRAW_TEXT, nullptr, &bubbleFont, 300, 28, "00125", 2, 255},
        {DRAW_TEXTURE, &pumpkinIconTexture, nullptr, 1126, 10, "", 0, 255},
        {DRAW_TEXTURE, &pumpkinIconTexture, nullptr, 1094, 10, "", 0, 255},
        {DRAW_TEXT, nullptr, &squareFont, 10, 555, "Z - HEAVY SHOT", 2, 127},
        {DRAW_TEXT, nullptr, &squareFont, 10, 570, "X - LIGHT SHOT", 2, 127},
        {DRAW_TEXT, nullptr, &squareFont, 10, 585, "ARROWS - MOVE", 2, 127},
    };
    const std::vector<DrawCall> calls = hudCalls();
    // Fatal on purpose: the loop indexes both lists by the same i.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        const ExpectedItem& e = expected[i];
        const DrawCall& c = calls[i];
        ASSERT_EQ(c.kind, e.kind);
        EXPECT_FLOAT_EQ(c.dest.x, e.x);
        EXPECT_FLOAT_EQ(c.dest.y, e.y);
        EXPECT_EQ(c.tint, (Color{255, 255, 255, e.alpha}));
        if (e.kind == DRAW_TEXTURE) {
            // rotation 0, scale 1: the whole picture at its own size
            EXPECT_EQ(c.textureId, e.texture->id);
            EXPECT_FLOAT_EQ(c.dest.width, float(e.texture->width));
            EXPECT_FLOAT_EQ(c.dest.height, float(e.texture->height));
            EXPECT_FLOAT_EQ(c.rotation, 0.0f);
        } else {
            EXPECT_STREQ(c.text, e.text);
            EXPECT_EQ(c.textureId, e.font->texture.id);
            // Sizes are whole multiples of the font's own base size, so the table holds whatever
            // size the loaded font has.
            EXPECT_FLOAT_EQ(c.fontSize, float(e.sizeInBase * e.font->baseSize));
            EXPECT_FLOAT_EQ(c.spacing, 1.0f);
        }
    }
}

struct FigureCase {
    int crew;
    int candy;
    const char* crewText;
    const char* candyText;
};

TEST_F(HudTest, CrewAndCandyArePaddedButNeverCut)
{
    // Crew is padded to three characters and candy to five; longer figures widen the text. A minus
    // sign takes one of the places, so -20 already fills three and gets no zero.
    const FigureCase cases[] = {
        {0, 0, "000", "00000"},
        {7, 5, "007", "00005"},
        {100, 99999, "100", "99999"},
        {-20, 123456, "-20", "123456"},  // the frame the player's ship is sunk
        {1000, 1234567, "1000", "1234567"},
    };
    for (const FigureCase& fc : cases) {
        SCOPED_TRACE(fc.crewText);
        setPlayer(fc.crew, fc.candy, 0);
        const std::vector<DrawCall> texts = textsOf(hudCalls());
        // Crew, candy and the three control lines; with no ammo there are no icons, and texts are
        // picked out of the calls anyway.
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_STREQ(texts[0].text, fc.crewText);
        EXPECT_STREQ(texts[1].text, fc.candyText);
    }
}

struct AmmoCase {
    int ammo;
    int icons;
};

TEST_F(HudTest, LoadedShotsFillLeftwardsFromTheRightEdge)
{
    // Shot i stands at 1126 - 32i, so the tenth (i = 9) is at 838. A negative count draws no icon,
    // just as zero does.
    const AmmoCase cases[] = {{0, 0}, {1, 1}, {10, 10}, {-3, 0}};
    for (const AmmoCase& ac : cases) {
        SCOPED_TRACE(ac.ammo);
        setPlayer(40, 0, ac.ammo);
        const std::vector<DrawCall> calls = hudCalls();
        const std::vector<DrawCall> icons = texturesOf(calls, pumpkinIconTexture.id);
        ASSERT_EQ(int(icons.size()), ac.icons);
        for (int i = 0; i < ac.icons; ++i) {
            EXPECT_FLOAT_EQ(icons[i].dest.x, 1126.0f - 32.0f * i);
            EXPECT_FLOAT_EQ(icons[i].dest.y, 10.0f);
        }
        // the icons come after the score and before the controls
        ASSERT_EQ(int(calls.size()), 7 + ac.icons);
        // Skull, crew, candy icon and candy take calls 0 to 3, so the icons start at 4; with the
        // three control lines that makes the 7 fixed calls.
        for (int i = 0; i < ac.icons; ++i) EXPECT_EQ(calls[4 + i].textureId, pumpkinIconTexture.id);
    }
}

TEST_F(HudTest, WithoutAPlayerShipOnlyTheControlsAreShown)
{
    // The entity in slot 1 is still in use here, so it is the index alone that hides the ship's
    // figures.
    playerIndex = -1;
    const std::vector<DrawCall> calls = hudCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_STREQ(calls[0].text, "Z - HEAVY SHOT");
    EXPECT_STREQ(calls[2].text, "ARROWS - MOVE");
}

TEST(TextBuffer, LongOutputIsCutAtTheBufferEnd)
{
    // Three times the buffer size, so the cut falls inside the run of A's and the 42 never
    // appears. The last byte is kept for the terminator, which leaves TEXT_BUFFER_SIZE - 1
    // characters.
    const std::string longText(3 * TEXT_BUFFER_SIZE, 'A');
    const char* result = formatText("%s%d", longText.c_str(), 42);
    EXPECT_EQ(result, textBuffer);
    EXPECT_EQ(std::strlen(textBuffer), std::size_t(TEXT_BUFFER_SIZE - 1));
    EXPECT_EQ(std::string(textBuffer), longText.substr(0, TEXT_BUFFER_SIZE - 1));
}

// drawFrame decides when the HUD shows: during play only, and not once the game is over.
struct ScreenCase {
    ScreenState screen;
    int gameOver;
    bool hudShown;
};

TEST_F(HudTest, ShownOnlyWhilePlaying)
{
    const ScreenCase cases[] = {
        {SCREEN_TITLE, 0, false},   {SCREEN_INSTRUCTIONS, 0, false}, {SCREEN_PLAYING, 0, true},
        {SCREEN_PLAYING, 1, false}, {SCREEN_GAME_OVER, 1, false},
    };
    for (const ScreenCase& sc : cases) {
        SCOPED_TRACE(int(sc.screen));
        SCOPED_TRACE(sc.gameOver);
        screenState = sc.screen;
        gameOverFlag = sc.gameOver;
        drawFrame();  // a whole frame, BeginDrawing to EndDrawing
        std::vector<DrawCall> calls;
        // The counts below expect the log to hold this one frame: a HUD left over from the playing
        // case would fail the game-over cases after it.
        for (int i = 0; i < headless::drawCallCount(); ++i) calls.push_back(headless::drawCall(i));
        int controls = 0;
        for (const DrawCall& call : textsOf(calls)) {
            if (std::strcmp(call.text, "Z - HEAVY SHOT") == 0) ++controls;
        }
        // One control line stands for the controls and the skull for the ship's figures, so both
        // halves of the HUD must come and go together.
        EXPECT_EQ(controls, sc.hudShown ? 1 : 0);
        EXPECT_EQ(int(texturesOf(calls, skullTexture.id).size()), sc.hudShown ? 1 : 0);
    }
}

}  // namespace
