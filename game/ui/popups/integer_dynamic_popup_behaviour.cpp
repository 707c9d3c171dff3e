#include "game/ui/popups/integer_dynamic_popup_behaviour.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/base/random.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/utilities/tint_target.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view.h"
#include "game/data/data.h"
#include "game/data/integer_dynamic_data.h"
#include "game/model/ui.h"
#include "game/ui/ui_script_types.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {
namespace {

constexpr float kFirstStart = 0.2f;
constexpr float kStartSpread = 0.5f;
constexpr float kAppear = 0.3f;
constexpr float kFlight = 0.3f;

// When particle i of n leaves: the first after a fifth of a second, the rest spread over the next half.
float StartDelay(int i, int n) { return kFirstStart + kStartSpread * std::min(static_cast<float>(i) / n, 1.0f); }
float Landing(int i, int n) { return StartDelay(i, n) + kAppear + kAppear + kFlight; }

// How far the amount's box stands from the counter's, how far it then drifts towards it as it fades, how far an amount
// without a counter on screen rises, and how far in from the window's edges the amount and the burst keep.
constexpr float kAmountGap = 40.0f;
constexpr float kAmountDrift = 16.0f;
constexpr float kRise = 100.0f;
constexpr float kEdgeMargin = 24.0f;

// The point nearest to `wanted` where a box of that half size stands whole in the window, its margin kept.
engine::Vec2 WholeIn(const engine::Rect& window, engine::Vec2 wanted, engine::Vec2 half) {
    const engine::Vec2 middle = window.center();
    const engine::Vec2 reach =
        glm::max(engine::Vec2{window.width, window.height} / 2.0f - half - kEdgeMargin, engine::Vec2{0, 0});
    return middle + glm::clamp(wanted - middle, -reach, reach);
}

// A point of the unit disc: looks only, so the game's own draws stay untouched.
engine::Vec2 PointInDisc() {
    static engine::Random looks{0x1d7a};
    const float angle = looks.Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(looks.Range(0.0f, 1.0f));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void IntegerDynamicPopupBehaviour::Describe(engine::TypeBuilder<IntegerDynamicPopupBehaviour>& type) {
    type.Name("IntegerDynamicPopupBehaviour").Base<engine::Script>();
    type.Field("particlesRoot", &IntegerDynamicPopupBehaviour::particlesRoot)
        .Required()
        .Field("deltaValueLabel", &IntegerDynamicPopupBehaviour::deltaValueLabel)
        .Required();
}

void IntegerDynamicPopupBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* popup = dynamic_cast<UiEntity*>(&entity);
    if (popup == nullptr || !popup->hasIntegerDynamicTarget()) return;
    engine::ecs::Entity* counter = popup->integerDynamicTarget().value.get();
    if (auto* meta = dynamic_cast<MetaEntity*>(counter)) {
        meta_ = engine::ecs::Ref<MetaEntity>(meta);
    } else if (auto* proposal = dynamic_cast<ProposalEntity*>(counter)) {
        proposal_ = engine::ecs::Ref<ProposalEntity>(proposal);
    } else {
        return;
    }
    popup_ = engine::ecs::Ref<UiEntity>(popup);
    sound_ = game.services.soundService();
    WithCounter([this](auto& shown) { Listen(shown); });
}

template <class F>
void IntegerDynamicPopupBehaviour::WithCounter(F&& act) {
    if (meta_) {
        act(*meta_);
    } else if (proposal_) {
        act(*proposal_);
    }
}

template <class E>
void IntegerDynamicPopupBehaviour::Listen(E& counter) {
    const engine::Handle<IntegerDynamicPopupBehaviour> self(this);
    if constexpr (std::is_same_v<E, MetaEntity>) {
        counter.AddMetaLongListener(self);
    } else {
        counter.AddProposalLongListener(self);
    }
    listening_ = true;
    if (counter.hasLong() && counter.hasActualLong() && counter.longValue().value != counter.actualLong().value) {
        Rise();
    }
}

void IntegerDynamicPopupBehaviour::OnLong(MetaEntity&, std::int64_t) { Rise(); }
void IntegerDynamicPopupBehaviour::OnLong(ProposalEntity&, std::int64_t) { Rise(); }

// Only the first rise that the popup sees plays: it stops listening at once.
void IntegerDynamicPopupBehaviour::Rise() {
    StopListening();
    Stop();
    if (deltaValueLabel) {
        engine::Color color = deltaValueLabel->color();
        color.a = 0;
        deltaValueLabel->SetColor(color);
    }
    // The popup's layout is in place from the next frame on.
    running_.push_back(tweens_.Sequence(engine::Owner(*this)).AppendCallback([this] {
        WithCounter([this](auto& counter) { Begin(counter); });
    }));
}

template <class E>
void IntegerDynamicPopupBehaviour::Begin(E& counter) {
    const IntegerDynamicData* data = Data::IntegerDynamic();
    if (!counter.hasLong() || !counter.hasActualLong() || data == nullptr || !particlesRoot) return;
    amountAt_ = {0, 0};
    amountDrift_ = {0, kRise};
    if (const IView* shown = CounterView(counter)) StandBy(shown->transform());
    engine::Node& root = particlesRoot->node();
    const int n = data->GetParticlesCount(counter);
    const std::string prefab = data->GetParticlePrefabPath(counter);
    for (int i = 0; i < n; ++i) {
        engine::Node* particle = AssetPaths::CreatePooledGameObject(prefab, root);
        if (particle == nullptr) break;
        particles_.emplace_back(particle);
    }
    // Taken from their own sizes: the particles, just made, have not been laid out yet.
    const float rootWidth = particlesRoot->sizeDelta().x;
    const auto* first = particles_.empty() ? nullptr : particles_.front()->GetScript<engine::ui::RectTransform>();
    const float radius = std::max(rootWidth / 2 - (first ? first->sizeDelta().x / 2 : 0), 0.0f);

    if (deltaValueLabel) {
        engine::ui::Text& label = *deltaValueLabel;
        label.SetText("+" +
                      Int64Extension::ToAbbreviatedString(counter.longValue().value - counter.actualLong().value, 5));
        engine::Color color = label.color();
        color.a = 1;
        label.SetColor(color);
        engine::Node& node = label.node();
        node.SetLocalScale({0, 0, 1});
        auto* rect = node.GetScript<engine::ui::RectTransform>();
        if (rect) rect->SetAnchoredPosition(amountAt_);
        engine::SequenceHandle rise = tweens_.Sequence(engine::Owner(node));
        rise.Append(tweens_.To<engine::Vec3>(
            engine::Owner(node), [&node] { return node.localScale(); },
            [&node](engine::Vec3 scale) { node.SetLocalScale(scale); }, {1, 1, 1}, 1.0f));
        if (rect) rise.Append(engine::ui::MoveAnchored(tweens_, *rect, amountAt_ + amountDrift_, 0.5f));
        rise.Append(engine::ui::Fade(tweens_, label, 0, 0.2f));
        running_.push_back(rise);
    }

    const IView* shown = CounterView(counter);
    const engine::Vec3 target = shown ? shown->GetPosition() : root.position();
    const glm::mat4 toRoot = glm::inverse(root.localToWorld());
    const engine::Vec3 landing = engine::Vec3(toRoot * glm::vec4(target, 1));
    flying_ = static_cast<int>(particles_.size());
    for (int i = 0; i < flying_; ++i) {
        engine::Node& particle = *particles_[i];
        particle.SetParent(&root, /*worldPositionStays=*/false);
        const engine::Vec2 at = PointInDisc() * radius;
        particle.SetLocalPosition({at.x, at.y, -40.0f - 10.0f * static_cast<float>(i)});
        particle.SetLocalRotation({1, 0, 0, 0});
        particle.SetLocalScale({0, 0, 1});
        ITintTarget* tint = particle.GetScript<ITintTarget>();
        if (tint) {
            engine::Color color = tint->Tint();
            color.a = 0;
            tint->SetTint(color);
        }
        auto* rect = particle.GetScript<engine::ui::RectTransform>();
        engine::SequenceHandle move = tweens_.Sequence(engine::Owner(particle));
        move.AppendInterval(StartDelay(i, flying_));
        move.Append(tweens_.To<engine::Vec3>(
            engine::Owner(particle), [&particle] { return particle.localScale(); },
            [&particle](engine::Vec3 scale) { particle.SetLocalScale(scale); }, {1, 1, 1}, kAppear));
        if (tint) {
            move.Join(tweens_.Virtual(engine::Owner(particle), 0, 1, kAppear, [tint](float alpha) {
                engine::Color color = tint->Tint();
                color.a = alpha;
                tint->SetTint(color);
            }));
        }
        if (rect) {
            move.Append(tweens_
                            .Punch<engine::Vec2>(
                                engine::Owner(particle), [rect] { return rect->anchoredPosition(); },
                                [rect](engine::Vec2 position) { rect->SetAnchoredPosition(position); }, {0, -100},
                                kAppear, 0, 0)
                            .SetEase(engine::Ease::InCubic));
        }
        move.Append(tweens_
                        .To<engine::Vec3>(
                            engine::Owner(particle), [&particle] { return particle.localPosition(); },
                            [&particle](engine::Vec3 position) { particle.SetLocalPosition(position); },
                            {landing.x, landing.y, particle.localPosition().z}, kFlight)
                        .SetEase(engine::Ease::Linear));
        move.AppendCallback([this, &particle] { WithCounter([&](auto& shown) { Land(shown, particle); }); });
        running_.push_back(move);
    }

    // The counter counts from the first landing to the last, so that it reaches its amount as the last one lands.
    const float start = flying_ > 0 ? Landing(0, flying_) : 0;
    const float total = flying_ > 1 ? Landing(flying_ - 1, flying_) - start : 0;
    running_.push_back(tweens_.Sequence(engine::Owner(*this)).AppendInterval(start).AppendCallback([this, total] {
        WithCounter([total](auto& shown) {
            if (shown.hasActualLong()) shown.ReplaceIntegerDynamicChangeValue(shown.actualLong().value, 0, total);
        });
    }));
}

template <class E>
const IView* IntegerDynamicPopupBehaviour::CounterView(const E& counter) {
    return counter.hasView() ? counter.view().value.get() : nullptr;
}

// The amount swells just under the counter that it fills (just over it, for a counter in the lower half of the window)
// and drifts into it as it fades, and the burst stands around it: the rise reads beside what it adds to, whichever
// screen shows the counter, and leaves the rest of the screen to what stands there. Both keep whole in the window; the
// burst, the taller, moves in from an edge that it would cross and leaves the amount by the counter.
void IntegerDynamicPopupBehaviour::StandBy(const engine::Node& counter) {
    auto* own = node().GetScript<engine::ui::RectTransform>();
    const engine::Node* parent = node().parent();
    const engine::ui::RectTransform* room = parent ? engine::ui::RectOf(*parent) : nullptr;
    const engine::ui::RectTransform* counterRect = engine::ui::RectOf(counter);
    if (own == nullptr || room == nullptr || counterRect == nullptr || !particlesRoot) return;
    // The parts keep their own sizes wherever they stand, and have them before their first layout.
    const auto* label = deltaValueLabel ? engine::ui::RectOf(deltaValueLabel->node()) : nullptr;
    const engine::Vec2 amountHalf = label ? label->sizeDelta() / 2.0f : engine::Vec2{0, 0};
    const engine::Rect window = room->rect();
    const glm::mat4 toRoom = glm::inverse(parent->localToWorld()) * counter.localToWorld();
    const engine::Rect box = counterRect->rect();
    const engine::Vec2 low(toRoom * glm::vec4(box.min(), 0, 1)), high(toRoom * glm::vec4(box.max(), 0, 1));
    const bool counterHigh = (low.y + high.y) / 2 > window.center().y;
    const float amountY = counterHigh ? std::min(low.y, high.y) - kAmountGap - amountHalf.y
                                      : std::max(low.y, high.y) + kAmountGap + amountHalf.y;
    const engine::Vec2 amount = WholeIn(window, {(low.x + high.x) / 2, amountY}, amountHalf);
    const engine::Vec2 burst = WholeIn(window, amount, particlesRoot->sizeDelta() / 2.0f);
    own->SetAnchoredPosition(burst - window.center());
    amountAt_ = amount - burst;
    amountDrift_ = {0, counterHigh ? kAmountDrift : -kAmountDrift};
}

template <class E>
void IntegerDynamicPopupBehaviour::Land(E& counter, engine::Node& particle) {
    counter.isNew(true);
    std::erase_if(particles_, [&](const engine::Handle<engine::Node>& alive) { return alive.get() == &particle; });
    modules::general::obsolete::ObjectPoolHelper::ReturnToPool(particle);
    if (sound_) {
        if (const IntegerDynamicData* data = Data::IntegerDynamic())
            sound_->PlaySound(data->GetParticleSoundPath(counter));
    }
    if (--flying_ == 0 && popup_) popup_->isDestroyed(true);
}

void IntegerDynamicPopupBehaviour::StopListening() {
    if (!listening_) return;
    listening_ = false;
    const engine::Handle<IntegerDynamicPopupBehaviour> self(this);
    if (meta_) meta_->RemoveMetaLongListener(self);
    if (proposal_) proposal_->RemoveProposalLongListener(self);
}

void IntegerDynamicPopupBehaviour::DestroyListeners() {
    StopListening();
    Stop();
    meta_.Reset();
    proposal_.Reset();
    popup_.Reset();
}

void IntegerDynamicPopupBehaviour::Stop() {
    for (engine::TweenHandle& tween : running_) tween.Kill();
    running_.clear();
    for (const auto& particle : particles_) {
        if (engine::Node* node = particle.get()) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*node);
    }
    particles_.clear();
    flying_ = 0;
}

void RegisterIntegerDynamicPopupScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    AddTweening<IntegerDynamicPopupBehaviour>(types, ui);
}

}  // namespace game
