#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/play/ai_rod.h"

// Every block of the table: its field prefix, level (1..3) and rod index in aiRods.
#define TF_DIFFICULTY_BLOCKS(X)                                                                    \
    X(Lev01_Striker, 1, 0)                                                                         \
    X(Lev01_Midfield, 1, 1)                                                                        \
    X(Lev01_Defense, 1, 2)                                                                         \
    X(Lev01_Goalkeeper, 1, 3)                                                                      \
    X(Lev02_Striker, 2, 0)                                                                         \
    X(Lev02_Midfield, 2, 1)                                                                        \
    X(Lev02_Defense, 2, 2)                                                                         \
    X(Lev02_Goalkeeper, 2, 3)                                                                      \
    X(Lev03_Striker, 3, 0)                                                                         \
    X(Lev03_Midfield, 3, 1)                                                                        \
    X(Lev03_Defense, 3, 2)                                                                         \
    X(Lev03_Goalkeeper, 3, 3)

// The values of one block: parameter name, type and the AiRod field it feeds.
#define TF_DIFFICULTY_PARAMETERS(X, B)                                                             \
    X(B, nervousGabReduction, float, nervousGapReduction)                                          \
    X(B, nervousSpeed, float, nervousSpeed)                                                        \
    X(B, shootForce, float, shootForce)                                                            \
    X(B, maxRodPullSpeedWhileDefending, float, maxRodPullSpeedWhileDefending)                      \
    X(B, timeOnlyStandingThereAfterBallCatched, float, timeOnlyStandingThereAfterBallCatched)      \
    X(B, schussUngenauigkeit, float, schussUngenauigkeit)                                          \
    X(B, smoothTime, float, smoothTime)                                                            \
    X(B, secToAlternativeTarget, float, secToAlternativeTarget)                                    \
    X(B, ballbesitzRodPullSpeed, float, ballbesitzRodPullSpeed)                                    \
    X(B, ballbesitzRodPullDistance, float, ballbesitzRodPullDistance)                              \
    X(B, reactionSpeed, int, reactionSpeed)                                                        \
    X(B, lookStupidlyAtTargetTime, float, lookStupidlyAtTargetTime)                                \
    X(B, umgreifZeit, float, umgreifZeit)                                                          \
    X(B, middleOfRedGoal, glm::vec3, middleOfRedGoal)

#define TF_DIFFICULTY_DECLARE_PARAMETER(B, P, T, F) T B##_##P{};
#define TF_DIFFICULTY_DECLARE_BLOCK(B, L, R)                                                       \
    TF_DIFFICULTY_PARAMETERS(TF_DIFFICULTY_DECLARE_PARAMETER, B)
#define TF_DIFFICULTY_REFLECT_PARAMETER(B, P, T, F)                                                \
    ReflectParameter(r, #B "_" #P, &Difficulty::B##_##P, &AiRod::F);
#define TF_DIFFICULTY_REFLECT_BLOCK(B, L, R)                                                       \
    TF_DIFFICULTY_PARAMETERS(TF_DIFFICULTY_REFLECT_PARAMETER, B)

namespace game {

// The opponent's tuning for each level and rod; ChangeDifficulty copies one level's
// values into the four rods.
class Difficulty : public engine::Component {
public:
    // Read once, in OnStart: setting it later starts no sequence, and clearing it does not end a
    // running one.
    bool isUpdatingValuesConstantly = false;
    // Striker, midfield, defence, goalkeeper.
    std::vector<AiRod*> aiRods;
    // Declares 12 blocks of 14 values, which makes 168 public fields.
    TF_DIFFICULTY_BLOCKS(TF_DIFFICULTY_DECLARE_BLOCK)

    // Remembers diffLevel; for 1, 2 or 3 copies that level's blocks into aiRods (a missing
    // rod is skipped). Any other number copies nothing.
    void ChangeDifficulty(int diffLevel);

    template <class R> static void Reflect(R& r) {
        r.Field("isUpdatingValuesConstantly", &Difficulty::isUpdatingValuesConstantly);
        r.Field("aiRods", &Difficulty::aiRods);
        r.State("lastDiffLevel", &Difficulty::lastDiffLevel_);
        // Expands the same lists as the declarations above, so a generated field cannot be
        // declared without being registered.
        TF_DIFFICULTY_BLOCKS(TF_DIFFICULTY_REFLECT_BLOCK)
        r.Operation("ChangeDifficulty", &Difficulty::ChangeDifficulty);
    }

private:
    // A block's value is held to the limits of the AiRod field it feeds.
    template <class R, class V>
    static void ReflectParameter(R& r, std::string_view name, V Difficulty::*member,
                                 V AiRod::*field) {
        if constexpr (std::is_same_v<V, glm::vec3>) {
            r.Field(name, member);
        } else {
            const auto [min, max] = AiRod::LimitsOf(field);
            r.Field(name, member, min, max);
        }
    }

    // Starts UpdateValuesConstantly only if isUpdatingValuesConstantly is set; otherwise values
    // are copied only when ChangeDifficulty is called.
    void OnStart() override;
    // Re-applies the last level every half second.
    engine::Sequence UpdateValuesConstantly();

    // 0 matches no block, so re-applying it copies nothing until a level is chosen. An unknown
    // level such as 7 is stored as well and has the same effect.
    int lastDiffLevel_ = 0;
};

} // namespace game
