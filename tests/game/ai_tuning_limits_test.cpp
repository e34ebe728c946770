/*
 * Checks the limits that scene loading puts on tuning values. A small scene is built as JSON text
 * from two sets of fields and loaded through the fixture's registry, and the result is either a
 * list of errors or a scene with components. The parameterized test compares the error list for
 * values out of range. The last test loads values at the edge of their range and reads them back
 * from the components.
 */
#include <string>
#include <vector>

#include "game/ai/difficulty.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// A rod "R" with an AiRod and a "D" with a Difficulty, each given these fields.
std::string Scene(const engine::Json& rodFields, const engine::Json& difficultyFields) {
    // The order of the two objects matters: the rod is object 0 and the difficulty object 1, and
    // those indices appear in the paths of the expected errors.
    return engine::Json{
        {"objects",
         {{{"name", "R"}, {"components", {{{"type", "AiRod"}, {"fields", rodFields}}}}},
          {{"name", "D"},
           {"components", {{{"type", "Difficulty"}, {"fields", difficultyFields}}}}}}}}
        .dump();
}

// One scene that must fail to load, with the complete list of errors it must give. A field set
// left as an empty object gives that component no fields at all.
struct LimitCase {
    const char* name;
    engine::Json rod;
    engine::Json difficulty;
    std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name when a test fails,
// instead of a dump of the struct's bytes.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

// An error starts with the source name passed to the loader, then the path of the field inside the
// JSON. The cases append the field name and the message.
const std::string kRod = "tuning.json: /objects/0/components/0/fields/";
const std::string kDifficulty = "tuning.json: /objects/1/components/0/fields/";

class AiTuningLimitsTest : public GameTest, public ::testing::WithParamInterface<LimitCase> {};

// A tuning value outside what its AiRod field means fails the load, naming the field;
// Difficulty's blocks are held to the limits of the fields they feed.
TEST_P(AiTuningLimitsTest, AValueOutsideItsFieldsLimitsFailsTheLoad) {
    const engine::SceneLoad load = engine::LoadSceneFromString(
        Scene(GetParam().rod, GetParam().difficulty), "tuning.json", registry);
    // Compares whole lists, so a missing, extra or reordered error fails. With three bad fields in
    // one scene, the load has to go on after the first error to report the other two.
    EXPECT_EQ(load.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, AiTuningLimitsTest,
    ::testing::Values(
        LimitCase{"HistoryEntryPastTheNewest",
                  {{"reactionSpeed", 60}},
                  engine::Json::object(),
                  {kRod + "reactionSpeed: expected an integer from 0 to 59, got 60"}},
        LimitCase{"HistoryEntryBeforeTheOldest",
                  {{"reactionSpeed", -1}},
                  engine::Json::object(),
                  {kRod + "reactionSpeed: expected an integer from 0 to 59, got -1"}},
        LimitCase{
            "NegativeTimeSpeedAndDistance",
            {{"smoothTime", -0.1}, {"nervousSpeed", -1}, {"ballbesitzRodPullDistance", -0.02}},
            engine::Json::object(),
            {kRod + "smoothTime: expected a number of at least 0.0, got -0.1",
             kRod + "nervousSpeed: expected a number of at least 0.0, got -1",
             kRod + "ballbesitzRodPullDistance: expected a number of at least 0.0, got -0.02"}},
        LimitCase{"BlocksOutsideTheirRodFields",
                  engine::Json::object(),
                  {{"Lev03_Goalkeeper_reactionSpeed", 75}, {"Lev01_Striker_umgreifZeit", -0.5}},
                  {kDifficulty +
                       "Lev03_Goalkeeper_reactionSpeed: expected an integer from 0 to 59, got 75",
                   kDifficulty +
                       "Lev01_Striker_umgreifZeit: expected a number of at least 0.0, got -0.5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ends are allowed, zero switches things off, and the inaccuracy takes either sign.
TEST_F(GameTest, TuningValuesAtTheirLimitsLoad) {
    const engine::SceneLoad load = engine::LoadSceneFromString(
        Scene({{"reactionSpeed", 0}, {"smoothTime", 0}, {"schussUngenauigkeit", -0.3}},
              {{"Lev02_Defense_reactionSpeed", 59}, {"Lev02_Defense_schussUngenauigkeit", -2}}),
        "tuning.json", registry);
    // Has to stop the test on failure, because the lines below dereference the loaded scene and
    // its components.
    ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
    // The reference points into the scene held by the load result, so that result must outlive it.
    const AiRod& rod = *load.scene->Find("R")->GetComponent<AiRod>();
    EXPECT_EQ(rod.reactionSpeed, 0);
    EXPECT_EQ(rod.smoothTime, 0.0f);
    EXPECT_EQ(rod.schussUngenauigkeit, -0.3f);
    const Difficulty& difficulty = *load.scene->Find("D")->GetComponent<Difficulty>();
    EXPECT_EQ(difficulty.Lev02_Defense_reactionSpeed, 59);
    EXPECT_EQ(difficulty.Lev02_Defense_schussUngenauigkeit, -2.0f);
}

} // namespace
} // namespace game::testing
