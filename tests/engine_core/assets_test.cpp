// The asset reader and its listing: on a phone every "is there such a file" and folder listing is
// answered from the packaged listing, so a root that has one is answered from it here too.
#include <fstream>

#include "engine/io/asset_listing.h"
#include "engine/io/assets.h"
#include "engine/io/resources.h"
#include "test_support.h"

using namespace engine;

namespace {

TEST(AssetListingTest, AnswersFilesAndFoldersFromTheListing) {
    // The text mixes CRLF and LF endings and repeats one path further down. "Spritesheet.json"
    // begins with the letters of the folder "Sprites", so comparing bare prefixes would put it in
    // that folder.
    const AssetListing listing = AssetListing::Parse(
        "# generated\r\n"
        "langs.csv\r\n"
        "\n"
        "Sprites/a.png\n"
        "Sprites/a.png.meta.json\n"
        "Sprites/UI/panel.png\n"
        "Sprites/a.png\n"
        "Spritesheet.json\n");
    EXPECT_EQ(listing.size(), 5u) << "comments, blank lines and repeats are dropped";
    struct Case {
        const char* path;
        bool file;
    };
    // Only whole listed paths count as files. Folders, the comment line, the empty path and a path
    // that differs in case do not.
    for (const Case& c :
         {Case{"langs.csv", true}, Case{"Sprites/a.png", true}, Case{"Sprites/UI/panel.png", true},
          Case{"Sprites", false}, Case{"Sprites/UI", false}, Case{"# generated", false},
          Case{"sprites/a.png", false}, Case{"", false}})
        EXPECT_EQ(listing.Contains(c.path), c.file) << c.path;

    using Names = std::vector<std::string>;
    // Names come back sorted by byte value and not in listing order, which puts the capital S
    // before the small l.
    EXPECT_EQ(listing.FilesIn(""), (Names{"Spritesheet.json", "langs.csv"}));
    EXPECT_EQ(listing.FilesIn("Sprites"), (Names{"a.png", "a.png.meta.json"})) << "direct children only";
    EXPECT_EQ(listing.FilesIn("Sprites/"), listing.FilesIn("Sprites"));
    EXPECT_EQ(listing.FilesIn("Sprites/UI"), (Names{"panel.png"}));
    EXPECT_TRUE(listing.FilesIn("Sprite").empty()) << "a name prefix is not a folder";
    EXPECT_TRUE(listing.FilesIn("Missing").empty());
}

// Gives each test a small asset folder of its own and points Resources at it. The root is shared
// by everything that uses Resources, so the previous one is kept and put back afterwards.
class AssetRootTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first because dataDir is used right after it.
        EngineTest::SetUp();
        root = dataDir / "assets";
        std::filesystem::create_directories(root / "Texts");
        // The temporary streams close at the end of their statements, so the text is on disk
        // before a test reads it.
        std::ofstream(root / "Texts/hello.txt") << "hello";
        std::ofstream(root / "Texts/unlisted.txt") << "not packaged";
        oldRoot = Resources::Root();
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        // The old root returns before the base class tears down what the test root was built on.
        Resources::SetRoot(oldRoot);
        EngineTest::TearDown();
    }
    std::filesystem::path root;
    std::string oldRoot;
};

TEST_F(AssetRootTest, WithoutAListingTheFolderIsLookedAt) {
    EXPECT_EQ(Resources::LoadText("Texts/unlisted").value_or(""), "not packaged");
    // Listed names carry no extension and come sorted.
    EXPECT_EQ(Resources::List("Texts"), (std::vector<std::string>{"hello", "unlisted"}));
}

TEST_F(AssetRootTest, AListingAnswersAsOnAPhone) {
    // The listing and the disk disagree on purpose: unlisted.txt exists but is not named, and
    // packaged-only.txt is named but does not exist. Each answer below shows which of the two was
    // asked.
    std::ofstream(root / AssetListing::kFileName)
        << "# generated\nTexts/hello.txt\nTexts/packaged-only.txt\n";
    // The root was set before the listing was written, so anything remembered from then is dropped
    // first.
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadText("Texts/hello").value_or(""), "hello") << "read through the asset reader";
    EXPECT_FALSE(Resources::Exists("Texts/unlisted", {".txt"})) << "a file the package would not hold";
    EXPECT_EQ(Resources::List("Texts"), (std::vector<std::string>{"hello", "packaged-only"}));
    EXPECT_EQ(Resources::LoadText("Texts/packaged-only"), std::nullopt) << "listed but unreadable: no text";
}

TEST_F(AssetRootTest, ReaderReadsWholeFilesAndFailsOnMissingOnes) {
    // The odd 7 bytes keep the size from being a round number of kilobytes, so the last read comes
    // back short.
    std::string big(200 * 1024 + 7, 'x');  // more than one read chunk
    // A zero byte in the middle shows that the contents are handled by length and not as a C
    // string.
    big[123456] = '\0';
    std::ofstream(root / "big.bin", std::ios::binary) << big;
    EXPECT_EQ(Assets::Read((root / "big.bin").string()), big);
    EXPECT_EQ(Assets::Read((root / "missing.bin").string()), std::nullopt);
    EXPECT_EQ(Assets::Join("", "a/b.txt"), "a/b.txt") << "the APK's assets root is empty";
    EXPECT_EQ(Assets::Join("/r", "a/b.txt"), "/r/a/b.txt");
}

// Sprite data edited by hand: a border or pivot with a member of the wrong kind is ignored, as a
// missing one is, instead of ending the game.
TEST_F(AssetRootTest, SpriteDataOfTheWrongKindIsIgnored) {
    std::filesystem::create_directories(root / "Sprites");
    Texture picture(8, 8);
    // The three pictures are alike and differ in their data: "a" has a bad file of its own, "b" a
    // bad entry in the shared sprites.json, and "c" a good file.
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(SavePng(picture, (root / "Sprites" / (std::string(name) + ".png")).string()));
    // One wrong member is enough to drop the whole border: the 1, 3 and 4 are not kept when the
    // second value is a string. The null does the same to the pivot.
    std::ofstream(root / "Sprites/a.png.meta.json") << R"({"border": [1, "2", 3, 4], "pivot": [0, null]})";
    std::ofstream(root / "Sprites/c.png.meta.json") << R"({"border": [1, 2, 3, 4], "pivot": [0, 1]})";
    std::ofstream(root / "Sprites/sprites.json") << R"({"sprites": {"b.png": {"border": [1, 2, true, 4]}}})";
    Resources::ClearCache();
    for (const char* path : {"Sprites/a", "Sprites/b"}) {
        std::shared_ptr<Sprite> sprite;
        EXPECT_NO_THROW(sprite = Resources::LoadSprite(path)) << path;
        ASSERT_TRUE(sprite) << path;
        EXPECT_FALSE(sprite->HasBorder()) << path;
        // The centre is the pivot used when none is given. For "b" it is simply absent, for "a" it
        // was rejected.
        EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f})) << path;
    }
    // The well-formed case shows that such files are really read; without it, ignoring all sprite
    // data would pass too.
    auto good = Resources::LoadSprite("Sprites/c");
    ASSERT_TRUE(good);
    EXPECT_FLOAT_EQ(good->border[3], 4);
    EXPECT_EQ(good->pivot, (Vec2{0, 1}));
}

// A picture's header decides its memory: a downloaded one of a few hundred bytes claiming a huge size
// must not make the decoder reserve gigabytes (which ends the app on a phone).
TEST_F(AssetRootTest, PicturesOverThePixelLimitAreRefusedFromTheirHeader) {
    // Encodes a real picture by way of a file. The same file is overwritten by each call, so the
    // bytes are returned by value.
    auto png = [&](int w, int h) {
        const std::string file = (root / "p.png").string();
        EXPECT_TRUE(SavePng(Texture(w, h), file));
        return Files::Read(file).value_or("");
    };
    const std::string tooLarge = png(4100, 4100);
    // The length is given because the header contains a zero byte, at which a plain C string would
    // end. Height and width are both 0x1770, which is 6000.
    const std::string jpegHeader("\xFF\xD8\xFF\xC0\x00\x11\x08\x17\x70\x17\x70\x03", 12);  // 6000 x 6000
    // Writes the low bytes of v, lowest first: le(4100, 2) gives 04 10, as 4100 is 0x1004. At most
    // 4 bytes may be asked for, since v has 32 bits.
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // A 32-bit BMP header (its pixel rows follow when given).
    auto bmp = [&](int32_t w, int32_t h, std::string rows = {}) {
        // 54 is the 14-byte file header plus the 40-byte info header, which the 24 zero bytes
        // complete. A negative height marks rows stored top down and is written as its 32-bit
        // two's complement.
        return "BM" + le(54 + uint32_t(rows.size()), 4) + le(0, 4) + le(54, 4) + le(40, 4) +
               le(uint32_t(w), 4) + le(uint32_t(h), 4) + le(1, 2) + le(32, 2) + std::string(24, '\0') + rows;
    };
    // A GIF whose screen is one pixel and whose first image is w x h.
    auto gif = [&](int w, int h) {
        // No image data follows, so the size can only come from the image's own descriptor and not
        // from the screen.
        return "GIF89a" + le(1, 2) + le(1, 2) + std::string(3, '\0') + "," + le(0, 4) + le(w, 2) + le(h, 2) +
               '\0';
    };
    // The fourth letter of the chunk name picks the WebP variant. The RIFF size counts "WEBP", the
    // chunk name and the chunk size, 12 bytes in all, plus the body.
    auto webp = [&](const char* chunk, std::string body) {
        return "RIFF" + le(uint32_t(12 + body.size()), 4) + "WEBPVP8" + chunk + le(uint32_t(body.size()), 4) +
               body;
    };
    auto qoi = [&](uint32_t w, uint32_t h, std::string ops = {}) {
        // QOI sizes are big-endian. The zero is added as a char because it would end a string
        // literal.
        return "qoif" + be32(w) + be32(h) + "\x04" + '\0' + ops;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool decodes;
        const char* error = "larger than";
    };
    // WebP stores sizes minus one: 4999 means 5000, and the lossless header packs 4099 for 4100
    // into 14 bits per side. The 8192 x 2 picture has a longer side than the refused ones but only
    // 16384 pixels, so the limit is on the area. Cutting the PNG to 100 bytes must not change its
    // error, as the size stands at the front.
    const Case cases[] = {
        {"PNG over the limit", tooLarge, false},
        {"PNG over the limit, cut short", tooLarge.substr(0, 100), false},
        {"JPEG header over the limit", jpegHeader, false},
        {"long thin PNG under the limit", png(8192, 2), true},
        {"BMP header over the limit", bmp(4100, 4100), false},
        {"top-down BMP header over the limit", bmp(4100, -4100), false},
        {"GIF image over the limit on a small screen", gif(4100, 4100), false},
        {"extended WebP canvas over the limit", webp("X", std::string(4, '\0') + le(4999, 3) + le(4999, 3)),
         false},
        {"lossless WebP over the limit", webp("L", "\x2f" + le(4099 | (4099u << 14), 4)), false},
        {"QOI header over the limit", qoi(4100, 4100), false},
        {"a format whose size is not read first", std::string("II*\0", 4) + le(8, 4) + std::string(64, '\0'),
         false, "not a"},
        {"small BMP", bmp(2, 2, std::string(16, '\x7f')), true},
        {"one-pixel QOI", qoi(1, 1, "\xff\x10\x20\x30\xff" + std::string(7, '\0') + "\x01"), true},
    };
    // Keeps the limit between the largest accepted case and the 4100 x 4100 ones, 16810000 pixels.
    // A limit moved outside that span stops the build instead of leaving the cases without
    // meaning.
    static_assert(kMaxPicturePixels < 4100ull * 4100ull && kMaxPicturePixels >= 8192ull * 2ull);
    for (const Case& c : cases) {
        std::string error;
        auto texture = DecodeTexture(c.bytes, &error);
        EXPECT_EQ(texture != nullptr, c.decodes) << c.what << ": " << error;
        if (!c.decodes) {
            // Many of the refused inputs are bare headers that could not be decoded anyway. The
            // message is what shows that they failed for their size.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        }
    }
}

}  // namespace
