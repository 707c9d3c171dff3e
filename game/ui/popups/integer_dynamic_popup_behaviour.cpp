#include "game/ui/popups/integer_dynamic_popup_behaviour.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>

#include "engine/base/random.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/utilities/tint_target.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view.h"
#include "game/data/data.h"
#include "game/data/integer_dynamic_data.h"
#include "game/model/contexts.h"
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
// The room kept around the amount's words in its box, so that they are drawn at the same size there.
constexpr float kWordsSlack = 8.0f;
// In the counter's row, the room kept between the amount and what stands beside it; in its column, between the amount
// and what stands over and under it, as a 4:3 garage's row of slots and the car's name under them leave it; and the
// sizes it may take in either, shares of its own, where its own finds no room.
constexpr float kRowGap = 16.0f;
constexpr float kColumnGap = 8.0f;
constexpr float kBesideSizes[] = {1.0f, 0.8f, 0.65f, 0.5f};

// The point nearest to `wanted` where a box of that half size stands whole in the window, its margin kept.
engine::Vec2 WholeIn(const engine::Rect& window, engine::Vec2 wanted, engine::Vec2 half) {
    const engine::Vec2 middle = window.center();
    const engine::Vec2 reach =
        glm::max(engine::Vec2{window.width, window.height} / 2.0f - half - kEdgeMargin, engine::Vec2{0, 0});
    return middle + glm::clamp(wanted - middle, -reach, reach);
}

bool Meet(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = a.Intersection(b);
    return both.width > 0 && both.height > 0;
}

// The box that a node's rectangle covers in the room's units.
engine::Rect AreaInRoom(const engine::Node& node, const engine::Node& room) {
    const engine::ui::RectTransform* rect = engine::ui::RectOf(node);
    if (rect == nullptr) return {};
    const glm::mat4 toRoom = glm::inverse(room.localToWorld()) * node.localToWorld();
    const engine::Rect box = rect->rect();
    const engine::Vec2 low(toRoom * glm::vec4(box.min(), 0, 1)), high(toRoom * glm::vec4(box.max(), 0, 1));
    const engine::Vec2 least = glm::min(low, high), most = glm::max(low, high);
    return {least.x, least.y, most.x - least.x, most.y - least.y};
}

// A point of the unit disc: looks only, so the game's own draws stay untouched.
engine::Vec2 PointInDisc() {
    static engine::Random looks{0x1d7a};
    const float angle = looks.Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(looks.Range(0.0f, 1.0f));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

IntegerDynamicPopupBehaviour::IntegerDynamicPopupBehaviour(engine::ui::UiSystem& ui) : ui_(ui), tweens_(ui.tweens()) {}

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
    balances_ = &game.contexts.meta->GetGroup(MetaMatcher::AllOf({MetaMatcher::Long(), MetaMatcher::View()}));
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
    // The rise takes its place once the interface has laid out the popup and the screen that shows the counter.
    layoutWatch_ = ui_.laidOut().Connect([this] { WithCounter([this](auto& counter) { BeginOnceShown(counter); }); });
}

// A screen that comes back from its pool, as the garage after a chest's rewards, stands with its counter and its
// controls only from the first layout after it is back, and after the popup among their parent's children: the rise
// waits for it, then moves over it, so that it keeps off the screen's controls and is drawn over them.
template <class E>
void IntegerDynamicPopupBehaviour::BeginOnceShown(E& counter) {
    const IView* shown = CounterView(counter);
    if (shown != nullptr && !shown->transform().activeInHierarchy()) return;
    layoutWatch_.Disconnect();
    node().SetAsLastSibling();
    Begin(counter);
}

template <class E>
void IntegerDynamicPopupBehaviour::Begin(E& counter) {
    const IntegerDynamicData* data = Data::IntegerDynamic();
    if (!counter.hasLong() || !counter.hasActualLong() || data == nullptr || !particlesRoot) return;
    amountAt_ = {0, 0};
    amountDrift_ = {0, kRise};
    if (deltaValueLabel) {
        deltaValueLabel->SetText(
            "+" + Int64Extension::ToAbbreviatedString(counter.longValue().value - counter.actualLong().value, 5));
    }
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
        engine::Node& node = label.node();
        node.SetLocalScale({0, 0, 1});
        auto* rect = node.GetScript<engine::ui::RectTransform>();
        if (rect) rect->SetAnchoredPosition(amountAt_);
        engine::SequenceHandle rise = tweens_.Sequence(engine::Owner(node));
        // Shown from the next frame on: the place given here, after this frame's layout, is drawn from the next one.
        rise.AppendCallback([&label] {
            engine::Color color = label.color();
            color.a = 1;
            label.SetColor(color);
        });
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
// screen shows the counter, and leaves the rest of the screen to what stands there. Where words or a control of the
// screen stand there, as the garage's slot buttons under its coins, the amount stands in the counter's own row
// instead, at the nearest place there that covers none, as in the garage's bar between its gear counter and its tabs,
// smaller where only a smaller amount finds room; where the row has no such room, as a 4:3 garage's bar, at the nearest
// such place in the counter's column, as under the 4:3 garage's slots, over the car's panel and clear of its name; and
// where neither has, in the row at the nearest that covers words but no control, rather than over a button. None
// stands past or on another balance's counter, where it would read as that one's. Each keeps whole in the window; the
// burst, the taller, moves in from an edge that it would cross and leaves the amount by the counter.
void IntegerDynamicPopupBehaviour::StandBy(const engine::Node& counter) {
    auto* own = node().GetScript<engine::ui::RectTransform>();
    const engine::Node* parent = node().parent();
    const engine::ui::RectTransform* room = parent ? engine::ui::RectOf(*parent) : nullptr;
    if (own == nullptr || room == nullptr || engine::ui::RectOf(counter) == nullptr || !particlesRoot) return;
    const engine::Rect window = room->rect();
    const engine::Rect counterArea = AreaInRoom(counter, *parent);
    const bool counterHigh = counterArea.center().y > window.center().y;
    Around around = ShownAround(counter, window.min() - room->canvasRect().min());
    around.controls.push_back(counterArea);
    around.counters = OtherCountersShown(*parent);
    const engine::Vec2 half = FitAmountToWords(1) / 2.0f;
    const float underY =
        counterHigh ? counterArea.y - kAmountGap - half.y : counterArea.y + counterArea.height + kAmountGap + half.y;
    engine::Vec2 amount = WholeIn(window, {counterArea.center().x, underY}, half);
    amountDrift_ = {0, counterHigh ? kAmountDrift : -kAmountDrift};
    if (!Clear(amount, half, around.words) || !Clear(amount, half, around.controls) ||
        !ByOwnCounter(amount, half, counterArea, around)) {
        constexpr int row = 0, column = 1;
        bool placed = false;
        for (const auto& [axis, overWords] : {std::pair{row, false}, std::pair{column, false}, std::pair{row, true}}) {
            if (const std::optional<engine::Vec2> beside = PlaceBeside(axis, counterArea, window, around, overWords)) {
                amount = *beside;
                // Beside the counter, or in its column between what stands over and under it, it fades where it
                // stands: drifting towards the counter, it would close the little room it keeps beside the counter's
                // words and stand on the counter's frame.
                amountDrift_ = {0, 0};
                placed = true;
                break;
            }
        }
        if (!placed) FitAmountToWords(1);
    }
    const engine::Vec2 burst = WholeIn(window, amount, particlesRoot->sizeDelta() / 2.0f);
    own->SetAnchoredPosition(burst - window.center());
    amountAt_ = amount - burst;
}

// In the counter's row (`axis` 0) or its column (1), beside it or beside whatever else stands there, the place whose
// near edge stands nearest to the counter's middle, whole in the window and covering no control (nor words, unless it
// may cover words), at the largest of the sizes beside it that finds a place so near: a smaller amount by the counter
// rather than a larger one farther off. The amount is left at that size.
std::optional<engine::Vec2> IntegerDynamicPopupBehaviour::PlaceBeside(int axis, const engine::Rect& counter,
                                                                      const engine::Rect& window, const Around& around,
                                                                      bool overWords) {
    const float gap = axis == 0 ? kRowGap : kColumnGap;
    struct Place {
        engine::Vec2 at;
        float size;
        float distance;  // from the counter's middle to the amount's near edge, to the unit
    };
    const float middle = counter.center()[axis];
    std::vector<Place> places;
    for (const float size : kBesideSizes) {
        const engine::Vec2 half = FitAmountToWords(size) / 2.0f;
        const auto before = [&](const engine::Rect& area, float room) { return area.min()[axis] - room - half[axis]; };
        const auto after = [&](const engine::Rect& area, float room) { return area.max()[axis] + room + half[axis]; };
        std::vector<float> lines{before(counter, kAmountGap), after(counter, kAmountGap)};
        for (const auto* areas : {&around.words, &around.controls}) {
            for (const engine::Rect& area : *areas) {
                lines.push_back(before(area, gap));
                lines.push_back(after(area, gap));
            }
        }
        for (const float line : lines) {
            engine::Vec2 at = counter.center();
            at[axis] = line;
            if (WholeIn(window, at, half) == at && Clear(at, half, around.controls) &&
                ByOwnCounter(at, half, counter, around) && (overWords || Clear(at, half, around.words))) {
                places.push_back({at, size, std::round(std::abs(line - middle) - half[axis])});
            }
        }
    }
    const auto nearest = std::ranges::min_element(places, {}, &Place::distance);
    if (nearest == places.end()) return std::nullopt;
    FitAmountToWords(nearest->size);
    return nearest->at;
}

bool IntegerDynamicPopupBehaviour::Clear(engine::Vec2 at, engine::Vec2 half, std::span<const engine::Rect> areas) {
    const engine::Rect words{at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y};
    return std::ranges::none_of(areas, [&words](const engine::Rect& area) { return Meet(words, area); });
}

// The amount's box shrinks to its words at that share of their largest size, so that it stands by the counter by its
// words.
engine::Vec2 IntegerDynamicPopupBehaviour::FitAmountToWords(float share) {
    engine::ui::Text* label = deltaValueLabel.get();
    auto* rect = label ? label->node().GetScript<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr) return {0, 0};
    if (!amountBox_) amountBox_ = rect->sizeDelta();
    if (!amountSizes_) amountSizes_ = engine::Vec2{label->minSize(), label->maxSize()};
    label->SetFontSize(amountSizes_->y * share);
    label->SetBestFitRange(amountSizes_->x * share, amountSizes_->y * share);
    rect->SetSizeDelta(glm::min(label->Measure(std::nullopt) + engine::Vec2{kWordsSlack, kWordsSlack}, *amountBox_));
    return rect->sizeDelta();
}

// The screen's words and controls but the counter's own and those it stands on, which lie all around it, in the units
// of the room that the popup fills (the canvas's, moved by `toRoom`).
IntegerDynamicPopupBehaviour::Around IntegerDynamicPopupBehaviour::ShownAround(const engine::Node& counter,
                                                                               engine::Vec2 toRoom) const {
    Around around;
    for (const engine::ui::UiItem& item : ui_.Items()) {
        const bool words = item.kind == "text", control = item.kind == "button" || item.kind == "toggle";
        if (!item.node || !(words || control) || item.node->IsSelfOrDescendantOf(node())) continue;
        if (counter.IsSelfOrDescendantOf(*item.node) || item.node->IsSelfOrDescendantOf(counter)) continue;
        const engine::Rect& at = item.pixels;
        const engine::Vec2 a = ui_.PixelToCanvas(node(), {at.x, at.y}) + toRoom;
        const engine::Vec2 b = ui_.PixelToCanvas(node(), {at.x + at.width, at.y + at.height}) + toRoom;
        const engine::Vec2 least = glm::min(a, b), most = glm::max(a, b);
        (words ? around.words : around.controls).push_back({least.x, least.y, most.x - least.x, most.y - least.y});
    }
    return around;
}

// The other balances that the screen shows, each by its own icon, in the room's units.
std::vector<engine::Rect> IntegerDynamicPopupBehaviour::OtherCountersShown(const engine::Node& room) const {
    std::vector<engine::Rect> shown;
    if (balances_ == nullptr) return shown;
    balances_->ForEach([&](const MetaEntity& balance) {
        if (&balance == meta_.get() || !balance.view().value) return;
        const engine::Node& icon = balance.view().value->transform();
        if (icon.activeInHierarchy()) shown.push_back(AreaInRoom(icon, room));
    });
    return shown;
}

// Whether the amount stands by its own counter with no other balance between them, where it would read as that one's:
// the box that holds the counter and the amount meets none of the others.
bool IntegerDynamicPopupBehaviour::ByOwnCounter(engine::Vec2 at, engine::Vec2 half, const engine::Rect& counter,
                                                const Around& around) {
    const engine::Vec2 low = glm::min(counter.min(), at - half), high = glm::max(counter.max(), at + half);
    return Clear((low + high) / 2.0f, (high - low) / 2.0f, around.counters);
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
    layoutWatch_.Disconnect();
    for (engine::TweenHandle& tween : running_) tween.Kill();
    running_.clear();
    for (const auto& particle : particles_) {
        if (engine::Node* node = particle.get()) modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*node);
    }
    particles_.clear();
    flying_ = 0;
}

void RegisterIntegerDynamicPopupScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    AddWithUi<IntegerDynamicPopupBehaviour>(types, ui);
}

}  // namespace game
