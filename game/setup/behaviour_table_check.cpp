/*
 * Compares the names found below a table root with the row and column names that AiRod supplies,
 * and logs each mismatch in either direction. CheckBehaviourTable() gathers the player figures'
 * names and stops if none of them is a row. Otherwise CheckReports() handles the rows and
 * CheckRods() the columns. Nothing is changed; the result is only in the log.
 */
#include "game/setup/behaviour_table_check.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/ai/ai_umgreifer.h"
#include "game/match/score_up_plane_script.h"
#include "game/play/ai_rod.h"
#include "game/play/little_man_script.h"

namespace game {

namespace {

// Compares whole names exactly, so a difference in case or a stray space counts as a mismatch.
template <class Names> bool Contains(const Names& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Quoted(std::string_view name) {
    std::string quoted(1, '"');
    quoted.append(name).push_back('"');
    return quoted;
}

// The names reported to the rods against the rows, both ways.
void CheckReports(const engine::SceneObject& table, const std::vector<std::string>& figures,
                  const std::string& prefix) {
    const std::vector<std::string_view> rows = AiRod::BehaviourTriggers();
    // Starts with the figures and gains zones and goal planes below, so the last loop can tell
    // which rows nobody reports. std::less<> lets it be searched with a string_view without
    // building a string.
    std::set<std::string, std::less<>> reported(figures.begin(), figures.end());
    for (const std::string& figure : figures) {
        if (!Contains(rows, figure)) {
            engine::Log::Error(prefix + "figure " + Quoted(figure) + " has no row");
        }
    }
    for (const AI_Umgreifer* zone : table.GetComponentsInChildren<AI_Umgreifer>()) {
        // A zone reports the name it stands in for, not its own, so that name is what must match a
        // row.
        reported.insert(zone->iPretendToBe);
        if (!Contains(rows, zone->iPretendToBe)) {
            engine::Log::Error(prefix + "zone " + Quoted(zone->Name()) + " stands for " +
                               Quoted(zone->iPretendToBe) + ", which has no row");
        }
    }
    for (const ScoreUpPlaneScript* plane : table.GetComponentsInChildren<ScoreUpPlaneScript>()) {
        reported.insert(plane->Name());
        if (!Contains(rows, plane->Name())) {
            engine::Log::Error(prefix + "goal plane " + Quoted(plane->Name()) + " has no row");
        }
    }
    // Has to run after both loops above; earlier, rows served only by a zone or a goal plane would
    // be logged as unreported.
    for (std::string_view row : rows) {
        if (!reported.contains(row)) {
            engine::Log::Error(prefix + "no figure, zone or goal plane reports " + Quoted(row));
        }
    }
}

// The computer's rods against the columns, both ways.
void CheckRods(const engine::SceneObject& table, const std::string& prefix) {
    // Rods that share a name fill one entry, so duplicates are not reported.
    std::set<std::string, std::less<>> rods;
    for (const AiRod* rod : table.GetComponentsInChildren<AiRod>()) {
        rods.insert(rod->Name());
        if (!Contains(AiRod::BehaviourRods(), rod->Name())) {
            engine::Log::Error(prefix + "rod " + Quoted(rod->Name()) + " has no column");
        }
    }
    for (std::string_view column : AiRod::BehaviourRods()) {
        if (!rods.contains(column)) {
            engine::Log::Error(prefix + "no rod is named " + Quoted(column));
        }
    }
}

} // namespace

void CheckBehaviourTable(const engine::SceneObject& table) {
    // The opponent's own figures report too, but by design to no row.
    std::vector<std::string> figures;
    for (const LittleManScript* figure : table.GetComponentsInChildren<LittleManScript>()) {
        // The tag decides whose figure it is, as both sides carry the same script.
        if (figure->Owner().Tag() == "PlayerLittleMan") {
            figures.push_back(figure->Name());
        }
    }
    const std::vector<std::string_view> rows = AiRod::BehaviourTriggers();
    // A single matching figure is enough to have the whole table checked, and every other figure
    // without a row is then logged.
    if (std::none_of(figures.begin(), figures.end(),
                     [&](const std::string& figure) { return Contains(rows, figure); })) {
        return;
    }
    const std::string prefix = table.Name() + " behaviour table: ";
    CheckReports(table, figures, prefix);
    CheckRods(table, prefix);
}

} // namespace game
