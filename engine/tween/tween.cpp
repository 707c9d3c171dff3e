/*
 * Plays tweens and sequences on one kind of timeline and gives game code the handles that build
 * and steer them. Advance uses up the delay and passes the frame's time to Goto, which stops at
 * every round end it crosses outside a long skip; Apply then sets a value or drives a sequence's
 * children. Render poses a tween without raising its events, for rewinds and backward rounds.
 * Setters and callbacks may kill or complete the tween that is running, so killed is tested again
 * after calls out, and inStep puts a completion off until the step has unwound.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/math/math.h"
#include "engine/tween/tween_core.h"

namespace engine {
namespace detail {
namespace {

// The value kinds a tween moves between, written once for all of them.
template <class T>
T Plus(T a, T b) {
    return a + b;
}
template <class T>
T Minus(T a, T b) {
    return a - b;
}
template <class T>
T Times(T a, float f) {
    return a * f;
}
// Colours are worked channel by channel, alpha included and without clamping, so an ease that
// passes 1 can carry a channel past its end value.
template <>
Color Plus(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <>
Color Minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <>
Color Times(Color a, float f) {
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}

// The shorter way round, from -180 to 180. From 350 to 10, fmod gives -340 and the correction
// makes it 20; fmod keeps the sign, hence a test on each side.
float DeltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

}  // namespace

// ---- the common timeline of tweens and sequences

void TweenCore::Start() {
    // Set before anything is called, so that a From or SetRelative made inside onStart finds the
    // tween already begun and changes nothing.
    began = true;
    Begin();
    Call(onStart);
}

void TweenCore::ApplyLoop(float local, int loop, bool forward) {
    // A backward round is the same round read from its end: 0.5 s into a 2 s round applies 1.5.
    Apply(forward ? local : LoopDuration() - local, loop, forward);
}

void TweenCore::Advance(float delta) {
    if (killed || completed || paused) return;
    if (!owner.alive()) {
        killed = true;  // silently: nothing may call into a dead owner
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += delta;
        if (delayElapsed < delay) return;
        // What the frame has left after the delay goes into the tween: with a delay of 1 and 0.9
        // elapsed, a frame of 0.3 moves it by 0.2.
        delta = delayElapsed - delay;
    }
    inStep = true;
    Goto(position + delta);
    inStep = false;
    // A Complete called from a setter or callback during the step only left this flag; it is
    // carried out here. If the tween was killed meanwhile, Complete does nothing.
    if (completeWhenStepEnds) Complete();
}

void TweenCore::Goto(double to) {
    // Starting comes first, so the delay has passed before the start value is read and onStart
    // raised.
    if (!began) Start();
    if (killed) return;
    const float loopLength = LoopDuration();
    const auto forwardIn = [this](int loop) { return !(loopType == LoopType::Yoyo && loop % 2 == 1); };
    // Written this way round so that a length that is not a number comes here too. An endless
    // tween plays one round a call, as looping until done would never return.
    if (!(loopLength > 0)) {
        // Each round of a tween without length passes at once.
        do {
            ApplyLoop(0, loopsDone, true);
            if (killed) return;
            Call(onUpdate);
            ++loopsDone;
            Call(onStepComplete);
            if (killed) return;
        } while (!endless() && loopsDone < loops);
        if (!endless()) Finish();
        return;
    }
    // Times within a few microseconds of a round's end count as its end, so that sums of float lengths (a sequence's
    // length, a child's place in it) reach the ends they were made from.
    constexpr double kTolerance = 1e-5;
    const double total = TotalDuration();
    to = to >= total - kTolerance ? total : to;
    // A long frame over many rounds of an endless tween skips the rounds in between, and their callbacks.
    if (endless() && to - position > loopLength * 64.0) {
        // One round fewer than fit is skipped, leaving the loop below at least one to play. With
        // rounds of 0.5 s and a jump of 40 s, 79 of 80 are skipped. They still count in loopsDone,
        // which keeps the yoyo direction and the incremental offset right.
        const int skip = static_cast<int>((to - position) / loopLength) - 1;
        loopsDone += skip;
        position += static_cast<double>(skip) * loopLength;
    }
    while (!killed) {
        const double loopEnd = static_cast<double>(loopsDone + 1) * loopLength;
        if (to < loopEnd - kTolerance) break;
        // The end of the round is applied before the next one begins, so a long frame misses
        // neither the end value nor onStepComplete. From 0.8, a step of 0.5 over 1 s rounds
        // applies 1 in the first and 0.3 in the second.
        ApplyLoop(loopLength, loopsDone, forwardIn(loopsDone));
        if (killed) return;
        ++loopsDone;
        position = loopEnd;
        if (!endless() && loopsDone >= loops) {
            // The last round raises onUpdate, onStepComplete and then, through Finish, onComplete.
            Call(onUpdate);
            Call(onStepComplete);
            if (!killed) Finish();
            return;
        }
        Call(onStepComplete);
    }
    if (killed) return;
    // The tolerance may have closed a round slightly ahead of `to`; the position must not fall
    // back behind that end.
    position = std::max(to, position);
    const double local = std::max(position - static_cast<double>(loopsDone) * loopLength, 0.0);
    ApplyLoop(static_cast<float>(local), loopsDone, forwardIn(loopsDone));
    if (!killed) Call(onUpdate);
}

// Leaves position, loopsDone and completed as they are. If the tween has not begun, its start is
// read here, but onStart is not raised.
void TweenCore::Render(float at) {
    // Tells a sequence's Apply to pose its children and pass over its callbacks.
    rendering = true;
    if (!began) {
        began = true;
        Begin();
    }
    const float loopLength = LoopDuration();
    if (!(loopLength > 0)) {
        Apply(0, 0, true);
    } else {
        int loop = static_cast<int>(std::floor(at / loopLength));
        // The very end belongs to the last round: with two rounds of 1 s, time 2 gives loop 2,
        // which becomes loop 1 at local time 1 and not the start of a third.
        loop = std::clamp(loop, 0, endless() ? loop : std::max(loops - 1, 0));
        const float local = std::min(at - static_cast<float>(loop) * loopLength, loopLength);
        const bool forward = !(loopType == LoopType::Yoyo && loop % 2 == 1);
        Apply(forward ? local : loopLength - local, loop, forward);
    }
    rendering = false;
}

void TweenCore::Rewind() {
    // A tween that has not begun has moved nothing, so there is nothing to put back. began stays
    // set: the next round starts from the same value without reading it again.
    if (began) Render(0);
    completed = false;
    loopsDone = 0;
    position = 0;
}

void TweenCore::Complete() {
    if (killed || completed) return;
    if (inStep) {
        completeWhenStepEnds = true;  // finished once the running step unwinds
        return;
    }
    if (!owner.alive()) {
        killed = true;
        return;
    }
    // Makes a Complete called from the callbacks below set its flag and return; the flag is
    // cleared afterwards, since this call finishes the tween anyway.
    inStep = true;
    if (!began) Start();
    if (!killed) {
        if (endless()) {
            // An endless tween ends at the end of the round it is in.
            position = static_cast<double>(loopsDone + 1) * LoopDuration();
            ApplyLoop(LoopDuration(), loopsDone, !(loopType == LoopType::Yoyo && loopsDone % 2 == 1));
            if (!killed) Call(onUpdate);
        } else {
            Goto(TotalDuration());
        }
    }
    inStep = false;
    completeWhenStepEnds = false;
    // For the endless case, as Goto has already finished a tween with a set number of rounds.
    if (!killed && !completed) Finish();
}

void TweenCore::Finish() {
    // Set before onComplete, so that a Complete called from it returns at once.
    completed = true;
    Call(onComplete);
    if (parent) return;  // a sequence plays its tweens again when it loops
    // onComplete may have killed the tween itself, and onKill must not be raised twice.
    if (killed) return;
    killed = true;
    Call(onKill);
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete && !completed) {
        Complete();  // which ends it, now or once the running step unwinds
        return;
    }
    killed = true;
    Call(onKill);
}

// ---- values

template <class T>
void ValueCore<T>::SetFrom() {
    // Swaps the ends: at 5 with an end of 8 it moves from 8 to 5, and a relative end of 3 gives
    // the same. The start is set at once, so it shows during a delay too, and fromSet keeps Begin
    // from reading it over.
    if (began) return;
    const T current = get();
    start = relative ? Plus(current, end) : end;
    end = current;
    fromSet = true;
    set(start);
}

template <class T>
void ValueCore<T>::SetFromValue(T value) {
    // When relative, both ends count from the current value: at 5, a start of 2 and an end of 3
    // move from 7 to 8.
    if (began) return;
    const T current = get();
    start = relative ? Plus(current, value) : value;
    if (relative) end = Plus(current, end);
    fromSet = true;
    set(start);
}

template <class T>
void ValueCore<T>::Begin() {
    // Without From, the start is read at the first step and not when the tween is made, so it
    // includes changes made in between.
    if (fromSet) return;
    start = get();
    if (relative) end = Plus(start, end);
    if constexpr (std::is_same_v<T, float>) {
        // From 350 to 10 the end becomes 370, and the value passes 360 instead of turning back
        // through 180.
        if (shortestAngle) end = start + DeltaAngle(start, end);
    }
}

template <class T>
float ValueCore<T>::Progress(float local) const {
    // A tween without duration is at its end at once.
    const float linear = duration > 0 ? local / duration : 1;
    if (ease == Ease::Custom && curve) {
        const float length = curve->length();
        // The whole curve is stretched over the tween: halfway through a 1 s tween, a curve 4 s
        // long is read at 2.
        return curve->Evaluate(length > 0 ? linear * length : linear);
    }
    return EaseValue(ease, linear, overshoot, period);
}

template <class T>
T ValueCore<T>::Shape(float progress, int loop) const {
    const T change = Minus(end, start);
    T value = Plus(start, Times(change, progress));
    // Each round starts where the one before ended: from 0 to 10, halfway through round 2 gives 5
    // + 20 = 25.
    if (loopType == LoopType::Incremental && loop > 0) value = Plus(value, Times(change, static_cast<float>(loop)));
    return value;
}

template <class T>
void ValueCore<T>::Apply(float local, int loop, bool forward) {
    set(Shape(Progress(local), loop));
}

// The member templates are defined in this file, so a new value type needs a line here, and one
// for From below, to link elsewhere.
template class ValueCore<float>;
template class ValueCore<Vec2>;
template class ValueCore<Vec3>;
template class ValueCore<Vec4>;
template class ValueCore<Color>;

// ---- sequences

void SequenceCore::Add(float at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this || tween->parent || tween->began || tween->killed) {
        log::Warning("tween", "a tween joins one sequence only, before it has started");
        return;
    }
    tween->parent = this;
    // An endless child would leave the sequence without a length to add, so it plays once.
    if (tween->loops < 0) tween->loops = 1;
    at += tween->delay;  // inside a sequence a delay is just a later start
    // Cleared because it is now part of the place: a tween added at 2 with a delay of 0.5 sits at
    // 2.5, and lastAt takes that time too.
    tween->delay = 0;
    items.push_back(Item{at, tween, {}});
    lastAt = at;
    length = std::max(length, at + tween->TotalInSequence());
    if (began) Sort();
}

void SequenceCore::Shift(float seconds) {
    for (auto& item : items) item.at += seconds;
    length += seconds;
    lastAt += seconds;
}

void SequenceCore::Begin() { Sort(); }

void SequenceCore::Sort() {
    // Stable, so items at the same time play in the order they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void SequenceCore::Apply(float local, int loop, bool forward) {
    if (rendering || !forward) {
        // A pose without callbacks: children that time has reached, in the order time passes them.
        const auto pose = [&](Item& item) {
            // Callbacks are passed over. A child not yet begun is left alone before its time, as
            // rendering it would read its start too early; one that has begun is posed at its
            // start.
            if (!item.tween || (!item.tween->began && local < item.at)) return;
            item.tween->Render(std::clamp(local - item.at, 0.0f, item.tween->TotalInSequence()));
        };
        if (forward) {
            std::for_each(items.begin(), items.end(), pose);
        } else {
            // Backward, the earliest child is written last, so its pose stands where several move
            // the same value.
            std::for_each(items.rbegin(), items.rend(), pose);
        }
        reached_ = local;
        loop_ = loop;
        return;
    }
    if (loop != loop_) {
        // A new round: what the last one moved goes back to its start, the latest first.
        if (loop_ >= 0) {
            // In reverse, so that a value moved by several children ends at the start of the first
            // one.
            for (auto item = items.rbegin(); item != items.rend(); ++item) {
                if (item->tween) item->tween->Rewind();
            }
        }
        loop_ = loop;
        // Below 0, so that a callback placed at 0 passes the test against `from` in the new round.
        reached_ = -1;
    }
    const float from = reached_;
    reached_ = local;
    // By index, and each item copied first: a callback may add to the sequence while it plays.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (killed) return;
        const Item item = items[i];
        if (!item.tween) {
            // Open at the start and closed at the end: a callback at 1 s is called by the step
            // from 0.9 to 1 and not again by the step from 1 to 1.1.
            if (item.at > from && item.at <= local) Call(item.call);
            continue;
        }
        auto& child = *item.tween;
        // A completed child rests until Rewind clears it for the next round.
        if (local < item.at || child.killed || child.completed) continue;
        if (!child.owner.alive()) {
            child.killed = true;
            continue;
        }
        child.inStep = true;
        // Time past the child's end is cut off, so a long frame lands exactly on the end and
        // finishes it.
        child.Goto(std::min(local - item.at, child.TotalInSequence()));
        child.inStep = false;
    }
}

}  // namespace detail

// ---- handles

namespace {

bool Alive(const std::shared_ptr<detail::TweenCore>& core) { return core && !core->killed && !core->completed; }

// Game code that completes or kills a tween calls through it into other game code (setters, callbacks): a fault
// there is logged and ends the tween, as it would in the tween's own update, instead of reaching the caller.
template <class Call>
void Protected(detail::TweenCore& core, Call&& call) {
    // killed is set directly here, so a tween ended by a fault does not raise onKill.
    if (!Guarded("tween", std::forward<Call>(call))) core.killed = true;
}

}  // namespace

bool TweenHandle::active() const { return Alive(core()); }

bool TweenHandle::playing() const {
    auto c = core();
    return Alive(c) && !c->paused;
}

float TweenHandle::elapsed() const {
    auto c = core();
    // Counts through all rounds and leaves out the delay, while duration() is the length of one
    // round.
    return c ? static_cast<float>(c->position) : 0;
}

float TweenHandle::duration() const {
    auto c = core();
    return c ? c->LoopDuration() : 0;
}

int TweenHandle::completedLoops() const {
    auto c = core();
    return c ? c->loopsDone : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot, float period) {
    if (auto c = core(); Alive(c)) {
        c->ease = ease;
        c->overshoot = overshoot;
        c->period = period;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(AnimationCurve curve) {
    if (auto c = core(); Alive(c)) {
        c->ease = Ease::Custom;
        c->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Ignored inside a sequence, where Add has already turned the delay into a place. Loops and
    // update time are held fixed there in the same way.
    if (auto c = core(); Alive(c) && !c->parent) c->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto c = core(); Alive(c) && !c->parent) {
        // Zero rounds becomes one; a negative count is kept.
        c->loops = loops == 0 ? 1 : loops;
        c->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTimeScale(float scale) {
    if (auto c = core(); Alive(c)) c->timeScale = std::max(scale, 0.0f);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(TweenTime time) {
    if (auto c = core(); Alive(c) && !c->parent) c->time = time;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto c = core(); Alive(c) && !c->began) c->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::From() {
    // The ends are worked out during this call, so SetRelative has to come before it.
    if (auto c = core(); Alive(c)) Protected(*c, [&] { c->SetFrom(); });
    return *this;
}

template <class T>
TweenHandle& TweenHandle::From(T start) {
    if (auto c = core(); Alive(c)) {
        // A start of another type than the tween's leaves the tween as it was.
        if (auto* value = dynamic_cast<detail::ValueCore<T>*>(c.get())) {
            Protected(*c, [&] { value->SetFromValue(start); });
        }
    }
    return *this;
}
template TweenHandle& TweenHandle::From<float>(float);
template TweenHandle& TweenHandle::From<Vec2>(Vec2);
template TweenHandle& TweenHandle::From<Vec3>(Vec3);
template TweenHandle& TweenHandle::From<Vec4>(Vec4);
template TweenHandle& TweenHandle::From<Color>(Color);

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (auto c = core(); Alive(c)) c->target = target;
    return *this;
}

// Setting a callback replaces the one before it; a second OnComplete drops the first.
#define BRAKKON_TWEEN_CALLBACK(Name, member)                        \
    TweenHandle& TweenHandle::Name(std::function<void()> call) {    \
        if (auto c = core(); Alive(c)) c->member = std::move(call); \
        return *this;                                               \
    }
BRAKKON_TWEEN_CALLBACK(OnStart, onStart)
BRAKKON_TWEEN_CALLBACK(OnUpdate, onUpdate)
BRAKKON_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
BRAKKON_TWEEN_CALLBACK(OnComplete, onComplete)
BRAKKON_TWEEN_CALLBACK(OnKill, onKill)
#undef BRAKKON_TWEEN_CALLBACK

void TweenHandle::Pause() {
    // The delay stands still as well, since Advance returns before counting it.
    if (auto c = core()) c->paused = true;
}

void TweenHandle::Play() {
    if (auto c = core()) c->paused = false;
}

void TweenHandle::Complete() {
    // Ignored for a child, whose time is driven by its sequence.
    if (auto c = core(); c && !c->parent) Protected(*c, [&] { c->Complete(); });
}

void TweenHandle::Kill(bool complete) {
    // Finish does not kill a tween that has a parent, so a child is killed outright without being
    // completed.
    if (auto c = core()) Protected(*c, [&] { c->Kill(complete && !c->parent); });
}

float TweenHandle::fullDuration() const {
    auto c = core();
    return c ? c->TotalDuration() : 0;
}

// ---- sequence building

namespace {
std::shared_ptr<detail::SequenceCore> AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    // Null for an ended tween or one that is no sequence, which makes the building calls below do
    // nothing.
    return Alive(core) ? std::dynamic_pointer_cast<detail::SequenceCore>(core) : nullptr;
}
}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (auto sequence = AsSequence(core())) sequence->Add(sequence->length, tween.core());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    // Goes by the last tween added, not by the end: after a 2 s tween at 0 and an interval of 1 s,
    // a joined tween starts at 0, where an appended one would start at 3.
    if (auto sequence = AsSequence(core())) sequence->Add(sequence->lastAt, tween.core());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
    if (auto sequence = AsSequence(core())) sequence->Add(std::max(at, 0.0f), tween.core());
    return *this;
}

SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween) {
    auto sequence = AsSequence(core());
    auto child = tween.core();
    if (sequence && Alive(child) && !child->parent) {
        // Makes room for the child with its delay: with a delay of 0.5 and a length of 1, the rest
        // moves by 1.5 and the child plays from 0.5 to 1.5.
        sequence->Shift(child->delay + child->TotalInSequence());
        sequence->Add(0, child);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto sequence = AsSequence(core())) sequence->length += std::max(seconds, 0.0f);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (auto sequence = AsSequence(core())) sequence->Shift(std::max(seconds, 0.0f));
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> call) {
    if (auto sequence = AsSequence(core())) {
        sequence->items.push_back({sequence->length, nullptr, std::move(call)});
        // Before the sequence begins no sorting is needed, as Begin does it.
        if (sequence->began) sequence->Sort();
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> call) {
    if (auto sequence = AsSequence(core())) {
        at = std::max(at, 0.0f);
        sequence->items.push_back({at, nullptr, std::move(call)});
        // A callback placed past the end stretches the sequence to reach it.
        sequence->length = std::max(sequence->length, at);
        if (sequence->began) sequence->Sort();
    }
    return *this;
}

}  // namespace engine
