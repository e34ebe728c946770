/*
 * Builds a small match scene from a JSON file and text fragments, loads it and gives tests short
 * access to its parts. SetUp patches the parsed table, appends cubes and further objects, lets
 * Edit change the result, and only then loads the text. It then runs one frame and clears the log,
 * so a test begins with a scene that has already been stepped. Components find each other by path,
 * so a renamed object needs the same change in each field that mentions it.
 */
#pragma once

#include <string>

#include "engine/physics/mesh_collider.h"
#include "engine/ui/text.h"
#include "game/match/countdown.h"
#include "game/match/score_cube.h"
#include "game/match/score_manager.h"
#include "game/match/score_up_plane_script.h"
#include "game_fixture.h"

namespace game::testing {

// The small table made into a match: three blue and two red score cubes, a countdown,
// both overlays, the result texts, menu buttons and three level buttons, all wired to
// the score manager. The goal plane credits the opponent.
class MatchTest : public GameTest {
protected:
    void SetUp() override {
        engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
        // The indices rely on the order in small_table.json: the table must be its first object,
        // and the component that takes the match fields must be the table's second.
        engine::Json& table = file["objects"][0];
        // The assignment replaces the component's whole fields object, so values the file gave
        // there are dropped unless they are repeated here.
        table["components"][1]["fields"] = engine::Json::parse(R"({
            "timeBeforeWINTextAppears": 1, "timeBeforeMenuAppears": 1,
            "ballScript": "Table/Ball", "countdown": "Countdown",
            "scoreUpPlaneColliders": ["Table/Goal/ScoreUpPlane"],
            "winText": "Texts/Win", "loseText": "Texts/Lose",
            "blueWinText": "Texts/BlueWins", "redWinText": "Texts/RedWins",
            "toSubmenuButton": "ToSubmenu",
            "singleplayerButton": "Menu/Single", "multiplayerButton": "Menu/Two",
            "privacyPolicyButton": "Menu/Privacy", "inGameMenuButton": "ToSubmenu",
            "loadLevelButtons": ["Menu/Level0", "Menu/Level1", "Menu/Level2"]
        })");
        // Numbers start at 1 because they become part of the name: the cubes are LittleBlueCube1
        // to LittleBlueCube3, which BlueCube looks up below the table.
        for (int i = 1; i <= 3; ++i) {
            table["children"].push_back(Cube("LittleBlueCube", i));
        }
        for (int i = 1; i <= 2; ++i) {
            table["children"].push_back(Cube("LittleRedCube", i));
        }
        // These go in as top-level objects, so their paths start with their own name, as in
        // "Texts/Win", while the cubes are reached through "Table/".
        for (const char* extra : {kCountdown, kOverlays, kTexts, kMenu, kToSubmenu}) {
            file["objects"].push_back(engine::Json::parse(extra));
        }
        // Edit has to come before the dump, since the loader sees only the dumped text. It also
        // comes after the additions, so an override can change those too.
        Edit(file);
        // A fatal failure inside a helper leaves just that helper. The macro makes SetUp stop as
        // well, so no frame is run on a scene that failed to load.
        ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
        Frame();
        // Messages from loading and from the first frame are removed, so a test that searches the
        // log finds what its own steps wrote.
        log.Clear();
    }

    // A test changes the scene file here before it is loaded.
    virtual void Edit(engine::Json& /*file*/) {}

    ScoreManager& Manager() { return Get<ScoreManager>("Table"); }
    Countdown& Count() { return Get<Countdown>("Countdown"); }
    // The number is the one in the cube's name, from 1 to 3 in the scene as built here.
    ScoreCube& BlueCube(int number) {
        return Get<ScoreCube>("Table/LittleBlueCube" + std::to_string(number));
    }
    bool PlaneArmed() { return Get<engine::MeshCollider>("Table/Goal/ScoreUpPlane").Enabled(); }
    float FontSize(std::string_view path) { return Get<engine::Text>(path).FontSize(); }
    bool Active(std::string_view path) { return Object(path).ActiveInHierarchy(); }

private:
    static engine::Json Cube(const std::string& tag, int number) {
        engine::Json cube = engine::Json::parse(
            R"({"components": [{"type": "ScoreCube", "fields": {"delay": 0.5}}]})");
        cube["name"] = tag + std::to_string(number);
        cube["tag"] = tag;
        // The number spreads the cubes along x: cube 1 stands at 0.1 and cube 3 at 0.3, at the
        // same height and depth.
        cube["position"] = {0.1f * number, 0.9f, 0.4f};
        cube["components"][0]["fields"]["cubeNumber"] = number;
        return cube;
    }

    static constexpr const char* kCountdown = R"({"name": "Countdown", "components": [
        {"type": "Text", "fields": {"text": "", "fontSize": 7}},
        {"type": "Countdown", "fields": {"ballScript": "Table/Ball", "durationPerNr": 0.5,
                                         "size": 200, "willThrowInNewBall": true}}]})";
    // The first image starts with alpha 0 and its fader has a gray value of 0.5, while the second
    // has 1, so the two overlays end at different darkness.
    static constexpr const char* kOverlays = R"({"name": "Overlays", "children": [
        {"name": "Dark Image", "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0]}},
            {"type": "newImageFader", "fields": {"grayAlphaValue": 0.5, "fadeInTime": 1}}]},
        {"name": "Dark Image for Start Level", "components": [{"type": "Image"},
            {"type": "newImageFader", "fields": {"grayAlphaValue": 1, "fadeInTime": 1}}]}]})";
    // Each result component names its own object in its "text" field, so the Text it works on sits
    // beside it.
    static constexpr const char* kTexts = R"({"name": "Texts", "children": [
        {"name": "Win", "components": [{"type": "Text", "fields": {"text": "You win!"}},
            {"type": "WIN_Text", "fields": {"text": "Texts/Win", "appearSpeed": 100,
                                            "minTextSize": 60, "maxTextSize": 80}}]},
        {"name": "Lose", "components": [{"type": "Text", "fields": {"text": "You lose"}},
            {"type": "LOSE_Text", "fields": {"text": "Texts/Lose", "appearSpeed": 100,
                                             "minTextSize": 60, "maxTextSize": 80}}]},
        {"name": "BlueWins", "components": [{"type": "Text"},
            {"type": "WIN_Text", "fields": {"text": "Texts/BlueWins", "appearSpeed": 100,
                                            "minTextSize": 60, "maxTextSize": 80}}]},
        {"name": "RedWins", "components": [{"type": "Text"},
            {"type": "WIN_Text", "fields": {"text": "Texts/RedWins", "appearSpeed": 100,
                                            "minTextSize": 60, "maxTextSize": 80}}]}]})";
    static constexpr const char* kToSubmenu = R"({"name": "ToSubmenu"})";
    // The entries start inactive, so one found active during a test has been switched on by the
    // code under test.
    static constexpr const char* kMenu = R"({"name": "Menu", "children": [
        {"name": "Single", "active": false}, {"name": "Two", "active": false},
        {"name": "Privacy", "active": false}, {"name": "Level0", "active": false},
        {"name": "Level1", "active": false}, {"name": "Level2", "active": false}]})";
};

} // namespace game::testing
