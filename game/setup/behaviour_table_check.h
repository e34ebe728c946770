#pragma once

namespace engine {
class SceneObject;
} // namespace engine

namespace game {

// The computer's rods pick their defence from a table keyed by names: a renamed figure,
// zone, goal plane or rod would silently stop steering them. Logs as an error every
// name below the table root that the table lacks, and every entry of the table that
// nothing below the root reports or carries. A table none of whose player figures has a
// name of the table (a test bench with names of its own) is not checked.
void CheckBehaviourTable(const engine::SceneObject& table);

} // namespace game
