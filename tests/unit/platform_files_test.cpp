/*
 * Checks how the platform layer reads pictures, textures, fonts and sounds from disk, how it
 * writes pictures out, and what it prints when either fails. A test puts a file in its own folder,
 * passes the path to a loader while standard error is captured, then compares both the returned
 * value and the captured text. A refused file must give an empty value and one line of warning.
 * Identical warnings in a row are counted instead of printed, so the order of loads within a test
 * matters, and so does the wording that tells one loader's warning from another's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "layer_types.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "png_bytes.h"
#include "temp_folder.h"
#include "wav_bytes.h"

namespace {

// Each test gets a fresh folder, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return folder.path(name); }
    std::string writeBytes(const char* name, const std::vector<unsigned char>& bytes) const
    {
        return folder.write(name, bytes);
    }
    // Reads the file to its end in binary. A file that cannot be opened gives an empty vector and
    // no error, so a caller that indexes into the result has to check its size first.
    static std::vector<unsigned char> readBytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A 4 x 3 picture with a different colour and alpha in every pixel.
    std::string writeTestPng(const char* name)
    {
        Image image = GenImageColor(4, 3, BLANK);
        // The largest values are 20 * 11 = 220 and 23 * 11 = 253, so no channel wraps and every
        // pixel differs. Pixel 0 has alpha 0 but green 255, which shows up an exporter or loader
        // that drops the colour of transparent pixels.
        for (int i = 0; i < 12; ++i) {
            static_cast<Color*>(image.data)[i] = Color{(unsigned char)(20 * i), (unsigned char)(255 - i), 7,
                                                       (unsigned char)(i * 23)};
        }
        const std::string file = path(name);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(ExportImage(image, file.c_str()));
        UnloadImage(image);
        return file;
    }

    TempFolder folder;
    // Refers to the field inside folder, so it must stay declared after folder: members are
    // initialised in the order of their declaration.
    const std::string& dir = folder.dir;
};

// The one warning line a failure must leave on standard error.
void expectOneWarning(const std::string& captured)
{
    // Comparing with position 0 demands that the text starts with the prefix; a prefix found
    // later, after some stray output, fails too.
    EXPECT_EQ(0u, captured.find("driftfang: ")) << captured;
    EXPECT_EQ(1, std::count(captured.begin(), captured.end(), '\n')) << captured;
}

// What a failed load must return: every field zero, not just a null pointer, so that code reading
// the size or format of a failed picture sees nothing in it.
void expectEmptyImage(const Image& image)
{
    EXPECT_EQ(nullptr, image.data);
    EXPECT_EQ(0, image.width);
    EXPECT_EQ(0, image.height);
    EXPECT_EQ(0, image.mipmaps);
    EXPECT_EQ(0, image.format);
}

TEST_F(FilesTest, ExportedPngLoadsBackExactlyAsRgba)
{
    const std::string file = writeTestPng("picture.png");
    const Image image = LoadImage(file.c_str());
    ASSERT_NE(nullptr, image.data);
    EXPECT_EQ(4, image.width);
    EXPECT_EQ(3, image.height);
    EXPECT_EQ(1, image.mipmaps);
    EXPECT_EQ(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, image.format);
    const Color* pixels = static_cast<const Color*>(image.data);
    // The same formulas as in writeTestPng; a change to one has to be made in the other.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(20 * i, pixels[i].r);
        EXPECT_EQ(255 - i, pixels[i].g);
        EXPECT_EQ(7, pixels[i].b);
        EXPECT_EQ(i * 23, pixels[i].a);
    }
    UnloadImage(image);

    const Texture2D texture = LoadTexture(file.c_str());
    ASSERT_NE(0u, texture.id);
    EXPECT_EQ(4, texture.width);
    EXPECT_EQ(3, texture.height);
    // Looks at the last of the 12 pixels, red 220, in the headless backend's copy of the texture,
    // so an upload that stops early or mixes up the rows is noticed.
    EXPECT_EQ(20 * 11, headless::texturePixels(texture.id)[11].r);
    UnloadTexture(texture);
}

TEST_F(FilesTest, PngWithoutAlphaLoadsOpaqueRgba)
{
    // The leading 0 is the filter byte that starts each PNG row; after it come two RGB pixels,
    // (10, 20, 30) and (40, 50, 60). Colour type 2 carries no alpha, so the loader has to supply
    // 255.
    const std::string file = writeBytes("rgb.png", pngbytes::file(2, 1, 2, 8, {0, 10, 20, 30, 40, 50, 60}));

    Image image = LoadImage(file.c_str());
    ASSERT_NE(nullptr, image.data);
    EXPECT_EQ(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, image.format);
    const Color* pixels = static_cast<const Color*>(image.data);
    EXPECT_EQ(40, pixels[1].r);
    EXPECT_EQ(60, pixels[1].b);
    EXPECT_EQ(255, pixels[1].a);
    // Converting to the format the picture already has must leave the pixel buffer where it is,
    // which the unchanged pointer shows.
    void* const before = image.data;
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    EXPECT_EQ(before, image.data);
    UnloadImage(image);
}

// The one warning line a file's fault must give: the file's name, the fault, what happens instead.
void expectFileWarning(const std::string& captured, const std::string& file, const char* reason)
{
    expectOneWarning(captured);
    EXPECT_EQ(0u, captured.find("driftfang: " + file + ": ")) << captured;
    EXPECT_NE(std::string::npos, captured.find(reason)) << captured;
    EXPECT_NE(std::string::npos, captured.find("; ")) << "says what the game does instead: " << captured;
}

// A 22050 Hz WAV whose data chunk declares dataSize bytes, followed by the given samples.
std::vector<unsigned char> wavFile(int encoding, int channels, int bits, std::uint32_t dataSize,
                                   const std::vector<unsigned char>& samples)
{
    // dataSize goes into the header as given and is not derived from samples, so a test can
    // declare more data than the file holds.
    return wavBytes(WavFormat{encoding, channels, 22050, bits}, dataSize, samples);
}

// A file a player may put in place of an asset, whatever its name: none may hang, crash or be read
// without bound, and each costs one warning naming it.
struct OddFile {
    // Both the label in a failure message and the key that make() compares, so the spelling has to
    // match there exactly.
    const char* name;
    const char* reason;
};

constexpr OddFile ODD_FILES[] = {
    {"a directory", "not a regular file (a directory)"},
    {"a FIFO", "not a regular file (a FIFO)"},
    {"a link to /dev/zero", "not a regular file (a character device)"},
    {"empty", "the file is empty"},
    {"over the cap", "the file is larger than the"},
    {"missing", "cannot open it (No such file or directory)"},
};

class OddFilesTest : public FilesTest {
protected:
    // The odd file of that kind under that name; over the cap means one byte over capBytes.
    // Removed again before the next row.
    std::string make(const char* kind, const char* name, off_t capBytes)
    {
        // A kind that matches none of the conditions creates nothing and leaves made at 0. The
        // "missing" row depends on this, but a misspelt kind would also pass here without a file.
        const std::string file = dir + "/" + name;
        const std::string k = kind;
        int made = 0;
        if (k == "a directory") made = mkdir(file.c_str(), 0755);
        if (k == "a FIFO") made = mkfifo(file.c_str(), 0644);
        if (k == "a link to /dev/zero") made = symlink("/dev/zero", file.c_str());
        // The temporary stream creates the file and closes it at the end of the statement. The
        // "over the cap" kind needs this step first, because truncate() only resizes a file that
        // exists.
        if (k == "empty" || k == "over the cap") std::ofstream(file, std::ios::binary).flush();
        if (k == "over the cap") made = truncate(file.c_str(), capBytes + 1);  // sparse: costs no disk
        EXPECT_EQ(0, made) << kind;
        return file;
    }
};

TEST_F(OddFilesTest, EveryLoaderRefusesWhatIsNotASmallRegularFile)
{
    alarm(20);  // a loader waiting on the FIFO or reading the endless device ends the test here
    for (const OddFile& odd : ODD_FILES) {
        SCOPED_TRACE(odd.name);
        // The two caps are 16 MiB for pictures and 64 MiB for sounds, so the oversized files are
        // 16777217 and 67108865 bytes long.
        const std::string picture = make(odd.name, "picture.png", 16 << 20);
        const std::string sound = make(odd.name, "sound.wav", 64 << 20);

        testing::internal::CaptureStderr();
        const Image image = LoadImage(picture.c_str());
        expectFileWarning(testing::internal::GetCapturedStderr(), picture, odd.reason);
        expectEmptyImage(image);

        // The same file has just been refused by LoadImage. A full line is expected again, which
        // works only while each loader words its warning differently; an identical one would be
        // counted and nothing would be captured.
        testing::internal::CaptureStderr();
        const Texture2D texture = LoadTexture(picture.c_str());
        expectFileWarning(testing::internal::GetCapturedStderr(), picture, odd.reason);
        EXPECT_EQ(0u, texture.id);

        testing::internal::CaptureStderr();
        const Font font = LoadFont(picture.c_str());
        expectFileWarning(testing::internal::GetCapturedStderr(), picture, odd.reason);
        EXPECT_EQ(0, font.charsCount);
        EXPECT_EQ(0u, font.texture.id);

        testing::internal::CaptureStderr();
        const Sound loaded = LoadSound(sound.c_str());
        expectFileWarning(testing::internal::GetCapturedStderr(), sound, odd.reason);
        EXPECT_EQ(0u, loaded.id);

        // std::remove also deletes an empty directory, and for a link it deletes the link, not its
        // target. In the "missing" row it fails, which does not matter.
        std::remove(picture.c_str());
        std::remove(sound.c_str());
    }
    // Cancels the timer, or it would kill a later test. The checks in the loop are all EXPECT,
    // which carry on after a failure, so this line is still reached; an ASSERT there would skip
    // it.
    alarm(0);
}

// Bytes that are no PNG the game can show. The old loader handed anything to every decoder its
// image library had; these must all be refused by the signature, chunk and header checks, before
// any decoder sees them (the reason says which check).
TEST_F(FilesTest, PicturesThatAreNotSmallPngsAreRefusedBeforeDecoding)
{
    const std::vector<unsigned char> png = readBytes(writeTestPng("whole.png"));
    // The signature and the header chunk's fields take the first 29 bytes. With more than 60 bytes
    // in all, the middle is at byte 30 or later, so the cut and the damaged file below both keep a
    // readable signature and header.
    ASSERT_GT(png.size(), 60u);
    std::vector<unsigned char> noise(300);
    unsigned seed = 7;
    // A fixed seed gives the same bytes on every run. The first is 108, while a PNG signature
    // starts with 137, so the noise cannot pass for a PNG. The shift takes higher bits because the
    // low bits of such a generator repeat quickly.
    for (unsigned char& b : noise) b = (unsigned char)((seed = seed * 1103515245u + 12345u) >> 16);
    std::vector<unsigned char> gif = bytesOf("GIF89a");
    gif.insert(gif.end(), {0x10, 0x00, 0x10, 0x00, 0xF7, 0x00, 0x00});
    gif.resize(200, 0x2C);
    std::vector<unsigned char> bmp = bytesOf("BM");  // a 54-byte header asking for 65535 x 65535 x 32 bits
    putLe(bmp, 54, 4);
    putLe(bmp, 0, 4);
    putLe(bmp, 54, 4);
    putLe(bmp, 40, 4);
    putLe(bmp, 65535, 4);
    putLe(bmp, 65535, 4);
    putLe(bmp, 1, 2);
    putLe(bmp, 32, 2);
    // The fields above add up to 30 bytes; the remaining 24 are filled with zeros to complete the
    // header.
    bmp.resize(54, 0);
    std::vector<unsigned char> damaged = png;
    // Flips one bit and keeps the length, so the chunk's checksum no longer matches while the file
    // is not cut short.
    damaged[png.size() / 2] ^= 0x40;
    // One filter byte and one RGB pixel, enough for a 1 x 1 picture only. The 4096 x 4096 row
    // would need 4096 * (1 + 4096 * 3) = 50335744 bytes once unpacked.
    const std::vector<unsigned char> rgbRow = {0, 1, 2, 3};

    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    };
    // Each reason names the check that has to stop the file, so a file refused for another cause
    // fails the test. The sizes pin the limit from both sides: 4097 is refused by the header
    // check, while 4096 passes it and is turned down only by the decoder, for lack of data.
    const Case CASES[] = {
        {"truncated",
         writeBytes("cut.png", std::vector<unsigned char>(png.begin(), png.begin() + long(png.size() / 2))),
         "the PNG file is cut short"},
        {"signature only", writeBytes("header.png", std::vector<unsigned char>(png.begin(), png.begin() + 8)),
         "the PNG file is cut short"},
        {"a damaged chunk", writeBytes("damaged.png", damaged), "a PNG chunk is damaged"},
        {"random bytes", writeBytes("noise.png", noise), "not a PNG file"},
        {"GIF", writeBytes("gif.png", gif), "not a PNG file"},
        {"BMP", writeBytes("bmp.png", bmp), "not a PNG file"},
        {"XPM", writeBytes("xpm.png", bytesOf("/* XPM */\nstatic char *x[] = {\"40000 40000 1 1\", \"a c #fff\"};\n")),
         "not a PNG file"},
        {"SVG",
         writeBytes("svg.png", bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='99999' height='99999'/>")),
         "not a PNG file"},
        {"PNM", writeBytes("pnm.png", bytesOf("P6\n65535 65535\n255\n")), "not a PNG file"},
        {"huge dimensions", writeBytes("huge.png", pngbytes::file(100000, 100000, 2, 8, rgbRow)),
         "the PNG header claims 100000 x 100000 pixels, more than the 4096 a side allowed"},
        {"one too wide", writeBytes("wide.png", pngbytes::file(4097, 1, 2, 8, rgbRow)), "4097 x 1 pixels"},
        {"no size", writeBytes("zero.png", pngbytes::file(0, 1, 2, 8, rgbRow)), "the PNG header gives no size"},
        {"an empty data chunk",
         writeBytes("nodata.png", pngbytes::file(1, 1, 2, 8, rgbRow, pngbytes::chunk("IDAT", {}))),
         "a PNG data chunk is empty"},
        {"largest, data missing", writeBytes("short.png", pngbytes::file(4096, 4096, 2, 8, rgbRow)),
         "the PNG decoder refused it"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const Image image = LoadImage(c.file.c_str());
        expectFileWarning(testing::internal::GetCapturedStderr(), c.file, c.reason);
        expectEmptyImage(image);
        UnloadImage(image);  // harmless

        testing::internal::CaptureStderr();
        const Texture2D texture = LoadTexture(c.file.c_str());
        // Looks for the consequence instead of c.reason: LoadImage has already pinned the reason,
        // and this text shows that the warning speaks of a texture.
        expectFileWarning(testing::internal::GetCapturedStderr(), c.file, "nothing will be drawn for it");
        EXPECT_EQ(0u, texture.id);
        EXPECT_EQ(0, texture.width);
        EXPECT_EQ(0, texture.height);

        testing::internal::CaptureStderr();
        const Font font = LoadFont(c.file.c_str());
        expectFileWarning(testing::internal::GetCapturedStderr(), c.file, c.reason);
        EXPECT_EQ(0, font.charsCount);
        EXPECT_EQ(0u, font.texture.id);
        UnloadFont(font);
    }
}

TEST_F(FilesTest, WavsTheGameCannotPlayAreRefused)
{
    // As many bytes as most rows declare, so those files are refused for their format and not for
    // a short data chunk.
    const std::vector<unsigned char> tone(64, 0x80);
    std::vector<unsigned char> shortFormat = wavFile(1, 1, 16, 64, tone);
    // The RIFF header takes 12 bytes and the chunk's own header 8, which leaves 10 bytes of format
    // fields where at least 16 are needed.
    shortFormat.resize(30);
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    };
    // The "no samples" row does hold 2 bytes, but a 16-bit stereo frame takes 4, so not one whole
    // frame is there.
    const Case CASES[] = {
        {"ADPCM", writeBytes("adpcm.wav", wavFile(2, 1, 4, 64, tone)), "WAV encoding 2 is not played"},
        {"A-law", writeBytes("alaw.wav", wavFile(6, 1, 8, 64, tone)), "WAV encoding 6 is not played"},
        {"four channels", writeBytes("quad.wav", wavFile(1, 4, 16, 64, tone)), "4 channels are not played"},
        {"12-bit PCM", writeBytes("twelve.wav", wavFile(1, 1, 12, 64, tone)), "12-bit PCM is not played"},
        {"64-bit float", writeBytes("double.wav", wavFile(3, 1, 64, 64, tone)), "64-bit float is not played"},
        {"cut in the format", writeBytes("cutfmt.wav", shortFormat), "the WAV format chunk is cut short"},
        {"no samples", writeBytes("silent.wav", wavFile(1, 2, 16, 2, {0, 0})), "the WAV holds no samples"},
        {"a PNG", writeBytes("picture.wav", readBytes(writeTestPng("p.png"))), "not a WAV file"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const Sound sound = LoadSound(c.file.c_str());
        expectFileWarning(testing::internal::GetCapturedStderr(), c.file, c.reason);
        EXPECT_EQ(0u, sound.id);
    }
}

// About 2 GiB declared over 8-bit samples, which convert to twice as many bytes: the size
// arithmetic must not wrap, and what is really there plays, with a warning.
TEST_F(FilesTest, WavDataLongerThanTheFileIsCutToWhatIsThere)
{
    std::vector<unsigned char> samples(1001);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (unsigned char)(i * 7);
    // 0x7FFFFFF0 is 2147483632. Doubled for 16-bit output it is 4294967264, beyond a signed 32-bit
    // integer, so sizes must come from the 1001 bytes present.
    const std::string file = writeBytes("liar.wav", wavFile(1, 1, 8, 0x7FFFFFF0u, samples));
    backend::PcmSound pcm;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(backend::decodeWav(file.c_str(), &pcm));
    expectFileWarning(testing::internal::GetCapturedStderr(), file,
                      "the sound data is cut short (2147483632 bytes declared, 1001 in the file)");
    EXPECT_EQ(1001u, pcm.frames);
    EXPECT_EQ(1u, pcm.channels);
    EXPECT_EQ(short(-32767), pcm.samples[0]);  // 8-bit 0 is the most negative sample
    // The exact value is -0.3125 * 32767 = -10239.69, so cutting off the fraction would give
    // -10239 and fail.
    EXPECT_EQ(-10240, pcm.samples[1000]);      // 7000 % 256 = 88: (88 / 128 - 1) x 32767, rounded
    backend::freePcm(&pcm);

    // 10 bytes at 4 bytes a frame make 2 whole frames with 2 bytes over. The declared size lies 16
    // below 2^32, so adding a chunk's offset to it in 32 bits could wrap to a small number.
    std::vector<unsigned char> stereo(10, 0);  // a last frame cut in half is dropped
    const std::string halfFrame = writeBytes("half.wav", wavFile(1, 2, 16, 0xFFFFFFF0u, stereo));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(backend::decodeWav(halfFrame.c_str(), &pcm));
    expectFileWarning(testing::internal::GetCapturedStderr(), halfFrame, "cut short");
    EXPECT_EQ(2u, pcm.frames);
    backend::freePcm(&pcm);
}

// One broken file asked for again and again (a texture loaded for every ship slot) must not bury
// the other warnings: the repeats are counted in one line, printed when a different warning comes
// or at exit.
TEST_F(FilesTest, RepeatedWarningIsCountedNotRepeated)
{
    const std::string missing = dir + "/gone.png";
    const std::string other = dir + "/other.png";
    testing::internal::CaptureStderr();
    for (int i = 0; i < 10; ++i) LoadTexture(missing.c_str());
    // Of the ten identical warnings the first is printed and nine are held back. The count is
    // still pending here and comes out in the next capture, ahead of the other file's warning.
    const std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, std::count(quiet.begin(), quiet.end(), '\n')) << quiet;

    testing::internal::CaptureStderr();
    LoadTexture(other.c_str());
    const std::string next = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, next.find("driftfang: the warning above came 9 more times\ndriftfang: " + other + ": ")) << next;
    EXPECT_EQ(2, std::count(next.begin(), next.end(), '\n')) << next;

    // Runs in a child process, so std::exit ends only the child while still running its exit
    // handlers, which print the count. The last warning before this was about the other file, so
    // the first load prints in full and two are counted.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 3; ++i) LoadTexture(missing.c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "gone.png: cannot open it.*\ndriftfang: the warning above came 2 more times\n$");
}

// A report (the frame rate, asked for) is a reading each time, so the same one twice is two lines;
// a warning counted before it is told first, and the same warning after it is printed again.
TEST_F(FilesTest, ReportsAreNeverCounted)
{
    const std::string missing = dir + "/gone.png";
    testing::internal::CaptureStderr();
    LoadTexture(missing.c_str());
    LoadTexture(missing.c_str());
    backend::report("frame report: %d frames in %.3f s", 30, 0.5);
    backend::report("frame report: %d frames in %.3f s", 30, 0.5);
    LoadTexture(missing.c_str());
    const std::string captured = testing::internal::GetCapturedStderr();
    const std::string reading = "driftfang: frame report: 30 frames in 0.500 s\n";
    EXPECT_NE(std::string::npos, captured.find("driftfang: the warning above came 1 more time\n" + reading + reading +
                                               "driftfang: " + missing + ": cannot open it"))
        << captured;
    // The five lines are the first warning, the count of its one repeat, the two readings, and the
    // warning printed afresh.
    EXPECT_EQ(5, std::count(captured.begin(), captured.end(), '\n')) << captured;
}

// Every kind of PNG decodes to RGBA8 with the colours the file means. A palette index past the
// palette's end is opaque black, as libpng gave it, on every run: the decoder alone would take
// whatever its stack held there.
TEST_F(FilesTest, EveryPngKindDecodesToTheColoursItMeans)
{
    // Two palette entries but only one alpha value: entry 0 gets alpha 77, and entry 1, which has
    // none, is opaque. Index 2 in the first row below then points past the end.
    std::vector<unsigned char> palette = pngbytes::chunk("PLTE", {10, 20, 30, 40, 50, 60});
    const std::vector<unsigned char> alpha = pngbytes::chunk("tRNS", {77});
    // The two chunks are passed as one block, palette first, because PNG requires tRNS to come
    // after PLTE.
    palette.insert(palette.end(), alpha.begin(), alpha.end());
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
        std::vector<Color> pixels;
    };
    // Each data row starts with filter byte 0. 0x1B is 00 01 10 11 in binary, so the 2-bit greys
    // are 0 to 3, scaled by 85 to reach 255. Of 16-bit samples the high byte is kept: 0x1234
    // becomes 0x12. A grey equal to the tRNS value gets alpha 0 but keeps its colour.
    const Case CASES[] = {
        {"palette, one index past its end",
         pngbytes::file(3, 1, 3, 8, {0, 0, 1, 2}, palette),
         {{10, 20, 30, 77}, {40, 50, 60, 255}, {0, 0, 0, 255}}},
        {"grey with a transparent value",
         pngbytes::file(2, 1, 0, 8, {0, 5, 9}, pngbytes::chunk("tRNS", {0, 9})),
         {{5, 5, 5, 255}, {9, 9, 9, 0}}},
        {"grey, 2 bits",
         pngbytes::file(4, 1, 0, 2, {0, 0x1B}),
         {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
        {"grey and alpha, 16 bits",
         pngbytes::file(1, 1, 4, 16, {0, 0x12, 0x34, 0xAB, 0xCD}),
         {{0x12, 0x12, 0x12, 0xAB}}},
        {"RGB, 16 bits", pngbytes::file(1, 1, 2, 16, {0, 1, 2, 3, 4, 5, 6}), {{1, 3, 5, 255}}},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const std::string file = writeBytes("kind.png", c.file);
        for (int run = 0; run < 2; ++run) {
            const Image image = LoadImage(file.c_str());
            ASSERT_NE(nullptr, image.data);
            // Stops the test on a wrong width, since the loop below indexes as many pixels as the
            // case lists.
            ASSERT_EQ(int(c.pixels.size()), image.width);
            EXPECT_EQ(PIXELFORMAT_UNCOMPRESSED_R8G8B8A8, image.format);
            const Color* pixels = static_cast<const Color*>(image.data);
            for (std::size_t i = 0; i < c.pixels.size(); ++i) {
                SCOPED_TRACE(i);
                // The parentheses keep the preprocessor from taking the commas inside the braces
                // as separators between macro arguments.
                EXPECT_EQ(c.pixels[i], (Color{pixels[i].r, pixels[i].g, pixels[i].b, pixels[i].a}));
            }
            UnloadImage(image);
        }
    }
}

// A file name, or a library's text, with line breaks in it still gives exactly one line.
TEST_F(FilesTest, WarningWithLineBreaksStaysOnOneLine)
{
    // The file does not have to exist: failing to open it is what puts the name in a warning. Each
    // line break becomes one space, giving "two lines .png".
    const std::string broken = dir + "/two\nlines\r.png";
    testing::internal::CaptureStderr();
    LoadTexture(broken.c_str());
    TraceLog(LOG_WARNING, "a library said:\n  first\n  second");
    TraceLog(LOG_INFO, "not a warning: never printed");
    const std::string captured = testing::internal::GetCapturedStderr();
    EXPECT_EQ(2, std::count(captured.begin(), captured.end(), '\n')) << captured;
    EXPECT_NE(std::string::npos, captured.find("/two lines .png: cannot open it")) << captured;
    // Three spaces come from one for the line break and the two that indented the text: breaks are
    // replaced, and runs of spaces are not squeezed.
    EXPECT_NE(std::string::npos, captured.find("driftfang: a library said:   first   second\n")) << captured;
}

TEST_F(FilesTest, OnePixelPictureLoadsButMakesNoFont)
{
    Image dot = GenImageColor(1, 1, Color{9, 8, 7, 255});
    const std::string file = path("dot.png");
    ASSERT_TRUE(ExportImage(dot, file.c_str()));
    UnloadImage(dot);

    const Image image = LoadImage(file.c_str());
    ASSERT_NE(nullptr, image.data);
    EXPECT_EQ(1, image.width);
    EXPECT_EQ(1, image.height);
    EXPECT_EQ(9, static_cast<const Color*>(image.data)[0].r);
    UnloadImage(image);

    // A picture that loads well can still be no font, and that must give one warning and an empty
    // font instead of glyphs without a size.
    testing::internal::CaptureStderr();
    const Font font = LoadFont(file.c_str());
    expectOneWarning(testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, font.baseSize);
    EXPECT_EQ(0u, font.texture.id);
    UnloadFont(font);
}

TEST_F(FilesTest, FontFileParsesLikeItsImage)
{
    // Magenta separates the glyph cells: column 4 parts the two cells of the first line, and row 4
    // parts the two lines. The cells are 3, 2 and 4 pixels wide and all 3 high, which gives the
    // base size.
    Image sheet = GenImageColor(8, 9, MAGENTA);
    ImageDrawRectangle(&sheet, 1, 1, 3, 3, WHITE);
    ImageDrawRectangle(&sheet, 5, 1, 2, 3, Color{0, 0, 0, 0});  // transparent glyph cells are fine
    ImageDrawRectangle(&sheet, 1, 5, 4, 3, WHITE);
    const std::string file = path("font.png");
    ASSERT_TRUE(ExportImage(sheet, file.c_str()));
    UnloadImage(sheet);

    const Font font = LoadFont(file.c_str());
    ASSERT_EQ(3, font.charsCount);
    EXPECT_EQ(3, font.baseSize);
    EXPECT_FLOAT_EQ(5.0f, font.recs[1].x);
    EXPECT_FLOAT_EQ(2.0f, font.recs[1].width);
    EXPECT_FLOAT_EQ(5.0f, font.recs[2].y);
    // The first cell is the space, so "!" is cell 1 and the quote is cell 2, 2 and 4 pixels wide.
    // At size 6 over a base of 3 they double: (2 + 4) * 2 = 12, plus one gap of 1, makes 13.
    EXPECT_FLOAT_EQ(13.0f, MeasureTextEx(font, "!\"", 6.0f, 1.0f).x);
    UnloadFont(font);
}

TEST_F(FilesTest, ExportFailsCleanly)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ExportImage(Image{}, path("nothing.png").c_str()));
    expectOneWarning(testing::internal::GetCapturedStderr());

    const Image image = GenImageColor(2, 2, WHITE);
    testing::internal::CaptureStderr();
    // The picture is valid this time and only the folder is absent, so the failure comes from
    // writing and not from the check on an empty picture above.
    EXPECT_FALSE(ExportImage(image, (dir + "/no-such-dir/out.png").c_str()));
    expectOneWarning(testing::internal::GetCapturedStderr());
    UnloadImage(image);
}

}  // namespace
