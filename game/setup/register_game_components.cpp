/*
 * Ties the names of the game's component types to the C++ classes behind them. One constant table
 * pairs each name with an instance of a small function template, which adds that class to the
 * engine's registry under the name. Registration walks the table from top to bottom, and a
 * read-only view gives other code the same entries, so the two cannot drift apart. Nothing is
 * changed here beyond the registry passed in. A new component needs its header included above and
 * one row in the table; without the row, neither the registration nor the view knows it.
 */
#include "game/setup/register_game_components.h"

#include "engine/scene/component_registry.h"
#include "game/ai/ai_umgreifer.h"
#include "game/ai/difficulty.h"
#include "game/ai/opponents_hands_positions.h"
#include "game/ai/stop_nervous_behaviour_of_middle.h"
#include "game/ball/ball_accelerator.h"
#include "game/ball/ball_keep_position.h"
#include "game/ball/ball_out_of_table.h"
#include "game/ball/catch_sound.h"
#include "game/ball/child_script_for_get_component_in_children.h"
#include "game/ball/cling_to_anker.h"
#include "game/ball/impact_sound.h"
#include "game/ball/impact_vedge_script.h"
#include "game/ball/nagelzwicker.h"
#include "game/ball/play_sound_on_impact.h"
#include "game/ball/rolling_volume.h"
#include "game/ball/shake_table.h"
#include "game/ball/wall_script.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_movement_jump_table.h"
#include "game/camera/camera_position_changer.h"
#include "game/camera/camera_restriction.h"
#include "game/camera/camera_switch_area_script.h"
#include "game/camera/multiplayer_camera.h"
#include "game/camera/tabletop_script.h"
#include "game/control/hold_pulse.h"
#include "game/control/touch_manager.h"
#include "game/hud/coach.h"
#include "game/hud/goal_celebration.h"
#include "game/hud/match_card.h"
#include "game/hud/shot_speed_label.h"
#include "game/match/all_levels_cheat.h"
#include "game/match/countdown.h"
#include "game/match/debug_win.h"
#include "game/match/match_result_text.h"
#include "game/match/match_stats.h"
#include "game/match/score_cube.h"
#include "game/match/score_manager.h"
#include "game/match/score_readout.h"
#include "game/match/score_up_plane_script.h"
#include "game/match/shaker.h"
#include "game/match/start_fade_chooser.h"
#include "game/menu/angular_swing.h"
#include "game/menu/arrow_material_animation.h"
#include "game/menu/button_script.h"
#include "game/menu/button_shake_occasionally.h"
#include "game/menu/chosen_table_mark.h"
#include "game/menu/deactivate_on_start.h"
#include "game/menu/device_text.h"
#include "game/menu/exibition_settings.h"
#include "game/menu/hide_objects.h"
#include "game/menu/menu_script.h"
#include "game/menu/misc_script.h"
#include "game/menu/roller_ui_ball.h"
#include "game/menu/start_menu.h"
#include "game/menu/url_opener.h"
#include "game/play/ai_man.h"
#include "game/play/ai_rod.h"
#include "game/play/ball_audio_script.h"
#include "game/play/ball_script.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/little_man_script.h"
#include "game/play/pole_color_component.h"
#include "game/play/rod_control.h"
#include "game/presentation/audio_theme_script.h"
#include "game/presentation/background_fader.h"
#include "game/presentation/lose_text.h"
#include "game/presentation/music_button_label.h"
#include "game/presentation/music_switch.h"
#include "game/presentation/new_image_fader.h"
#include "game/presentation/text_animation.h"
#include "game/presentation/texture_changer.h"
#include "game/presentation/unlit_materials.h"
#include "game/presentation/win_text.h"
#include "game/replay/goal_replay.h"
#include "game/setup/camera_movement_blocker.h"
#include "game/setup/initialization_component.h"
#include "game/setup/make_multiplayer_table.h"
#include "game/setup/make_singleplayer_table.h"
#include "game/setup/spawn_script.h"

namespace game {

namespace {

// Gives each component type its own plain function with one common signature, so that unrelated
// classes can sit side by side in an array of function pointers. The type is fixed when the
// template is instantiated, while the name arrives as an argument: the instance for SpawnScript,
// called with "SpawnScript", asks the registry to add that class under that text.
template <class T> void Add(engine::ComponentRegistry& registry, const char* name) {
    registry.Add<T>(name);
}

// The text and the class in a row are separate: the compiler rejects an unknown class but accepts
// any text, so a misspelt name still compiles. In each row the text equals the class name exactly,
// including unusual forms such as "newImageFader", "debugWin" and "WIN_Text"; keep upper and lower
// case when editing. After renaming a class, the registered name stays the old one until its text
// is changed too. The array length is taken from the rows, so adding one needs no count here.
// Being constexpr, the table does not depend on the order of start-up code.
constexpr GameComponentType kTypes[] = {
    {"InitializationComponent", &Add<InitializationComponent>},
    {"SpawnScript", &Add<SpawnScript>},
    {"TouchManager", &Add<TouchManager>},
    {"RodControl", &Add<RodControl>},
    {"CatchAndShoot", &Add<CatchAndShoot>},
    {"PoleColorComponent", &Add<PoleColorComponent>},
    {"HoldPulse", &Add<HoldPulse>},
    {"BallScript", &Add<BallScript>},
    {"BallAudioScript", &Add<BallAudioScript>},
    {"BallOutOfTable", &Add<BallOutOfTable>},
    {"ImpactVedgeScript", &Add<ImpactVedgeScript>},
    {"PlaySoundOnImpact", &Add<PlaySoundOnImpact>},
    {"ImpactSound", &Add<ImpactSound>},
    {"CatchSound", &Add<CatchSound>},
    {"RollingVolume", &Add<RollingVolume>},
    {"WallScript", &Add<WallScript>},
    {"BallAccelerator", &Add<BallAccelerator>},
    {"ChildScriptForGetComponentInChildren", &Add<ChildScriptForGetComponentInChildren>},
    {"ShakeTable", &Add<ShakeTable>},
    {"BallKeepPosition", &Add<BallKeepPosition>},
    {"ClingToAnker", &Add<ClingToAnker>},
    {"Nagelzwicker", &Add<Nagelzwicker>},
    {"LittleManScript", &Add<LittleManScript>},
    {"AiRod", &Add<AiRod>},
    {"AiMan", &Add<AiMan>},
    {"opponentsHandsPositions", &Add<opponentsHandsPositions>},
    {"AI_Umgreifer", &Add<AI_Umgreifer>},
    {"StopNervousBehaviourOfMiddle", &Add<StopNervousBehaviourOfMiddle>},
    {"Difficulty", &Add<Difficulty>},
    {"ScoreManager", &Add<ScoreManager>},
    {"ScoreCube", &Add<ScoreCube>},
    {"ScoreUpPlaneScript", &Add<ScoreUpPlaneScript>},
    {"CameraMovement", &Add<CameraMovement>},
    {"CameraRestriction", &Add<CameraRestriction>},
    {"TabletopScript", &Add<TabletopScript>},
    {"CameraPositionChanger", &Add<CameraPositionChanger>},
    {"CameraSwitchAreaScript", &Add<CameraSwitchAreaScript>},
    {"CameraMovementBlocker", &Add<CameraMovementBlocker>},
    {"CameraMovementJumpTable", &Add<CameraMovementJumpTable>},
    {"MultiplayerCamera", &Add<MultiplayerCamera>},
    {"MakeSingleplayerTable", &Add<MakeSingleplayerTable>},
    {"MakeMultiplayerTable", &Add<MakeMultiplayerTable>},
    {"AngularSwing", &Add<AngularSwing>},
    {"Countdown", &Add<Countdown>},
    {"MatchResultText", &Add<MatchResultText>},
    {"ScoreReadout", &Add<ScoreReadout>},
    {"StartFadeChooser", &Add<StartFadeChooser>},
    {"WIN_Text", &Add<WIN_Text>},
    {"LOSE_Text", &Add<LOSE_Text>},
    {"BackgroundFader", &Add<BackgroundFader>},
    {"newImageFader", &Add<newImageFader>},
    {"TextureChanger", &Add<TextureChanger>},
    {"UnlitMaterials", &Add<UnlitMaterials>},
    {"MusicSwitch", &Add<MusicSwitch>},
    {"MusicButtonLabel", &Add<MusicButtonLabel>},
    {"HideObjects", &Add<HideObjects>},
    {"TextAnimation", &Add<TextAnimation>},
    {"GoalCelebration", &Add<GoalCelebration>},
    {"GoalReplay", &Add<GoalReplay>},
    {"MatchStats", &Add<MatchStats>},
    {"MatchCard", &Add<MatchCard>},
    {"Coach", &Add<Coach>},
    {"ShotSpeedLabel", &Add<ShotSpeedLabel>},
    {"AudioThemeScript", &Add<AudioThemeScript>},
    {"debugWin", &Add<debugWin>},
    {"AllLevelsCheat", &Add<AllLevelsCheat>},
    {"RollerUiBall", &Add<RollerUiBall>},
    {"MenuScript", &Add<MenuScript>},
    {"ButtonScript", &Add<ButtonScript>},
    {"Shaker", &Add<Shaker>},
    {"StartMenu", &Add<StartMenu>},
    {"ButtonShakeOccasionally", &Add<ButtonShakeOccasionally>},
    {"ArrowMaterialAnimation", &Add<ArrowMaterialAnimation>},
    {"MiscScript", &Add<MiscScript>},
    {"ExibitionSettings", &Add<ExibitionSettings>},
    {"DeactivateOnStart", &Add<DeactivateOnStart>},
    {"DeviceText", &Add<DeviceText>},
    {"ChosenTableMark", &Add<ChosenTableMark>},
    {"UrlOpener", &Add<UrlOpener>},
};

} // namespace

// The view copies nothing: it points at the constant table, which lives for the whole program, so
// it stays valid wherever it is kept. Its order is the table's order, and its elements cannot be
// changed through it.
std::span<const GameComponentType> GameComponentTypes() {
    return kTypes;
}

// Adds every row once per call and keeps no record of having run, so a second call with the same
// registry would send all the names to it again.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    for (const GameComponentType& type : kTypes) {
        // Register gets only the registry, so the name and the function both come from the row
        // itself. The first call is for InitializationComponent and the last for UrlOpener.
        type.Register(registry);
    }
}

} // namespace game
