/*
 * Plays clips through OpenAL, with one AL source for each voice and one AL buffer for each clip,
 * shared by the voices that play it. A VoiceId is an index into voices_, and buffers_ caches the
 * buffers by clip address. AL calls act on the current context, so the public calls that use a
 * voice or buffer make this backend's context current first. Play gets its buffer from BufferFor,
 * and ReleaseUnusedBuffers drops buffers whose clip nobody else holds.
 */
#include "engine/audio/openal_backend.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

static_assert(std::is_same_v<ALuint, unsigned>, "voices keep AL names as unsigned");

// Owns the device and its context. Either may be null, so an opening that fails halfway can simply
// drop this object and have the rest closed.
struct OpenAlBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr; // set on loopback devices only

    ~Device() {
        if (context) {
            // A context must not be current while it is destroyed. If another one is current, it
            // is left alone.
            if (alcGetCurrentContext() == context) {
                alcMakeContextCurrent(nullptr);
            }
            // The context goes first, since a device that still has one cannot be closed.
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }
};

namespace {

// Clamps before scaling, because a larger value would not fit 16 bits: 1.5 becomes 32767, and -1
// becomes -32767.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

} // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(std::string_view deviceName) {
    auto device = std::make_unique<Device>();
    // A string_view need not end in a zero, which alcOpenDevice requires. A null name asks for the
    // default device.
    const std::string name(deviceName);
    device->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device->device) {
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

// Opens a device that plays nothing aloud and hands out its mix through Render. Its functions
// belong to an extension, so they are looked up at run time; if the extension, a function, the
// device or the context is not to be had, the result is nullptr.
std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        return nullptr;
    }
    const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto device = std::make_unique<Device>();
    device->device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!device->device) {
        return nullptr;
    }
    device->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(device->device, "alcRenderSamplesSOFT"));
    // No head-related filtering: what a test renders is the plain mix.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    device->context = device->render ? alcCreateContext(device->device, attributes) : nullptr;
    if (!device->context) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

// Sources go before buffers, because AL refuses to delete a buffer that is still attached to a
// source. The device and context close after this body, when device_ is destroyed.
OpenAlBackend::~OpenAlBackend() {
    MakeCurrent();
    for (const Voice& voice : voices_) {
        if (voice.used) {
            alDeleteSources(1, &voice.source);
        }
    }
    for (const auto& [clip, entry] : buffers_) {
        // 0 marks a clip that could not be loaded and has no AL buffer.
        if (entry.buffer != 0) {
            alDeleteBuffers(1, &entry.buffer);
        }
    }
}

VoiceId OpenAlBackend::CreateVoice() {
    MakeCurrent();
    // Clears any older error, so the check below speaks for alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedNoVoice_) {
            Log::Warning("No sound voice left on the device; audio sources beyond it stay silent");
            warnedNoVoice_ = true;
        }
        return kNoVoice;
    }
    // Pins the source to the listener and turns off distance attenuation, so the listener's
    // position has no effect on the sound.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);

    Voice fresh;
    fresh.used = true;
    fresh.source = source; // its gain, pitch and looping start as VoiceSettings{}
    // Reuses a freed slot rather than shifting the others, since ids are indices: with voices 0, 1
    // and 2, destroying 1 leaves 2 valid, and the next voice gets 1.
    auto free =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.used; });
    if (free != voices_.end()) {
        *free = std::move(fresh);
        return static_cast<VoiceId>(free - voices_.begin());
    }
    voices_.push_back(std::move(fresh));
    return static_cast<VoiceId>(voices_.size() - 1);
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
    Voice* found = Find(voice);
    if (!found) {
        return;
    }
    MakeCurrent();
    // Deleting the source also stops it and detaches its buffer. Resetting the slot then drops the
    // voice's hold on the clip, so the buffer may be released.
    alDeleteSources(1, &found->source);
    *found = Voice{};
    ReleaseUnusedBuffers();
}

void OpenAlBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                         const VoiceSettings& settings) {
    Voice* found = Find(voice);
    if (!found || !clip) {
        return;
    }
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    // AL does not accept a new buffer on a source that is playing, so it is stopped first.
    alSourceStop(found->source);
    alSourcei(found->source, AL_BUFFER, static_cast<ALint>(buffer));
    // The voice's hold on the clip keeps its buffer in the cache. Buffer 0 means the clip could
    // not be loaded, and the voice is left with nothing to play.
    found->clip = buffer != 0 ? std::move(clip) : nullptr;
    // Must come after the new buffer is attached and the old clip let go; before that, the old
    // buffer is still in use.
    ReleaseUnusedBuffers();
    SetSource(*found, settings);
    if (buffer != 0) {
        alSourcePlay(found->source);
    }
}

// The clip stays attached, so its buffer is kept until the voice plays something else or is
// destroyed.
void OpenAlBackend::Stop(VoiceId voice) {
    if (Voice* found = Find(voice)) {
        MakeCurrent();
        alSourceStop(found->source);
    }
}

void OpenAlBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    if (Voice* found = Find(voice)) {
        MakeCurrent();
        SetSource(*found, settings);
    }
}

void OpenAlBackend::Prepare(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        MakeCurrent();
        // Only fills the cache. The entry lasts while someone besides the cache holds the clip;
        // otherwise the next release drops it.
        BufferFor(clip);
    }
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    if (!found) {
        return false;
    }
    MakeCurrent();
    // If the query fails, the voice counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(found->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

std::vector<float> OpenAlBackend::Render(int frames) {
    if (!device_->render || frames <= 0) {
        return {};
    }
    // The loopback mix is stereo, two floats a frame: 100 frames fill 200 values.
    std::vector<float> mix(static_cast<std::size_t>(frames) * 2);
    device_->render(device_->device, mix.data(), frames);
    return mix;
}

void OpenAlBackend::MakeCurrent() const {
    if (alcGetCurrentContext() != device_->context) {
        alcMakeContextCurrent(device_->context);
    }
}

OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const OpenAlBackend*>(this)->Find(voice));
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
    // kNoVoice, ids past the end and freed slots all give nullptr, which turns the calls above
    // into no-ops. The pointer returned for a good id holds only until voices_ grows.
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size() ||
        !voices_[static_cast<std::size_t>(voice)].used) {
        return nullptr;
    }
    return &voices_[static_cast<std::size_t>(voice)];
}

// Returns the clip's AL buffer, loading it on first use, or 0 if it cannot be played. The context
// must already be current. The entry holds the clip, so its address cannot pass to another clip
// while it serves as the key.
unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    const auto cached = buffers_.find(clip.get());
    if (cached != buffers_.end()) {
        // May be 0 from an earlier failure, in which case the clip is neither tried nor warned
        // about again.
        return cached->second.buffer;
    }
    Buffer entry{clip, 0};
    const int channels = clip->Channels();
    if (channels != 1 && channels != 2) {
        Log::Warning("An audio clip of " + std::to_string(channels) +
                     " channels cannot be played; only mono and stereo clips can");
    } else if (clip->Samples().size() > INT_MAX / sizeof(float)) {
        // AL takes the size in bytes as an int, so at 4 bytes a float the limit is 536870911
        // samples.
        Log::Warning("An audio clip of " + std::to_string(clip->Length()) +
                     " s is too long to be played");
    } else {
        // Clears older errors, so the check after loading covers just this buffer's creation and
        // its data.
        alGetError();
        alGenBuffers(1, &entry.buffer);
        // Float samples go in as they are; the page's device copies them in one pass
        // instead of converting them twice.
        if (alIsExtensionPresent("AL_EXT_float32")) {
            const std::vector<float>& samples = clip->Samples();
            alBufferData(entry.buffer,
                         channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32,
                         samples.data(), static_cast<ALsizei>(samples.size() * sizeof(float)),
                         clip->SampleRate());
        } else {
            // May be a local, because alBufferData copies the samples.
            const std::vector<std::int16_t> pcm = ToPcm16(clip->Samples());
            alBufferData(entry.buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                         pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                         clip->SampleRate());
        }
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("The sound device could not take an audio clip of " +
                         std::to_string(clip->Length()) + " s");
            alDeleteBuffers(1, &entry.buffer);
            entry.buffer = 0;
        }
    }
    const unsigned buffer = entry.buffer;
    buffers_.emplace(clip.get(), std::move(entry));
    return buffer;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
    // A clip that only this cache still holds is attached to no source and can be
    // loaded by no one again.
    std::erase_if(buffers_, [](const auto& item) {
        const Buffer& entry = item.second;
        // The count includes the cache's own hold, so 2 or more means that a voice, a clip store
        // or a caller still has the clip.
        if (entry.clip.use_count() > 1) {
            return false;
        }
        if (entry.buffer != 0) {
            alDeleteBuffers(1, &entry.buffer);
        }
        return true;
    });
}

// Compares with the settings last sent and passes on the differences. This works only while
// voice.applied matches the AL source, so gain, pitch and looping must not be set on it elsewhere.
void OpenAlBackend::SetSource(Voice& voice, const VoiceSettings& settings) {
    // Every frame re-applies every source's settings; only changes reach the mixer.
    if (settings.volume != voice.applied.volume) {
        alSourcef(voice.source, AL_GAIN, settings.volume);
    }
    if (settings.pitch != voice.applied.pitch) {
        alSourcef(voice.source, AL_PITCH, settings.pitch);
    }
    if (settings.loop != voice.applied.loop) {
        alSourcei(voice.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    }
    voice.applied = settings;
}

} // namespace engine
