#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip_store.h"
#include "engine/core/scene_system.h"

namespace engine {

class AudioSource;
class Scene;

// The scene's sound: its clips, its backend and the audio sources that play through it.
// Reached through Scene::System<AudioSystem>(); the scene destroys its sources first.
class AudioSystem : public SceneSystem {
public:
    // Starts with the silent backend on the scene's game clock.
    explicit AudioSystem(Scene& scene);

    AudioClipStore& Clips() { return clips_; }
    const AudioClipStore& Clips() const { return clips_; }

    // Moves every source to the new backend: a looping sound that was playing goes on
    // there from its beginning (a device opened late still plays the music), anything
    // else that was playing stops. nullptr is ignored.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Hands the clip of that name to the backend now, so that the frame that first plays
    // it does not wait for the backend to take in a long clip. Unknown names are ignored.
    void Prepare(std::string_view clipName);

    // Passes on volume, pitch and loop values that were written straight into the
    // sources' fields (by the scene loader) rather than through their setters, and
    // silences the sources a pause stops.
    void FrameUpdate(float deltaTime) override;

private:
    friend class AudioSource;

    AudioBackend& Backend() { return *backend_; }
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    const Scene& scene_;
    std::unique_ptr<AudioBackend> backend_;
    AudioClipStore clips_;
    std::vector<AudioSource*> sources_;
};

} // namespace engine
