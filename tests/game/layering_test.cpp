/*
 * Scans the sources under game/ as text and fails when an include climbs or crosses the folder
 * layers. The layer table becomes a folder-to-rank map, the scan compares the ranks of both ends
 * of each include, and the single test prints the collected breaks together, so one run shows them
 * all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// game/'s folders from the bottom layer up; a file includes from its own folder or a
// lower layer, never from a sibling of its layer or above (game/README.md).
const std::vector<std::vector<std::string>> kLayers = {
    {"base"},
    {"camera", "presentation"},
    {"play"},
    {"ball", "control", "ai", "menu"},
    {"match", "bot"},
    {"hud", "replay"},
    {"setup"},
};

// The rank is the row's index in kLayers, so base is 0, play is 2 and setup is 6; folders sharing
// a row share a rank.
std::map<std::string, int> LayerOfFolder() {
    std::map<std::string, int> layer;
    for (int i = 0; i < static_cast<int>(kLayers.size()); ++i) {
        for (const std::string& folder : kLayers[i]) {
            layer[folder] = i;
        }
    }
    return layer;
}

// Every include of another game folder that breaks the layering, as "file -> header".
std::vector<std::string> LayerBreaks(const fs::path& gameDir) {
    const std::map<std::string, int> layer = LayerOfFolder();
    // Captures the folder after game/; a header directly in game/ has no such segment and doesn't
    // match.
    const std::regex include(R"re(^\s*#\s*include\s*"game/([^/"]+)/[^"]+")re");
    std::vector<std::string> breaks;
    for (const fs::directory_entry& folder : fs::directory_iterator(gameDir)) {
        if (!folder.is_directory()) {
            continue;
        }
        const std::string from = folder.path().filename().string();
        // An unlisted folder is itself a break, so a new one must be given a layer; this also
        // keeps layer.at(from) below from throwing.
        if (!layer.contains(from)) {
            breaks.push_back("game/" + from + "/ is in no layer");
            continue;
        }
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
            std::ifstream in(file.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, include) || m[1] == from) {
                    continue;
                }
                const auto to = layer.find(m[1]);
                // Equal ranks fail too: ball including control is 3 against 3, while play
                // including camera is 1 against 2 and passes.
                if (to == layer.end() || to->second >= layer.at(from)) {
                    breaks.push_back(fs::relative(file.path(), gameDir.parent_path()).string() +
                                     " -> " + line);
                }
            }
        }
    }
    return breaks;
}

TEST(GameLayering, EveryIncludeGoesDownALayer) {
    const fs::path gameDir = fs::path(TF_SOURCE_DIR) / "game";
    // Stops here on a wrong path, since directory_iterator would throw on a missing directory.
    ASSERT_TRUE(fs::is_directory(gameDir));
    const std::vector<std::string> breaks = LayerBreaks(gameDir);
    std::string listed;
    for (const std::string& b : breaks) {
        listed += "\n  " + b;
    }
    EXPECT_TRUE(breaks.empty()) << "includes against game/'s layers:" << listed;
}

} // namespace
} // namespace game::testing
