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

// The camera and the looks, texts and music that know nothing of a match.
void RegisterCameraAndPresentation(engine::ComponentRegistry& registry) {
    registry.Add<CameraMovement>("CameraMovement");
    registry.Add<CameraRestriction>("CameraRestriction");
    registry.Add<TabletopScript>("TabletopScript");
    registry.Add<CameraPositionChanger>("CameraPositionChanger");
    registry.Add<CameraSwitchAreaScript>("CameraSwitchAreaScript");
    registry.Add<CameraMovementJumpTable>("CameraMovementJumpTable");
    registry.Add<MultiplayerCamera>("MultiplayerCamera");
    registry.Add<WIN_Text>("WIN_Text");
    registry.Add<LOSE_Text>("LOSE_Text");
    registry.Add<BackgroundFader>("BackgroundFader");
    registry.Add<newImageFader>("newImageFader");
    registry.Add<TextureChanger>("TextureChanger");
    registry.Add<UnlitMaterials>("UnlitMaterials");
    registry.Add<MusicSwitch>("MusicSwitch");
    registry.Add<MusicButtonLabel>("MusicButtonLabel");
    registry.Add<TextAnimation>("TextAnimation");
    registry.Add<AudioThemeScript>("AudioThemeScript");
}

// The moving parts: rods, figures, the ball, catching and shooting, the computer's rods.
void RegisterPlay(engine::ComponentRegistry& registry) {
    registry.Add<RodControl>("RodControl");
    registry.Add<CatchAndShoot>("CatchAndShoot");
    registry.Add<PoleColorComponent>("PoleColorComponent");
    registry.Add<BallScript>("BallScript");
    registry.Add<BallAudioScript>("BallAudioScript");
    registry.Add<LittleManScript>("LittleManScript");
    registry.Add<AiRod>("AiRod");
    registry.Add<AiMan>("AiMan");
}

// The ball's surroundings, the fingers, and the zones and level table that steer the
// computer.
void RegisterSurroundings(engine::ComponentRegistry& registry) {
    registry.Add<TouchManager>("TouchManager");
    registry.Add<HoldPulse>("HoldPulse");
    registry.Add<BallOutOfTable>("BallOutOfTable");
    registry.Add<ImpactVedgeScript>("ImpactVedgeScript");
    registry.Add<PlaySoundOnImpact>("PlaySoundOnImpact");
    registry.Add<ImpactSound>("ImpactSound");
    registry.Add<CatchSound>("CatchSound");
    registry.Add<RollingVolume>("RollingVolume");
    registry.Add<WallScript>("WallScript");
    registry.Add<BallAccelerator>("BallAccelerator");
    registry.Add<ChildScriptForGetComponentInChildren>("ChildScriptForGetComponentInChildren");
    registry.Add<ShakeTable>("ShakeTable");
    registry.Add<BallKeepPosition>("BallKeepPosition");
    registry.Add<ClingToAnker>("ClingToAnker");
    registry.Add<Nagelzwicker>("Nagelzwicker");
    registry.Add<opponentsHandsPositions>("opponentsHandsPositions");
    registry.Add<AI_Umgreifer>("AI_Umgreifer");
    registry.Add<StopNervousBehaviourOfMiddle>("StopNervousBehaviourOfMiddle");
    registry.Add<Difficulty>("Difficulty");
}

// The start screen and its buttons.
void RegisterMenus(engine::ComponentRegistry& registry) {
    registry.Add<AngularSwing>("AngularSwing");
    registry.Add<HideObjects>("HideObjects");
    registry.Add<RollerUiBall>("RollerUiBall");
    registry.Add<MenuScript>("MenuScript");
    registry.Add<ButtonScript>("ButtonScript");
    registry.Add<StartMenu>("StartMenu");
    registry.Add<ButtonShakeOccasionally>("ButtonShakeOccasionally");
    registry.Add<ArrowMaterialAnimation>("ArrowMaterialAnimation");
    registry.Add<MiscScript>("MiscScript");
    registry.Add<ExibitionSettings>("ExibitionSettings");
    registry.Add<DeactivateOnStart>("DeactivateOnStart");
    registry.Add<DeviceText>("DeviceText");
    registry.Add<ChosenTableMark>("ChosenTableMark");
    registry.Add<UrlOpener>("UrlOpener");
}

// Score, goals, countdown, statistics, the shake menu and the debug keys; what shows over
// play and the goal replay.
void RegisterMatch(engine::ComponentRegistry& registry) {
    registry.Add<ScoreManager>("ScoreManager");
    registry.Add<ScoreCube>("ScoreCube");
    registry.Add<ScoreUpPlaneScript>("ScoreUpPlaneScript");
    registry.Add<Countdown>("Countdown");
    registry.Add<MatchResultText>("MatchResultText");
    registry.Add<ScoreReadout>("ScoreReadout");
    registry.Add<StartFadeChooser>("StartFadeChooser");
    registry.Add<GoalCelebration>("GoalCelebration");
    registry.Add<GoalReplay>("GoalReplay");
    registry.Add<MatchStats>("MatchStats");
    registry.Add<MatchCard>("MatchCard");
    registry.Add<Coach>("Coach");
    registry.Add<ShotSpeedLabel>("ShotSpeedLabel");
    registry.Add<debugWin>("debugWin");
    registry.Add<AllLevelsCheat>("AllLevelsCheat");
    registry.Add<Shaker>("Shaker");
}

// The bring-up, the spawner, the game forms and the camera switch.
void RegisterSetup(engine::ComponentRegistry& registry) {
    registry.Add<InitializationComponent>("InitializationComponent");
    registry.Add<SpawnScript>("SpawnScript");
    registry.Add<CameraMovementBlocker>("CameraMovementBlocker");
    registry.Add<MakeSingleplayerTable>("MakeSingleplayerTable");
    registry.Add<MakeMultiplayerTable>("MakeMultiplayerTable");
}

} // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterCameraAndPresentation(registry);
    RegisterPlay(registry);
    RegisterSurroundings(registry);
    RegisterMenus(registry);
    RegisterMatch(registry);
    RegisterSetup(registry);
}

} // namespace game
