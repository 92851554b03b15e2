// Remote pictures, currency icons, colour texts, screen shape and directory removal.
#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/effects/particle_system.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/texture.h"
#include "engine/ui/image.h"
#include "sdk/core/sdk_config.h"
#include "tests/sdk_core/loopback_start.h"
#include "tests/sdk_core/request_support.h"

namespace sdk_test {
namespace {

using sdk::SDKTool;

// Covers the SDKTool helpers that change widgets, particle systems and directories. For the
// picture tests a small PNG is written to disk, read back as bytes and served by a loopback
// server, and a counter of served pictures shows whether a request went out or the cache answered.
// Downloads finish only while frames run, so those tests step frames until a callback, a sprite
// change or a log line appears. The other tests call the helpers directly and look at the result
// at once.
std::string PngBytes(int width, int height, const std::filesystem::path& dir) {
    engine::Texture texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture.SetPixel(x, y, 0xFF0000FFu);
    const std::string path = (dir / "picture.png").string();
    EXPECT_TRUE(engine::SavePng(texture, path));
    return engine::Files::Read(path).value_or("");
}

// Serves three kinds of answer: a real picture for paths below /pic/, a page that is no picture,
// and a picture held back until the test releases it.
class PictureTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The directory has to exist before PngBytes saves its picture there.
        std::filesystem::create_directories(dataDir);
        png = PngBytes(6, 4, dataDir);
        // Each connection serves one request, so no idle connection delays the server's stop.
        server.server.set_keep_alive_max_count(1);
        server.server.Get(R"(/pic/.*)", [this](const httplib::Request&, httplib::Response& res) {
            ++downloads;
            res.set_content(png, "image/png");
        });
        server.server.Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html></html>", "text/html");
        });
        server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.StallUntilReleased();
            res.set_content(png, "image/png");
        });
        StartServer(server);
        widget = engine::GameObject::Create("icon", nullptr, true)->AddComponent<engine::ui::Image>();
    }
    void TearDown() override {
        // Released before the base teardown, because a handler still waiting in /slow would keep a
        // server thread blocked.
        server.ReleaseStalled();
        SdkTest::TearDown();
    }

    testing_net::LoopbackServer server;
    std::string png;
    // Atomic because the server's threads count while the test thread reads.
    std::atomic<int> downloads{0};
    engine::ui::Image* widget = nullptr;
};

TEST_F(PictureTest, FirstShowDownloadsLaterShowsComeFromTheCacheAtOnce) {
    const std::string url = server.Url("/pic/a.png");
    int called = 0;
    SDKTool::SetNetImage(widget, url, [&] { ++called; });
    EXPECT_EQ(called, 0) << "an uncached picture calls back later";
    // The cache is filled by the same download that calls back, so after this wait the widget's
    // sprite and the cached one are the same object.
    ASSERT_TRUE(FramesUntil([&] { return called > 0; }));
    ASSERT_TRUE(widget->sprite());
    EXPECT_EQ(widget->sprite()->rect, (engine::Rect{0, 0, 6, 4}));
    EXPECT_EQ(widget->sprite()->pivot.x, 0);
    EXPECT_EQ(widget->sprite()->pivot.y, 0);
    EXPECT_EQ(SDKTool::CachedPicture(url), widget->sprite());

    // No frame runs between this call and the check, so the second callback can only have come
    // from within SetNetImage.
    SDKTool::SetNetImage(widget, url, [&] { ++called; });
    EXPECT_EQ(called, 2) << "a cached picture calls back before SetNetImage returns";
    EXPECT_EQ(downloads.load(), 1);
}

TEST_F(PictureTest, FailedDownloadsAreLoggedOnlyAndNeverCallBack) {
    int called = 0;
    const std::string notAPicture = server.Url("/page");
    const std::string refused = "http://127.0.0.1:1/pic.png";
    // The two addresses fail at different stages: /page answers properly but its content does not
    // decode as a picture, while the other gives no connection at all.
    for (const std::string& url : {notAPicture, refused}) {
        sdk::SDKGaming::Run(SDKTool::RequestDownload(url, SDKTool::ImageTarget(widget), [&] { ++called; }));
        // With no callback on failure, the log line is the only sign that the download has ended.
        FramesUntil([&] { return Logged(url + " 错误 "); });
        EXPECT_TRUE(Logged(url + " 错误 ")) << url;
        EXPECT_FALSE(SDKTool::CachedPicture(url)) << url;
    }
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(widget->sprite()) << "the widget keeps its previous picture";
}

TEST_F(PictureTest, AWidgetDestroyedDuringTheDownloadGetsNothing) {
    const std::string url = server.Url("/slow");
    int called = 0;
    SDKTool::SetNetImage(widget, url, [&] { ++called; });
    // One frame lets the download get under way, so the widget disappears in the middle of it and
    // not before it.
    Frames(1);
    // The widget pointer is dead from here on; the remaining checks use only the counter and the
    // cache.
    engine::DestroyImmediate(widget->gameObject());
    server.ReleaseStalled();
    // The result of this wait is deliberately unchecked: with or without an error line, there must
    // be no callback and no cached picture.
    FramesUntil([&] { return Logged(url + " 错误 "); });
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(SDKTool::CachedPicture(url));
}

TEST_F(PictureTest, CurrencyIconOfTheLastMatchingEntryElseThePictureAtTheUrl) {
    // A reference to the shared configuration, so the assignment below changes what
    // SetCurrencyIcon looks up.
    auto& currencies = sdk::SDKConfig::Instance().currencyConfig;
    currencies = {{"GOLD_COIN", "Cash", "Sprites/Icons/cash_usd"},
                  {"SILVER_COIN", "Coins", "Sprites/Icons/coin_silver"},
                  {"GOLD_COIN", "Cash", "Sprites/Icons/coin_gold"}};
    // GOLD_COIN is listed twice and the later entry wins, giving coin_gold and not cash_usd. A
    // matching entry also takes precedence over the url, hence no download.
    SDKTool::SetCurrencyIcon(widget, "GOLD_COIN", server.Url("/pic/unused.png"));
    ASSERT_TRUE(widget->sprite());
    EXPECT_EQ(widget->sprite(), engine::Resources::LoadSprite("Sprites/Icons/coin_gold"));
    EXPECT_TRUE(widget->preserveAspect);
    EXPECT_EQ(downloads.load(), 0);

    const auto gold = widget->sprite();
    SDKTool::SetCurrencyIcon(widget, "OTHER", "");
    EXPECT_EQ(widget->sprite(), gold) << "no entry and no url: unchanged";

    const std::string other = server.Url("/pic/other.png");
    SDKTool::SetCurrencyIcon(widget, "OTHER", other);
    // The old sprite stays until the download is done, so a change away from it marks the end of
    // the wait.
    FramesUntil([&] { return widget->sprite() != gold; });
    EXPECT_EQ(widget->sprite(), SDKTool::CachedPicture(other));
    EXPECT_EQ(downloads.load(), 1);

    SDKTool::SetCurrencyIcon(static_cast<engine::ui::Image*>(nullptr), "GOLD_COIN", "");  // nothing happens
}

TEST_F(SdkTest, ParticleSystemsBelowARootJoinTheViewsSortingLayer) {
    engine::SortingLayers::Set({"Default", "Game", "SDKView"});
    engine::GameObject* root = engine::GameObject::Create("view");
    auto* near =
        engine::GameObject::Create("burst", root->transform())->AddComponent<engine::ParticleSystem>();
    engine::GameObject* hidden = engine::GameObject::Create("hidden", root->transform());
    auto* far =
        engine::GameObject::Create("glow", hidden->transform())->AddComponent<engine::ParticleSystem>();
    // Switching off the parent makes the "glow" system inactive without touching it, which shows
    // that the search below the root includes inactive branches.
    hidden->SetActive(false);
    near->sortingOrder = 4;
    far->sortingOrder = 7;
    SDKTool::SetParticleLayer(root->transform(), "SDKView", -1);
    EXPECT_EQ(near->sortingLayerName(), "SDKView");
    EXPECT_EQ(far->sortingLayerName(), "SDKView") << "inactive systems too";
    EXPECT_EQ(near->sortingOrder, 4) << "a negative order leaves the orders alone";
    EXPECT_EQ(far->sortingOrder, 7);
    // Zero is a real order, unlike -1: it replaces the 7 that the previous call left alone.
    SDKTool::SetParticleLayer(root->transform(), "Game", 0);
    EXPECT_EQ(near->sortingLayerName(), "Game");
    EXPECT_EQ(far->sortingOrder, 0);
}

TEST(SdkToolMiscTest, HexColoursReadAsFourBytes) {
    struct Case {
        const char* hex;
        std::optional<engine::Color> color;
    };
    // Digits are red, green, blue, alpha in pairs and in either letter case: BD is 11 * 16 + 13 =
    // 189, so green becomes 189/255. Alpha is required; six digits give no colour and are not
    // taken as opaque.
    const Case cases[] = {
        {"FFBD00FF", engine::Color{1, 189 / 255.0f, 0, 1}},
        {"FFFFFF00", engine::Color{1, 1, 1, 0}},
        {"dfd4ffff", engine::Color{223 / 255.0f, 212 / 255.0f, 1, 1}},
        {"FFBD00", std::nullopt},
        {"GGBD00FF", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SDKTool::HexToColor(c.hex), c.color) << c.hex;
}

TEST(SdkToolMiscTest, PhonesAreTallerThanThreeToTwo) {
    // The limit itself is excluded: 1620/1080 is exactly 1.5 and no phone, 1920/1080 is about 1.78
    // and one, 2048/1536 about 1.33. An empty size also gives false.
    EXPECT_FALSE(SDKTool::IsPhone({1080, 1620}));
    EXPECT_TRUE(SDKTool::IsPhone({1080, 1920}));
    EXPECT_FALSE(SDKTool::IsPhone({1536, 2048}));
    EXPECT_FALSE(SDKTool::IsPhone({0, 0}));
}

TEST(SdkToolMiscTest, DeletesAWholeTreeAndReportsAMissingOne) {
    namespace fs = std::filesystem;
    // The process number in the name keeps test runs at the same time out of each other's trees.
    const fs::path root = fs::temp_directory_path() / ("br-sdk-tree-" + std::to_string(::getpid()));
    fs::create_directories(root / "a" / "b");
    fs::create_directories(root / "empty");
    std::ofstream(root / "top.txt") << "x";
    std::ofstream(root / "a" / "mid.txt") << "y";
    std::ofstream(root / "a" / "b" / "deep.txt") << "z";
    EXPECT_TRUE(SDKTool::DeleteADirectory(root.string()));
    EXPECT_FALSE(fs::exists(root));
    // The tree is gone by now, so the same call reports false.
    EXPECT_FALSE(SDKTool::DeleteADirectory(root.string()));
}

TEST(SdkToolMiscTest, DeletingATreeRemovesItsLinksWithoutFollowingThemAndRefusesAFile) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("br-sdk-links-" + std::to_string(::getpid()));
    // The link's target lies beside the tree, not in it, so a deletion that followed the link
    // would take keep.txt with it.
    const fs::path root = base / "tree", outside = base / "outside";
    fs::create_directories(root);
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "k";
    fs::create_directory_symlink(outside, root / "link");
    std::ofstream(base / "file.txt") << "f";

    EXPECT_TRUE(SDKTool::DeleteADirectory(root.string()));
    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(fs::exists(outside / "keep.txt")) << "the link's target is not the tree's";
    // Only directories are accepted: a file's path gives false and the file stays.
    EXPECT_FALSE(SDKTool::DeleteADirectory((base / "file.txt").string()));
    EXPECT_TRUE(fs::exists(base / "file.txt"));
    fs::remove_all(base);
}

}  // namespace
}  // namespace sdk_test
