/*
 * Runs coroutines side by side on one thread, resuming each when what it waits for has come. Start
 * runs a routine at once up to its first suspension; after that Update and FixedUpdate walk the
 * list, and Step decides whether an entry is due. Routines may nest, and only the innermost one of
 * an entry is waited on and resumed. Ended entries stay listed until the sweep at the end of a
 * walk.
 */
#include "engine/base/routine.h"

#include <exception>

#include "engine/base/log.h"

namespace engine {

struct RoutineHandle::Entry {
    Owner owner;
    Routine routine;
    std::string source;
    bool resuming = false;
    bool stopped = false;

    bool ended() const { return stopped || !routine.handle_ || routine.handle_.done(); }
    // A coroutine's frame must not be destroyed while it is running, so a routine that is stopped
    // from within is only marked here, and Resume frees it once control has come back.
    void End() {
        stopped = true;
        if (!resuming) routine.Reset();
    }
};

void RoutineHandle::Stop() {
    if (auto entry = entry_.lock()) entry->End();
}

bool RoutineHandle::running() const {
    auto entry = entry_.lock();
    return entry && !entry->ended();
}

RoutineRunner::RoutineRunner() = default;

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Owner owner, Routine routine, std::string source) {
    auto entry =
        std::make_shared<RoutineHandle::Entry>(RoutineHandle::Entry{owner, std::move(routine), std::move(source)});
    entries_.push_back(entry);
    // With a dead owner the routine is listed but never run; the next walk ends it.
    if (entry->routine.handle_ && owner.alive()) Resume(*entry, entry->routine.handle_);
    return RoutineHandle(entry);
}

void RoutineRunner::Update(float deltaTime, float unscaledDeltaTime) { Walk(false, deltaTime, unscaledDeltaTime); }

void RoutineRunner::FixedUpdate() { Walk(true, 0, 0); }

void RoutineRunner::Walk(bool fixedStep, float delta, float unscaledDelta) {
    // A walk started from inside a routine would walk the list being walked; the outer one goes on alone.
    if (walking_) return;
    walking_ = true;
    // Routines may start others while they run, which would upset a loop over entries_. Those
    // newcomers get their first turn in the next walk, and the shared pointers keep each entry
    // alive until this one is over.
    snapshot_.assign(entries_.begin(), entries_.end());
    for (const auto& entry : snapshot_) Step(entry, fixedStep, delta, unscaledDelta);
    snapshot_.clear();
    Sweep();
    walking_ = false;
}

void RoutineRunner::Step(const std::shared_ptr<RoutineHandle::Entry>& entry, bool fixedStep, float delta,
                         float unscaledDelta) {
    if (entry->ended()) return;
    if (!entry->owner.alive()) {
        entry->End();
        return;
    }
    auto leaf = entry->routine.handle_;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& promise = leaf.promise();
    bool due = false;
    switch (promise.wait) {
        case Routine::Wait::None:
        case Routine::Wait::Frame: due = !fixedStep; break;
        case Routine::Wait::FixedStep: due = fixedStep; break;
        case Routine::Wait::Seconds:
            // Fixed steps count no time, so a frame with several of them still takes its delta off
            // a wait only once.
            if (fixedStep) break;
            // A wait of 0.05 s under deltas of 0.02 s goes to 0.03, 0.01 and -0.01, and resumes in
            // the third Update.
            promise.remaining -= delta;
            due = promise.remaining <= 0;
            break;
        case Routine::Wait::UnscaledSeconds:
            if (fixedStep) break;
            promise.remaining -= unscaledDelta;
            due = promise.remaining <= 0;
            break;
        case Routine::Wait::Condition:
            if (fixedStep) break;
            try {
                due = promise.ready();
            } catch (const std::exception& error) {
                log::Error(entry->source, error.what());
                entry->End();
                return;
            }
            break;
        case Routine::Wait::Child: break;  // the leaf never waits on a child
    }
    if (due) Resume(*entry, leaf);
}

void RoutineRunner::Resume(RoutineHandle::Entry& entry, Routine::Handle leaf) {
    entry.resuming = true;
    // Cleared before resuming, so that a routine that suspends without naming a new wait is due
    // again in the next Update.
    leaf.promise().wait = Routine::Wait::None;
    leaf.resume();
    entry.resuming = false;
    // Still valid even if the routine was stopped meanwhile, because End leaves the frame alone
    // while resuming is set.
    auto top = entry.routine.handle_;
    if (top.done() && top.promise().error) {
        try {
            std::rethrow_exception(top.promise().error);
        } catch (const std::exception& error) {
            log::Error(entry.source, error.what());
        } catch (...) {
            log::Error(entry.source, "unknown exception");
        }
    }
    // A routine that stopped itself, or ended, lets go of its frame now.
    if (entry.stopped || top.done()) {
        entry.stopped = true;
        entry.routine.Reset();
    }
}

void RoutineRunner::Sweep() {
    std::erase_if(entries_, [](const auto& entry) {
        if (!entry->ended()) return false;
        entry->routine.Reset();
        return true;
    });
}

void RoutineRunner::StopAll() {
    // Ending a routine runs its locals' destructors, which may start or stop others: take the list first.
    auto entries = std::move(entries_);
    entries_.clear();
    // If this is called from inside a routine, that one is only marked and Resume frees it; a walk
    // under way finds the others ended and passes over them.
    for (auto& entry : entries) entry->End();
}

std::size_t RoutineRunner::size() const {
    std::size_t count = 0;
    // Entries that have ended but are not yet swept are left out.
    for (const auto& entry : entries_) count += entry->ended() ? 0 : 1;
    return count;
}

}  // namespace engine
