#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class ScoreCube;

// The referee of a match; sits on the table root.
class ScoreManager : public engine::Component {
public:
    // How many different levels the player has won in this run of the program.
    static int numberOfBeatedLevels;

    // Finds the rods and both sides' score cubes and clears the won levels. 0 on success;
    // -1 when a cube has no ScoreCube (the cube lists stay partly filled).
    int Initialize();

    template <class R> static void Reflect(R& r) {
        r.State("opponentRods", &ScoreManager::opponentRods_);
        r.State("playerRods", &ScoreManager::playerRods_);
        r.State("littleBlueCubes", &ScoreManager::littleBlueCubes_);
        r.State("littleRedCubes", &ScoreManager::littleRedCubes_);
        r.State("blueScoreCubes", &ScoreManager::blueScoreCubes_);
        r.State("redScoreCubes", &ScoreManager::redScoreCubes_);
        r.State("wonThisLevel", &ScoreManager::wonThisLevel_);
    }

private:
    std::vector<engine::SceneObject*> opponentRods_;
    std::vector<engine::SceneObject*> playerRods_;
    std::vector<engine::SceneObject*> littleBlueCubes_;
    std::vector<engine::SceneObject*> littleRedCubes_;
    std::vector<ScoreCube*> blueScoreCubes_;
    std::vector<ScoreCube*> redScoreCubes_;
    std::vector<bool> wonThisLevel_ = std::vector<bool>(3, false);
};

} // namespace game
