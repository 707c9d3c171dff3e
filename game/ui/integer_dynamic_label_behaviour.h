#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/meta.h"
#include "game/model/proposal.h"
#include "game/types/ui_vfx_type.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace modules::general::obsolete {
class ObjectPool;
}

namespace game {

class IView;
class ViewDecorator;

// A counter of something the player owns (coins, gems, gears): it shows the amount the counter has reached so far,
// and each time a flying reward lands on it, it flashes an effect at its icon and gives the icon a kick. While it is
// shown, its icon is where the flying rewards go.
class IntegerDynamicLabelBehaviour : public engine::Script,
                                     public IEventListener,
                                     public IMetaActualLongListener,
                                     public IMetaNewListener,
                                     public IProposalActualLongListener,
                                     public IProposalNewListener {
public:
    // Seconds an effect stays out of its pool.
    static constexpr float kEffectSeconds = 0.5f;

    explicit IntegerDynamicLabelBehaviour(engine::TweenRunner& tweens);
    ~IntegerDynamicLabelBehaviour() override;

    // The bound entity itself is not used: the label always shows its own value entity.
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnActualLong(MetaEntity& entity, std::int64_t value) override;
    void OnNew(MetaEntity& entity) override;
    void OnActualLong(ProposalEntity& entity, std::int64_t value) override;
    void OnNew(ProposalEntity& entity) override;

    engine::Handle<engine::ui::Text> valueLabel;
    engine::Handle<engine::ui::Image> valueIcon;

protected:
    virtual UiVfxType GetValueChangeVfxType() const = 0;
    virtual engine::ecs::Entity* GetValueEntity(Contexts& contexts) = 0;
    virtual std::string FormatValue(std::int64_t value) const = 0;

    // Makes the icon the value entity's view, so that flying rewards head for it.
    void PointViewAtIcon();

    // The icon's kicks are owned by the icon, so they end with it.
    void OnCreated() override;

private:
    void Show(std::int64_t value);
    void PlayLanding();
    void SetView(engine::Handle<IView> view);

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<MetaEntity> meta_;
    engine::ecs::Ref<ProposalEntity> proposal_;
    engine::Handle<modules::general::obsolete::ObjectPool> vfxPool_;
    engine::Handle<IView> viewBackup_;
    bool hadView_ = false;
    std::unique_ptr<ViewDecorator> iconView_;
};

// The coins counter: large amounts are shortened ("12.5K").
class CoinsLabelBehaviour final : public IntegerDynamicLabelBehaviour {
public:
    using IntegerDynamicLabelBehaviour::IntegerDynamicLabelBehaviour;
    static void Describe(engine::TypeBuilder<CoinsLabelBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;

protected:
    UiVfxType GetValueChangeVfxType() const override { return UiVfxType::CoinNew; }
    engine::ecs::Entity* GetValueEntity(Contexts& contexts) override;
    std::string FormatValue(std::int64_t value) const override;
};

// The gems counter, in full.
class GemsLabelBehaviour final : public IntegerDynamicLabelBehaviour {
public:
    using IntegerDynamicLabelBehaviour::IntegerDynamicLabelBehaviour;
    static void Describe(engine::TypeBuilder<GemsLabelBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;

protected:
    UiVfxType GetValueChangeVfxType() const override { return UiVfxType::GemNew; }
    engine::ecs::Entity* GetValueEntity(Contexts& contexts) override;
    std::string FormatValue(std::int64_t value) const override { return std::to_string(value); }
};

// The gears counter, in full.
class GearsLabelBehaviour final : public IntegerDynamicLabelBehaviour {
public:
    using IntegerDynamicLabelBehaviour::IntegerDynamicLabelBehaviour;
    static void Describe(engine::TypeBuilder<GearsLabelBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;

protected:
    UiVfxType GetValueChangeVfxType() const override { return UiVfxType::GearNew; }
    engine::ecs::Entity* GetValueEntity(Contexts& contexts) override;
    std::string FormatValue(std::int64_t value) const override { return std::to_string(value); }
};

}  // namespace game
