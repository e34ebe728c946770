#pragma once

#include "engine/audio/audio_clip.h"

namespace sounds {

// A figure's kick: a thump with a click on top. Mono.
engine::AudioClip KickSound();
// The ball rolling over the table: filtered noise over a soft rumble, a seamless loop. Mono.
engine::AudioClip RollingSound();
// A new ball dropped onto the table, bouncing to rest. Mono.
engine::AudioClip ThrowInSound();
// The ball knocking against a wooden corner wedge. Mono.
engine::AudioClip WedgeKnockSound();

// How many variants each repeated impact has.
inline constexpr int kImpactVariants = 3;
// The ball against a side board, an end block, a figure's foot (variant 0 to
// kImpactVariants - 1), caught under a foot, and in the goal's net. Mono.
engine::AudioClip SideWallSound(int variant);
engine::AudioClip EndWallSound(int variant);
engine::AudioClip FigureTapSound(int variant);
engine::AudioClip FigureCatchSound();
engine::AudioClip GoalNetSound();

// The levels' music, seamless stereo loops: bright and bouncy in a major key; warm, in a
// scale with a step and a half, over a drone and a frame drum; calm and airy.
engine::AudioClip StartLevelMusic();
engine::AudioClip EgyptMusic();
engine::AudioClip ArtsyMusic();

} // namespace sounds
