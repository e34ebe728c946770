/*
 * Checks which requests get through DeviceServices to the platform: web addresses, shipped pages,
 * vibration pulses and keeping the screen awake. The first fixture takes the services from a
 * Scene, calls them, then reads what the HeadlessDeviceBackend recorded and what the LogCapture
 * caught. Both records grow during a test, so later expectations depend on the calls before them.
 * The second fixture drives SdlDeviceBackend against SDL's own screen saver state, which needs the
 * video subsystem up first.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/device_services.h"
#include "engine/core/headless_device_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/web_address.h"
#include "engine/platform/sdl_device_backend.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

class DeviceServicesTest : public ::testing::Test {
protected:
    // Looks the backend up on each call, so it follows a SetBackend. The cast to a reference
    // throws std::bad_cast when another kind of backend is installed, which fails the test at
    // once.
    HeadlessDeviceBackend& Headless() {
        return dynamic_cast<HeadlessDeviceBackend&>(services.Backend());
    }

    // Has to stay above services, which is initialised from it; members are built in the order
    // they are declared.
    Scene scene;
    DeviceServices& services = scene.System<DeviceServices>();
    LogCapture log;
};

TEST_F(DeviceServicesTest, OnlyHttpAndHttpsAddressesWithAHostReachTheBrowser) {
    const std::vector<std::string_view> good = {
        "http://example.org",
        "https://example.org/privacy-policy.html",
        "https://example.org:8443/a/b?lang=de&x=%20#top",
        "HTTPS://EXAMPLE.ORG",
        "HtTp://a",
        "https://example.org?q",
    };
    const std::vector<std::string_view> bad = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript://example.org/%0Aalert(1)",
        "data:text/html,<b>hi</b>",
        "ftp://example.org",
        "mailto:someone@example.org",
        "httpx://example.org",
        "http:example.org",
        "http:/example.org",
        "example.org",
        "//example.org",
        "http://",
        "https://",
        "http:///etc/passwd",
        "https://?q",
        "https://#top",
        " https://example.org",
        "https://example.org/a b",
        "https://example.org\n",
        "https://example.org\r\nX: y",
        "https://exam\tple.org",
        "https://example.org\x7f",
        "https://ex\0ample.org"sv,
        "https://ex\xC3\xA4mple.org",
    };
    for (std::string_view address : good) {
        EXPECT_TRUE(CheckWebAddress(address).ok) << address;
        EXPECT_TRUE(services.OpenUrl(address)) << address;
    }
    EXPECT_EQ(Headless().OpenedUrls(), std::vector<std::string>(good.begin(), good.end()));
    for (const LogCapture::Line& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }

    log.Clear();
    for (std::string_view address : bad) {
        const WebAddressCheck check = CheckWebAddress(address);
        EXPECT_FALSE(check.ok) << EscapedForLog(address);
        EXPECT_FALSE(check.reason.empty()) << EscapedForLog(address);
        EXPECT_FALSE(services.OpenUrl(address)) << EscapedForLog(address);
    }
    EXPECT_EQ(Headless().OpenedUrls().size(), good.size()) << "no bad address is handed on";
    ASSERT_EQ(log.Lines().size(), bad.size()) << "one warning per refused address";
    for (const LogCapture::Line& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
    }
}

TEST_F(DeviceServicesTest, ARefusalNamesTheAddressWithItsControlCharactersEscaped) {
    services.OpenUrl("https://example.org\r\nfake line");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The doubled backslashes stand for the literal text \x0D\x0A, so the line break inside the
    // address does not split the log entry in two.
    EXPECT_EQ(log.Lines()[0].text,
              "Not opening \"https://example.org\\x0D\\x0Afake line\": the address holds a "
              "space, a control character or a non-ASCII byte");
    services.OpenUrl("file:///etc/passwd");
    EXPECT_EQ(log.Lines()[1].text, "Not opening \"file:///etc/passwd\": only http:// and "
                                   "https:// addresses are opened");
}

TEST_F(DeviceServicesTest, TheHeadlessBackendLogsWhatItWouldOpen) {
    services.OpenUrl("https://example.org/privacy");
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Would open https://example.org/privacy in the browser"});
}

// A scene names the page; only a plain file beside the game gets to the platform.
TEST_F(DeviceServicesTest, OnlyAPlainHtmlFileNameReachesTheShippedPages) {
    // Has to be on for the name checks, because without shipped pages even a good name is refused,
    // as the end of the test shows.
    Headless().SetShipsPages(true);
    for (const std::string_view page : {"privacy.html"sv, "how-to_2.html"sv}) {
        EXPECT_TRUE(services.OpenShippedPage(page)) << page;
    }
    for (const std::string_view page :
         {"../privacy.html"sv, "/etc/privacy.html"sv, "javascript:alert(1).html"sv,
          "https://example.org/p.html"sv, ".html"sv, "privacy.htm"sv, "privacy.html?x"sv,
          "a b.html"sv, "priv\xC3\xA9.html"sv, ""sv}) {
        EXPECT_FALSE(services.OpenShippedPage(page)) << EscapedForLog(page);
    }
    EXPECT_EQ(Headless().OpenedPages(),
              (std::vector<std::string>{"privacy.html", "how-to_2.html"}));
    EXPECT_EQ(log.Count("Not opening the page \"../privacy.html\": only a plain .html file "
                        "name beside the game is opened"),
              1);
    Headless().SetShipsPages(false);
    EXPECT_FALSE(services.OpenShippedPage("privacy.html")) << "a platform without pages";
}

TEST_F(DeviceServicesTest, OnlyAPulseWithALengthReachesTheDevice) {
    for (const int milliseconds : {0, -20, 25}) {
        services.Vibrate(milliseconds);
    }
    // The braces make a list holding the one value 25; zero and the negative length were dropped
    // before the backend.
    EXPECT_EQ(Headless().Pulses(), std::vector<int>{25});
}

TEST_F(DeviceServicesTest, ANewBackendTakesOverTheAwakeScreen) {
    EXPECT_FALSE(services.ScreenKeptAwake());
    services.KeepScreenAwake(true);
    EXPECT_TRUE(services.ScreenKeptAwake());
    EXPECT_TRUE(Headless().ScreenAwake());

    auto replacement = std::make_unique<HeadlessDeviceBackend>();
    // Taken before the move empties replacement; the object itself lives on because the services
    // own it from then on.
    const HeadlessDeviceBackend* installed = replacement.get();
    services.SetBackend(std::move(replacement));
    EXPECT_EQ(&services.Backend(), installed);
    // The test never asks the new backend itself to stay awake, so SetBackend must have handed the
    // state over.
    EXPECT_TRUE(installed->ScreenAwake());

    services.SetBackend(nullptr);
    EXPECT_EQ(&services.Backend(), installed) << "nullptr keeps the backend";
    services.KeepScreenAwake(false);
    EXPECT_FALSE(installed->ScreenAwake());
    EXPECT_FALSE(services.ScreenKeptAwake());
}

// SDL's dummy video driver keeps the screen saver state without a display.
class SdlDeviceBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver while the video subsystem starts, so the variable has to be set
        // before that; the 1 overwrites a value already present.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEODRIVER");
    }
};

TEST_F(SdlDeviceBackendTest, TheScreenSaverIsOffWhileTheScreenIsKeptAwake) {
    // SDL 2 normally turns the screen saver off when video starts, so the test switches it on to
    // begin from a known state.
    SDL_EnableScreenSaver();
    {
        SdlDeviceBackend backend;
        backend.KeepScreenAwake(true);
        EXPECT_FALSE(SDL_IsScreenSaverEnabled());
        backend.KeepScreenAwake(false);
        EXPECT_TRUE(SDL_IsScreenSaverEnabled());
        // Leaves the screen held awake at the end of the scope, so the last check sees what the
        // destructor did.
        backend.KeepScreenAwake(true);
        EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    }
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "a destroyed backend gives the screen saver back";
}

} // namespace
} // namespace engine
