/*
 * Copies a level's tuning into the rods by expanding the header's block table into one guarded
 * copy per block. With isUpdatingValuesConstantly set at start, a sequence repeats the copy, so
 * edited values reach the rods during play.
 */
#include "game/ai/difficulty.h"

#include "game/play/ai_rod.h"

#define TF_DIFFICULTY_COPY_PARAMETER(B, P, T, F) rod.F = B##_##P;
// For (Lev02_Defense, 2, 2) at level 2 this sets aiRods[2]->shootForce from
// Lev02_Defense_shootForce, and likewise for each other parameter.
#define TF_DIFFICULTY_COPY_BLOCK(B, L, R)                                                          \
    if (diffLevel == L && R < aiRods.size() && aiRods[R]) {                                        \
        AiRod& rod = *aiRods[R];                                                                   \
        TF_DIFFICULTY_PARAMETERS(TF_DIFFICULTY_COPY_PARAMETER, B)                                  \
    }

namespace game {

void Difficulty::ChangeDifficulty(int diffLevel) {
    lastDiffLevel_ = diffLevel;
    TF_DIFFICULTY_BLOCKS(TF_DIFFICULTY_COPY_BLOCK)
}

void Difficulty::OnStart() {
    if (isUpdatingValuesConstantly) {
        StartSequence(UpdateValuesConstantly());
    }
}

engine::Sequence Difficulty::UpdateValuesConstantly() {
    for (;;) {
        // Copies nothing while the remembered level is still its initial 0.
        ChangeDifficulty(lastDiffLevel_);
        co_await engine::WaitSeconds{0.5f};
    }
}

} // namespace game
