#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/meta.h"
#include "game/model/proposal.h"
#include "game/model/ui.h"

namespace engine {
class Node;
class TweenRunner;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class IView;
class SoundService;

// A balance's rise made visible: "+" and the amount pops up under the counter that rises, a burst of little coins (or
// gems, gears, cups) flies one by one into the counter, the counter starts counting as the first lands and reaches
// the new amount as the last does, and the popup closes. An offer's amount has no particles of its own: its rise
// shows only the words and is counted at once, and the popup waits for whoever closes it.
class IntegerDynamicPopupBehaviour final : public engine::Script,
                                           public IEventListener,
                                           public IMetaLongListener,
                                           public IProposalLongListener {
public:
    explicit IntegerDynamicPopupBehaviour(engine::ui::UiSystem& ui);
    static void Describe(engine::TypeBuilder<IntegerDynamicPopupBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLong(MetaEntity& entity, std::int64_t value) override;
    void OnLong(ProposalEntity& entity, std::int64_t value) override;

    engine::Handle<engine::ui::RectTransform> particlesRoot;
    engine::Handle<engine::ui::Text> deltaValueLabel;

private:
    // Calls `act` with the counter shown, whichever kind it is.
    template <class F>
    void WithCounter(F&& act);
    template <class E>
    void Listen(E& counter);
    void Rise();
    template <class E>
    void BeginOnceShown(E& counter);
    template <class E>
    void Begin(E& counter);
    template <class E>
    static const IView* CounterView(const E& counter);
    // The screen's words and controls that the amount keeps off, and its other balances, which it never stands by.
    struct Around {
        std::vector<engine::Rect> words;
        std::vector<engine::Rect> controls;
        std::vector<engine::Rect> counters;
    };
    void StandBy(const engine::Node& counter);
    std::optional<engine::Vec2> PlaceBeside(int axis, const engine::Rect& counter, const engine::Rect& window,
                                            const Around& around, bool overWords);
    static bool Clear(engine::Vec2 at, engine::Vec2 half, std::span<const engine::Rect> areas);
    engine::Vec2 FitAmountToWords(float share);
    Around ShownAround(const engine::Node& counter, engine::Vec2 toRoom) const;
    std::vector<engine::Rect> OtherCountersShown(const engine::Node& room) const;
    static bool ByOwnCounter(engine::Vec2 at, engine::Vec2 half, const engine::Rect& counter, const Around& around);
    template <class E>
    void Land(E& counter, engine::Node& particle);
    void StopListening();
    void Stop();

    engine::ui::UiSystem& ui_;
    engine::TweenRunner& tweens_;
    engine::ecs::Ref<UiEntity> popup_;
    // The counter shown: a balance or an offer's amount.
    engine::ecs::Ref<MetaEntity> meta_;
    engine::ecs::Ref<ProposalEntity> proposal_;
    SoundService* sound_ = nullptr;
    // Every balance that a screen may show, this one among them.
    engine::ecs::Group<MetaEntity>* balances_ = nullptr;
    std::vector<engine::Handle<engine::Node>> particles_;
    std::vector<engine::TweenHandle> running_;
    // Waits for the layout that shows the counter, where the rise takes its place.
    engine::Connection layoutWatch_;
    int flying_ = 0;
    bool listening_ = false;
    // Where the amount stands in the popup, and how far it moves as it fades.
    engine::Vec2 amountAt_{0, 0};
    engine::Vec2 amountDrift_{0, 0};
    // The amount's box as the popup has it, before it shrinks to the words.
    std::optional<engine::Vec2> amountBox_;
    // The amount's least and largest sizes of letters as the popup has them.
    std::optional<engine::Vec2> amountSizes_;
};

void RegisterIntegerDynamicPopupScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
