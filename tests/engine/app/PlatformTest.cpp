// The system calls through the null (headless) backend: which addresses reach a browser, what is
// logged, the cursor and screen settings, and which platform game code talks to.
#include "engine/app/Platform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

namespace {

// A headless platform whose browser records what it was handed.
class RecordingPlatform final : public engine::Platform {
 public:
  std::vector<std::string> opened;
  std::string Open(const engine::AppOptions&) override { return {}; }
  bool PumpEvents() override { return true; }
  float FrameDelta() override { return 1.f / 60.f; }
  bool HasGraphics() const override { return false; }

 protected:
  // Reached through OpenUrl once the address has been accepted. Returning true here is what lets
  // OpenUrl report success.
  bool LaunchBrowser(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

class PlatformTest : public ::testing::Test {
 protected:
  // A new capture for each test, so log counts start from zero.
  testing_support::LogCapture log;
};

TEST_F(PlatformTest, OnlyHttpAndHttpsAddressesReachTheBrowser) {
  struct Case {
    std::string url;
    bool opens;
  };
  // The address with a NUL inside needs its length of 22 (20 characters, the NUL and the x);
  // without it the string would end at the NUL and become a good address. The last case is over
  // the limit by the 20 characters before the padding.
  const std::vector<Case> cases = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c#d", true},
      {"", false},
      {"example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--option", false},
      {std::string("https://example.org/\0x", 22), false},
      {"https://example.org/" + std::string(engine::Platform::kMaxUrlLength, 'a'), false},
  };
  RecordingPlatform platform;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 40));
    // Cleared for each case, so exactly one warning belongs to this address.
    log.Clear();
    EXPECT_EQ(platform.OpenUrl(c.url), c.opens);
    // UrlRefusal gives the reason, empty when there is none, and must agree with OpenUrl.
    EXPECT_EQ(engine::Platform::UrlRefusal(c.url).empty(), c.opens);
    if (c.opens) {
      expected.push_back(c.url);
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
      EXPECT_TRUE(log.Contains("open address refused", engine::LogLevel::Warning));
    }
  }
  // Comparing the whole list shows that accepted addresses arrive unchanged and in order, capitals
  // included, and that no refused one slipped in.
  EXPECT_EQ(platform.opened, expected);
}

TEST_F(PlatformTest, TheHeadlessBackendLogsAndDoesNothing) {
  engine::HeadlessPlatform platform;
  ASSERT_EQ(platform.Open({}), "");
  EXPECT_FALSE(platform.OpenUrl("https://example.org"));  // no browser here: not opened, and said so
  EXPECT_TRUE(log.Contains("is not opened", engine::LogLevel::Info));
  // There is no window here, so the area is empty.
  EXPECT_EQ(platform.GetSafeArea(), (engine::SafeArea{0, 0, 0, 0}));
  EXPECT_TRUE(platform.CursorVisible());
  // The settings have no screen to act on, but are remembered and read back.
  platform.SetCursorVisible(false);
  EXPECT_FALSE(platform.CursorVisible());
  EXPECT_FALSE(platform.KeepScreenAwake());
  platform.SetKeepScreenAwake(true);
  EXPECT_TRUE(platform.KeepScreenAwake());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(PlatformTest, GameCodeTalksToTheInstalledPlatformOrAHeadlessOne) {
  // Nothing is installed yet, so this is the built-in fallback; its address is kept for the
  // comparison at the end.
  engine::Platform& fallback = engine::Platform::Current();
  EXPECT_FALSE(fallback.HasGraphics());
  {
    // Leaves scope while still installed, with no call to uninstall it.
    RecordingPlatform platform;
    engine::Platform::Install(&platform);
    EXPECT_EQ(&engine::Platform::Current(), &platform);
    engine::Platform::Current().OpenUrl("https://example.org");
    EXPECT_EQ(platform.opened.size(), 1u);
  }
  // A destroyed platform is never handed out.
  EXPECT_EQ(&engine::Platform::Current(), &fallback);
}

}  // namespace
