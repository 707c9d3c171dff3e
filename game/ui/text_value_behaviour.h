#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/subscription.h"
#include "game/model/trophy.h"
#include "game/model/ui.h"

namespace engine::ui {
class Text;
}

namespace game {

// A label that shows the headline of the entity it is bound to (a message's title, a trophy's name) and follows it
// when it changes.
class HeadingValueBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public IUiHeadingListener,
                                    public ITrophyHeadingListener {
public:
    static void Describe(engine::TypeBuilder<HeadingValueBehaviour>& type);

    // Throws std::bad_cast for an entity that has no headline.
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnHeading(UiEntity& entity, std::string value) override;
    void OnHeading(TrophyEntity& entity, std::string value) override;

    engine::Handle<engine::ui::Text> headingLabel;

private:
    engine::ecs::Ref<UiEntity> ui_;
    engine::ecs::Ref<TrophyEntity> trophy_;
};

// A label that shows the body text of the entity it is bound to (a message, a trophy, a subscription offer) and
// follows it when it changes.
class TextValueBehaviour final : public engine::Script,
                                 public IEventListener,
                                 public IUiTextListener,
                                 public ITrophyTextListener,
                                 public ISubscriptionTextListener {
public:
    static void Describe(engine::TypeBuilder<TextValueBehaviour>& type);

    // Throws std::bad_cast for an entity that has no text.
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnText(UiEntity& entity, std::string value) override;
    void OnText(TrophyEntity& entity, std::string value) override;
    void OnText(SubscriptionEntity& entity, std::string value) override;

    engine::Handle<engine::ui::Text> label;

private:
    void Show(std::string value);

    engine::ecs::Ref<UiEntity> ui_;
    engine::ecs::Ref<TrophyEntity> trophy_;
    engine::ecs::Ref<SubscriptionEntity> subscription_;
};

}  // namespace game
