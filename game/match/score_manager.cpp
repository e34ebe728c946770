#include "game/match/score_manager.h"

#include <string_view>

#include "engine/core/scene.h"
#include "game/match/score_cube.h"

namespace game {

int ScoreManager::numberOfBeatedLevels = 0;

namespace {

// Fills cubes and their ScoreCube components in list order; false at the first object
// without one.
bool FindCubes(const engine::Scene& scene, std::string_view tag,
               std::vector<engine::SceneObject*>& objects, std::vector<ScoreCube*>& cubes) {
    objects = scene.FindAllWithTag(tag);
    cubes.clear();
    for (engine::SceneObject* object : objects) {
        ScoreCube* cube = object->GetComponent<ScoreCube>();
        if (!cube) {
            return false;
        }
        cubes.push_back(cube);
    }
    return true;
}

} // namespace

int ScoreManager::Initialize() {
    const engine::Scene& scene = GetScene();
    opponentRods_ = scene.FindAllWithTag("OpponentRod");
    playerRods_ = scene.FindAllWithTag("PlayerRod");
    if (!FindCubes(scene, "LittleRedCube", littleRedCubes_, redScoreCubes_) ||
        !FindCubes(scene, "LittleBlueCube", littleBlueCubes_, blueScoreCubes_)) {
        return -1;
    }
    wonThisLevel_.assign(wonThisLevel_.size(), false);
    return 0;
}

} // namespace game
