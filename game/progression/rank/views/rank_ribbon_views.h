#pragma once

#include <cstdint>
#include <string>

#include "engine/base/handle.h"
#include "engine/tween/tween.h"
#include "game/data/other/tween_params.h"
#include "game/ui/integer_dynamic_label_behaviour.h"
#include "game/ui/ui_effect_pool.h"

namespace engine {
class Canvas;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class UiSystem;
}  // namespace engine::ui

namespace game {

class LeagueData;
class RankService;

// The rank ribbon of the garage's bar: the player's rank points, the league they place the player in, in Roman
// numerals and the league's colour, and the league's emblem. When the points reach a league above any reached before,
// the emblem flies out over a darkened screen, turns into the new league's emblem with a burst and a fanfare, and
// flies back; only then is the new league remembered as reached.
class RankRibbonBehaviour final : public IntegerDynamicLabelBehaviour,
                                  public IMetaLongListener,
                                  public IMetaLaunchedListener {
public:
    explicit RankRibbonBehaviour(engine::ui::UiSystem& ui);
    static void Describe(engine::TypeBuilder<RankRibbonBehaviour>& type);

    // 1 to 3999 in Roman numerals, 0 as the empty text; anything else is an argument error.
    static std::string ToRoman(int number);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnLong(MetaEntity& entity, std::int64_t value) override;
    void OnLaunched(MetaEntity& entity) override;

    engine::Handle<engine::ui::Text> league;
    // The league's emblem as it changes; `strokeIcon` its still face, shown instead when the league has one.
    engine::Handle<engine::ui::Image> iconAnimation;
    engine::Handle<engine::ui::Image> strokeIcon;
    engine::Handle<engine::ui::CanvasGroup> fadeCanvas;
    FadeParams fadeIn;
    FadeParams fadeOut;
    MoveParams moveIn;
    MoveParams moveOut;
    ScaleParams scaleIn;
    ScaleParams scaleOut;
    engine::Handle<engine::ui::RectTransform> iconChangeRoot;

protected:
    UiVfxType GetValueChangeVfxType() const override { return UiVfxType::RankNew; }
    engine::ecs::Entity* GetValueEntity(Contexts& contexts) override;
    std::string FormatValue(std::int64_t value) const override { return std::to_string(value); }
    void OnCreated() override;

private:
    // The record of a league number: the master league above the numbered ones.
    static const LeagueData* LeagueOf(int number);
    void ShowLeagueNumber(int number, const LeagueData& data);
    void ShowEmblem(const LeagueData& data);
    void SwitchStrokeIcon(const std::string& icon);
    engine::TweenHandle FadeTween(bool isShow);
    engine::TweenHandle MoveTween(bool isShow);
    engine::TweenHandle ScaleTween(bool isShow);
    // The emblem's change into the next league's: it turns, swells and settles with the new face.
    void PlayTransition(const LeagueData& next, int league);
    void PlayLeagueUpgradeEffect();
    void SettleEmblem();

    engine::ui::UiSystem& ui_;
    RankService* rankService_ = nullptr;
    engine::ecs::Ref<MetaEntity> rank_;
    engine::SequenceHandle iconSequence_;
    engine::Handle<engine::Canvas> iconCanvas_;
    // Where the emblem rests between league-ups.
    engine::Handle<engine::Node> restingParent_;
    UiEffectPool leagueUpgrade_;
};

void RegisterRankRibbonScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui);

}  // namespace game
