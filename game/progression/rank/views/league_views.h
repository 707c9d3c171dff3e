#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"
#include "game/core/views/event_listener.h"
#include "game/model/league.h"
#include "game/model/meta.h"
#include "game/types/currency_type.h"

namespace engine {
class Node;
class TypeRegistry;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class ScrollRect;
class Slider;
class Text;
class UiSystem;
}  // namespace engine::ui

namespace game {

class LeagueLink;

// The ladder's scroll: every link joins its content in order, and the ladder opens on the first reward reached and
// not claimed, on the chest just claimed when coming back from its rewards, or else on the link of the player's rank.
class LeagueLinksScrollViewBehaviour final : public engine::Script,
                                             public IEventListener,
                                             public IAnyLeagueLinkListener {
public:
    explicit LeagueLinksScrollViewBehaviour(engine::ui::UiSystem& ui);
    static void Describe(engine::TypeBuilder<LeagueLinksScrollViewBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyLeagueLink(LeagueEntity& entity) override;

    engine::Handle<engine::ui::ScrollRect> rect;
    engine::Handle<engine::Node> root;

private:
    bool SearchLastRewards(const LeagueEntity& reward) const;
    bool ChestSearch(const LeagueEntity& reward) const;
    void SnapTo(const LeagueEntity& link);

    engine::ui::UiSystem& ui_;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::ListenerHolder<LeagueEntity> holder_;
    engine::ecs::Ref<LeagueEntity> focus_;
    int previousValue_ = 0;
};

// A link's bar: how far the rank has come from the link before it.
class LeagueLinkValueBehaviour final : public engine::Script, public IEventListener, public ILeagueValueListener {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkValueBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLeagueValue(LeagueEntity& entity, std::int32_t actual, std::int32_t range) override;

    engine::Handle<engine::ui::Slider> leagueSlider;

private:
    Contexts* contexts_ = nullptr;
    engine::ecs::Ref<LeagueEntity> link_;
};

// The places on a link for what belongs to it: its medal, its reward and, on the link whose stretch holds the
// player's rank, the rank's marker.
class LeagueLinkSlotsBehaviour : public engine::Script, public IEventListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override { holder_.Destroy(); }

    engine::Handle<engine::Node> root;

protected:
    // Puts the view of an entity of this link under the slot's root.
    void Take(LeagueEntity& entity);
    virtual void Listen(LeagueEntity& holder) = 0;

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<LeagueEntity> link_;
    engine::ecs::ListenerHolder<LeagueEntity> holder_;
};

class LeagueLinkRankBehaviour final : public LeagueLinkSlotsBehaviour, public IAnyLeagueLinkRankListener {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRankBehaviour>& type);
    void OnAnyLeagueLinkRank(LeagueEntity& entity) override;

private:
    void Listen(LeagueEntity& holder) override;
};

class LeagueLinkMedalBehaviour final : public LeagueLinkSlotsBehaviour, public IAnyLeagueBorderMedalListener {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkMedalBehaviour>& type);
    void OnAnyLeagueBorderMedal(LeagueEntity& entity, engine::ecs::Ref<LeagueEntity> handler) override;

private:
    void Listen(LeagueEntity& holder) override;
};

// A reward reached is also marked seen as it takes its place.
class LeagueLinkRewardBehaviour final : public LeagueLinkSlotsBehaviour, public IAnyLeagueRewardListener {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRewardBehaviour>& type);
    void OnAnyLeagueReward(LeagueEntity& entity, const LeagueLink* link,
                           engine::ecs::Ref<LeagueEntity> handler) override;

private:
    void Listen(LeagueEntity& holder) override;
};

// The rank on its marker, as it changes.
class LeagueLinkRankValueBehaviour final : public engine::Script, public IEventListener, public IMetaLongListener {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRankValueBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLong(MetaEntity& entity, std::int64_t value) override;

    engine::Handle<engine::ui::Text> valueLabel;

private:
    engine::ecs::Ref<MetaEntity> rank_;
};

// The league a border medal leads into, in Roman numerals.
class LeagueLinkMedalLevelBehaviour final : public engine::Script, public IEventListener, public IBorderLevelListener {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkMedalLevelBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnBorderLevel(LeagueEntity& entity, std::int32_t level) override;

    engine::Handle<engine::ui::Text> borderLevel;

private:
    engine::ecs::Ref<LeagueEntity> medal_;
};

// The rank value of a medal's link.
class LeagueLinkMedalValueBehaviour final : public engine::Script, public IEventListener, public ILeagueValueListener {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkMedalValueBehaviour>& type);
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLeagueValue(LeagueEntity& entity, std::int32_t actual, std::int32_t range) override;

    engine::Handle<engine::ui::Text> value;

private:
    engine::ecs::Ref<LeagueEntity> link_;
};

// What a reward view shows follows its link's state: reached or not, claimed or not. Each view of a reward shows it
// when bound and again whenever its reward is given anew, after a claim.
class LeagueRewardViewBehaviour : public engine::Script, public IEventListener, public IAnyLeagueRewardListener {
public:
    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyLeagueReward(LeagueEntity& entity, const LeagueLink* link,
                           engine::ecs::Ref<LeagueEntity> handler) override;

protected:
    virtual void Show(const LeagueLink& link, bool isAchieved, bool isClaimed) = 0;
    void ShowOwn();

    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    engine::ecs::Ref<LeagueEntity> reward_;
    engine::ecs::ListenerHolder<LeagueEntity> holder_;
};

class LeagueLinkRewardButtonBehaviour final : public LeagueRewardViewBehaviour {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRewardButtonBehaviour>& type);

    engine::Handle<engine::Node> activeRoot;
    engine::Handle<engine::Node> inactiveRoot;

private:
    void Show(const LeagueLink& link, bool isAchieved, bool isClaimed) override;
};

class LeagueLinkRewardCardButtonBehaviour final : public LeagueRewardViewBehaviour {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRewardCardButtonBehaviour>& type);

    engine::Handle<engine::ui::Button> button;

private:
    void Show(const LeagueLink& link, bool isAchieved, bool isClaimed) override;
};

class LeagueLinkRewardChestIconBehaviour final : public LeagueRewardViewBehaviour {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRewardChestIconBehaviour>& type);

    engine::Handle<engine::ui::Image> activeImage;
    engine::Handle<engine::ui::Image> inactiveImage;

private:
    void Show(const LeagueLink& link, bool isAchieved, bool isClaimed) override;
};

class LeagueLinkRewardCurrencyImageBehaviour final : public LeagueRewardViewBehaviour {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRewardCurrencyImageBehaviour>& type);

    engine::Handle<engine::ui::Image> activeCurrencyImage;
    engine::Handle<engine::ui::Image> inactiveCurrencyImage;
    std::map<CurrencyType, std::string> sprites;

private:
    void Show(const LeagueLink& link, bool isAchieved, bool isClaimed) override;
};

class LeagueLinkRewardClaimedMarkBehaviour final : public LeagueRewardViewBehaviour {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRewardClaimedMarkBehaviour>& type);

    engine::Handle<engine::Node> claimedMarkRoot;

private:
    void Show(const LeagueLink& link, bool isAchieved, bool isClaimed) override;
};

class LeagueLinkRewardImageBehaviour final : public LeagueRewardViewBehaviour {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRewardImageBehaviour>& type);

    engine::Handle<engine::Node> lockedImage;
    engine::Handle<engine::Node> unlockedImage;

private:
    void Show(const LeagueLink& link, bool isAchieved, bool isClaimed) override;
};

// The claim of a reached reward: a burst, the reward given, a sound and a light jolt; a claimed one ignores the tap.
// Its labels say what the reward gives.
class LeagueLinkRewardButtonBaseBehaviour : public LeagueRewardViewBehaviour {
public:
    void ClaimButtonPressed();

    std::string claimVfx;
    engine::Handle<engine::Node> claimVfxRoot;
    engine::Handle<engine::Node> claimIcon;
    std::vector<engine::Handle<engine::ui::Text>> labels;

protected:
    bool CanClaim() const;
    virtual void ClaimReward(const LeagueLink& link) = 0;
    // What the labels say of the reward.
    virtual std::string Caption(const LeagueLink& link) const = 0;
    // After a claim: the reward views show it claimed, with its sound.
    void Claimed(const LeagueLink& link);

private:
    void Show(const LeagueLink& link, bool isAchieved, bool isClaimed) final;
};

// A chest on the ladder, named by its kind, opens on the rewards screen, which comes back to it.
class LeagueLinkRewardButtonChestBehaviour final : public LeagueLinkRewardButtonBaseBehaviour {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRewardButtonChestBehaviour>& type);

private:
    void ClaimReward(const LeagueLink& link) override;
    std::string Caption(const LeagueLink& link) const override;
};

class LeagueLinkRewardButtonCurrencyBehaviour final : public LeagueLinkRewardButtonBaseBehaviour {
public:
    static void Describe(engine::TypeBuilder<LeagueLinkRewardButtonCurrencyBehaviour>& type);

private:
    void ClaimReward(const LeagueLink& link) override;
    std::string Caption(const LeagueLink& link) const override;
};

void RegisterLeagueScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
