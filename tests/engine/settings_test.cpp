// settings.json: the addresses the game opens, and one clear error when the file is broken.
#include "Probe.h"
#include "engine/platform/Settings.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace testing_support;

namespace {

// "what" is used unchanged as the test's name, so it may hold only letters, digits and
// underscores. "message" is the part of the error that follows the file's path.
struct SettingsFile {
    const char* what;
    const char* text;
    const char* message;
};

// Each test gets its own folder, which serves as scenes_dir; settings.json is looked for there.
// start() writes the file first, while start_as_is() takes the folder as the test left it.
struct Settings : EngineFixture {
    std::filesystem::path dir;
    void SetUp() override {
        EngineFixture::SetUp();
        char tmpl[] = "/tmp/prankhouse-settings-XXXXXX";
        // The path copies the name, so it outlives the local array that mkdtemp filled in.
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::unique_ptr<engine::Engine> start(const std::string& text) {
        std::ofstream(dir / "settings.json") << text;
        return start_as_is();
    }
    // The settings are read while the Engine is constructed, so a bad file shows itself as an
    // exception from this call and no engine is returned.
    std::unique_ptr<engine::Engine> start_as_is() {
        engine::EngineConfig config;
        config.scenes_dir = dir.string();
        return std::make_unique<engine::Engine>(std::move(config));
    }
};

struct BrokenSettings : Settings, ::testing::WithParamInterface<SettingsFile> {};

TEST_P(BrokenSettings, ABrokenFileStopsTheStartNamingTheFileAndThePlace) {
    const SettingsFile& c = GetParam();
    try {
        start(c.text);
        FAIL() << "expected " << c.message;
    } catch (const engine::SettingsError& e) {
        // The full path of the file must stand directly before the message, which shows both that
        // the right file is named and where in it the fault lies.
        EXPECT_THAT(e.what(),
                    ::testing::HasSubstr((dir / "settings.json").string() + ": " + c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BrokenSettings,
    ::testing::Values(SettingsFile{"syntax",
                                   "// addresses\n{\n  \"links\": {\n    \"a\": \"x\",\n  }\n}",
                                   "parse error at line 5"},
                      SettingsFile{"not_an_object", "[1, 2]", "the top: must be an object"},
                      // Past a double: nlohmann's out_of_range, not a parse error.
                      SettingsFile{"number_overflow", R"({ "links": { "a": 1e400 } })",
                                   "number overflow parsing '1e400'"},
                      SettingsFile{"links_not_an_object", R"({ "links": ["https://x"] })",
                                   "links: must be an object of names and addresses"},
                      SettingsFile{"address_not_a_string", R"({ "links": { "store_page": 7 } })",
                                   "links.store_page: must be a string"},
                      // What the system's opener would take for an option, a file or a program.
                      SettingsFile{"an_option", R"({ "links": { "store_page": "--help" } })",
                                   "links.store_page: must be an http:// or https:// address"},
                      SettingsFile{"a_file", R"({ "links": { "a": "file:///etc/passwd" } })",
                                   "links.a: must be an http:// or https:// address"},
                      SettingsFile{"a_program", R"({ "links": { "a": "/bin/sh" } })",
                                   "links.a: must be an http:// or https:// address"},
                      SettingsFile{"no_host", R"({ "links": { "a": "https://" } })",
                                   "links.a: must be an http:// or https:// address"},
                      SettingsFile{"a_space", R"({ "links": { "a": "https://x.org/a b" } })",
                                   "links.a: must be an http:// or https:// address"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// What a link may open, in a browser's tab as on the desktop: a script or a data address would
// run in the page's own origin there.
TEST(WebAddress, OnlyAWholeHttpOrHttpsAddressIsOne) {
    struct Case {
        const char* address;
        bool web;
    };
    // The scheme's case does not matter, but a host must follow the two slashes. An https address
    // inside a blob: one does not count, and control characters such as a tab or \x7f spoil an
    // otherwise good address.
    for (const Case& c :
         {Case{"https://example.org/privacy", true}, Case{"http://x.org", true},
          Case{"HTTPS://Example.org/", true}, Case{"https://", false}, Case{"http:/x.org", false},
          Case{"javascript:alert(1)", false}, Case{"data:text/html,<b>hi</b>", false},
          Case{"file:///etc/passwd", false}, Case{"blob:https://x.org/1", false},
          Case{"//x.org", false}, Case{"https://x.org/\x7f", false},
          Case{"https://x.org/a\tb", false}, Case{"", false}})
        EXPECT_EQ(engine::web_address(c.address), c.web) << c.address;
}

TEST_F(Settings, LinksOpenTheirAddressAndAnUnknownOneIsLogged) {
    engine_ = start(R"({ "links": { "promoted_game": "https://example.org/game" } })");
    engine_->log().keep_lines(true);
    std::string opened;
    // Takes the place of the real opener, so no browser starts and the address can be checked.
    engine_->link_opener = [&](const std::string& address) { opened = address; };
    engine_->open_link("promoted_game");
    engine_->open_link("store_page");
    // Still the first address after both calls, so the unknown name did not reach the opener with
    // another one.
    EXPECT_EQ(opened, "https://example.org/game");
    ASSERT_EQ(engine_->log().lines().size(), 2u);
    EXPECT_EQ(engine_->log().lines()[1].text,
              "No address for the link \"store_page\" in settings.json");
}

TEST_F(Settings, WhatIsNoFileInItsPlaceIsRefusedUnread) {
    const std::string file = (dir / "settings.json").string();
    // Tries to start with whatever now lies at the file's path. ADD_FAILURE lets the remaining
    // cases run even if one start succeeds.
    const auto refused = [&](const char* says) {
        try {
            start_as_is();
            ADD_FAILURE() << "started; expected " << says;
        } catch (const engine::SettingsError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(file + ": " + says));
        }
    };
    // Nothing is there yet, and remove then simply returns false. The later removals are needed:
    // mkfifo and create_directory both want the path to be free.
    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    refused("is not a regular file");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    refused("is not a regular file");
    std::filesystem::remove(file);
    std::ofstream(file).close();
    // 1048576 + 1 bytes, the smallest size over the limit.
    std::filesystem::resize_file(file, (std::uintmax_t{1} << 20) + 1); // sparse
    refused("is larger than 1 MiB");
}

// A missing file is a normal start, unlike a pipe, a folder or an oversized file in its place,
// which stop it.
TEST_F(Settings, NoFileMeansNoAddresses) {
    std::filesystem::remove(dir / "settings.json");
    engine::EngineConfig config;
    config.scenes_dir = dir.string();
    EXPECT_NO_THROW(engine::Engine{std::move(config)});
}

} // namespace
