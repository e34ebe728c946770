#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

// Sits on the table root and brings the table up at its start-up call.
class InitializationComponent : public engine::Component {
public:
    // Strength of the throw-in, handed to the ball.
    float throwInForce = 1.0f;
    // Throw the ball in at once during initialization.
    bool autoThrowIn = false;
    // True: the idle ball waits frozen and hidden and is launched by an impulse; false: it
    // is dropped from its start position.
    bool ballStartsKinematic = true;

    // Finds the table's parts and initializes them in their fixed order. Tolerated
    // absences are logged and skipped; a missing required part is logged and ends the
    // initialization there.
    void InitializeNewTable();

    template <class R> static void Reflect(R& r) {
        r.State("playerRods", &InitializationComponent::playerRods_);
        r.State("opponentRods", &InitializationComponent::opponentRods_);
        r.State("scoreUpPlanes", &InitializationComponent::scoreUpPlanes_);
        r.State("wall", &InitializationComponent::wall_);
        r.Field("throwInForce", &InitializationComponent::throwInForce);
        r.Field("autoThrowIn", &InitializationComponent::autoThrowIn);
        r.Field("ballStartsKinematic", &InitializationComponent::ballStartsKinematic);
    }

private:
    void OnStart() override { InitializeNewTable(); }
    // Steps that return bool are false when the table cannot go on.
    void InitializeScoreManager();
    bool InitializeTouchManager();
    bool InitializePlayerRods();
    bool InitializeOpponentRods();
    bool InitializeGoalPlanes();
    bool InitializeBall();
    bool InitializeCamera();
    bool InitializeAccelerators();
    bool InitializePositionChangers();
    void InitializeBallAudio();
    void InitializeOpponentsHands();
    bool InitializeWalls();

    std::vector<engine::SceneObject*> playerRods_;
    std::vector<engine::SceneObject*> opponentRods_;
    std::vector<engine::SceneObject*> scoreUpPlanes_;
    std::vector<engine::SceneObject*> wall_;
};

} // namespace game
