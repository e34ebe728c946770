/*
 * Drives a component's coroutines and pairs its enable and disable calls. StartSequence takes over
 * a coroutine's handle, stores it in a slot and resumes it at once; ResumeDueSequences later
 * resumes the slots whose wait is over on Clock(). A slot is emptied when its coroutine ends or is
 * stopped, but is erased only after the ResumeDueSequences loop, so the indices passed to Resume
 * stay valid. live_ keeps OnEnable and OnDisable alternating.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() {
    for (SequenceSlot& slot : sequences_) {
        if (slot.handle) {
            slot.handle.destroy();
        }
    }
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

Scene& Component::GetScene() const {
    return owner_->GetScene();
}

const Time& Component::Clock() const {
    const Scene& scene = GetScene();
    return runsWhilePaused_ ? scene.GetTime() : scene.GetPlayTime();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    owner_->GetScene().StructureChanged();
    // Only the flag changes here; Activate reads it when it next runs.
    if (!started_ || !owner_->ActiveInHierarchy()) {
        return;
    }
    if (enabled && !live_) {
        // Set before the hook, so a SetEnabled(false) inside OnEnable finds live_ true and
        // delivers OnDisable.
        live_ = true;
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
    }
}

void Component::Activate() {
    if (started_ && enabled_ && !live_) {
        live_ = true;
        OnEnable();
    }
}

void Component::Deactivate() {
    StopAllSequences();
    if (live_) {
        live_ = false;
        OnDisable();
    }
}

void Component::StartSequence(Sequence sequence) {
    if (!owner_->ActiveInHierarchy()) {
        Log::Warning(Name() + " cannot start a sequence while inactive");
        return;
    }
    Sequence::Handle handle = sequence.Release();
    if (!handle) {
        return;
    }
    // Must precede the first resume, as that step may already reach a wait.
    handle.promise().clock = &Clock();
    if (!sequenced_) {
        sequenced_ = true;
        GetScene().ListSequenced(*this);
    }
    sequences_.push_back({handle});
    Resume(sequences_.size() - 1);
}

void Component::StopAllSequences() {
    for (SequenceSlot& slot : sequences_) {
        if (!slot.handle) {
            continue;
        }
        // A coroutine may be destroyed only while suspended, so a running one is just marked.
        if (slot.running) {
            slot.stopped = true; // destroyed when its current step returns
        } else {
            slot.handle.destroy();
            slot.handle = {};
        }
    }
}

int Component::LiveSequenceCount() const {
    int count = 0;
    for (const SequenceSlot& slot : sequences_) {
        count += slot.handle && !slot.stopped ? 1 : 0;
    }
    return count;
}

void Component::Resume(std::size_t index) {
    Sequence::Handle handle = sequences_[index].handle;
    sequences_[index].running = true;
    handle.resume();
    // The step may have started more sequences: the vector can have moved.
    SequenceSlot& slot = sequences_[index];
    slot.running = false;
    // Read before Finish, which destroys the promise holding the exception.
    if (std::exception_ptr failure = handle.promise().failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            Log::Error(Name() + " sequence failed: " + error.what());
        } catch (...) {
            Log::Error(Name() + " sequence failed");
        }
    }
    if (handle.done() || slot.stopped) {
        Finish(slot);
    }
}

void Component::Finish(SequenceSlot& slot) {
    slot.handle.destroy();
    slot.handle = {};
    slot.stopped = false;
}

void Component::ResumeDueSequences() {
    const Time& now = Clock();
    // Fixed up front: if slot 0 of 2 starts a third sequence, that one has already run its first
    // step and is next looked at in the following call.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const SequenceSlot& slot = sequences_[i];
        if (slot.handle && !slot.stopped && !slot.running && slot.handle.promise().Due(now)) {
            Resume(i);
        }
    }
    std::erase_if(sequences_, [](const SequenceSlot& slot) { return !slot.handle; });
}

} // namespace engine
