/*
 * Draws the player's rank ribbon, with a counting rank value, the league's emblem and its Roman
 * numeral, and plays the league-up on it. Binding hooks the ribbon to the rank entity: a change of
 * rank redraws it at once through OnLong, while the launched flag makes OnLaunched build one timed
 * sequence. That sequence lifts the emblem above a darkened screen, turns it into the new face,
 * changes the number, brings the emblem home and finally clears the flag. Until then OnLong stands
 * aside, so the two paths do not draw over each other. Unbinding part-way puts the emblem and the
 * darkening back at rest but leaves the flag up.
 */
#include "game/progression/rank/views/rank_ribbon_views.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/render/canvas.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/data/data.h"
#include "game/data/league/league_data.h"
#include "game/data/league/leagues_data.h"
#include "game/data/league/rank_data.h"
#include "game/model/contexts.h"
#include "game/storage/rank_service.h"
#include "game/ui/ui_script_types.h"

namespace game {
namespace {

// Moments of the league-up, in seconds from its start: the emblem changes its face, then the number follows.
constexpr float kTransitionAt = 1.8f;
constexpr float kNewNumberAt = 3.1f;
// The change of face: a whole turn with a swell, the new face showing from its middle on.
constexpr float kTransitionSeconds = 0.6f;
constexpr float kTransitionSwell = 0.35f;
// Seconds the league-up burst is lent out of its pool.
constexpr float kUpgradeEffectSeconds = 3;
// While lifted, the emblem draws on a canvas of its own above the darkening, as the tutorial's highlights do.
constexpr std::string_view kLiftedSortingLayer = "Tutorial";
constexpr int kLiftedSortingOrder = 1;

// The delay is cleared after the parameters are applied, so that zero has the last word. A part
// inserted at 2.5 that also kept a delay of 2.5 would begin at 5. The same handle comes back,
// ready to be returned or inserted.
engine::TweenHandle& Eased(engine::TweenHandle& tween, const TweenParams& params) {
    params.ApplyTo(tween);
    // A sequence places each part at its own delay, so the part itself starts at once.
    tween.SetDelay(0);
    return tween;
}

// The node's local position, scale and rotation are worked out anew against the new parent, so it
// does not jump on screen. Code that needs a certain local value must set it after this call.
void ReparentKeepingPlace(engine::Node& node, engine::Node* parent) {
    node.SetParent(parent, /*worldPositionStays=*/true);
}

}  // namespace

// The inherited label runs its count on the same tween runner as the league-up. The UI system is
// held by reference, so it must outlive the script.
RankRibbonBehaviour::RankRibbonBehaviour(engine::ui::UiSystem& ui)
    : IntegerDynamicLabelBehaviour(ui.tweens()), ui_(ui) {}

// The registered base is engine::Script, so the inherited label and icon are listed here as well.
// Their member pointers have the parent class's type, and the casts turn them into members of this
// class. Required applies to the field named just before it; the fade, move and scale parameters
// may be left out.
void RankRibbonBehaviour::Describe(engine::TypeBuilder<RankRibbonBehaviour>& type) {
    type.Name("RankRibbonBehaviour").Base<engine::Script>();
    type.Field("valueLabel",
               static_cast<engine::Handle<engine::ui::Text> RankRibbonBehaviour::*>(&RankRibbonBehaviour::valueLabel))
        .Field("valueIcon",
               static_cast<engine::Handle<engine::ui::Image> RankRibbonBehaviour::*>(&RankRibbonBehaviour::valueIcon))
        .Field("league", &RankRibbonBehaviour::league)
        .Required()
        .Field("iconAnimation", &RankRibbonBehaviour::iconAnimation)
        .Required()
        .Field("strokeIcon", &RankRibbonBehaviour::strokeIcon)
        .Required()
        .Field("fadeCanvas", &RankRibbonBehaviour::fadeCanvas)
        .Required()
        .Field("fadeIn", &RankRibbonBehaviour::fadeIn)
        .Field("fadeOut", &RankRibbonBehaviour::fadeOut)
        .Field("moveIn", &RankRibbonBehaviour::moveIn)
        .Field("moveOut", &RankRibbonBehaviour::moveOut)
        .Field("scaleIn", &RankRibbonBehaviour::scaleIn)
        .Field("scaleOut", &RankRibbonBehaviour::scaleOut)
        .Field("iconChangeRoot", &RankRibbonBehaviour::iconChangeRoot)
        .Required();
}

// Takes the largest value that still fits, again and again, down the table. The subtractive pairs
// such as 900 and 4 have rows of their own, so no look-ahead is needed: 14 gives X, then IV; 1994
// gives M, CM, XC, IV. Zero fits no row and gives an empty string; negatives and 4000 upwards
// throw.
std::string RankRibbonBehaviour::ToRoman(int number) {
    if (number < 0 || number >= 4000) throw std::out_of_range("number: insert value betwheen 1 and 3999");
    static constexpr std::array<std::pair<int, const char*>, 13> kNumerals{{{1000, "M"},
                                                                            {900, "CM"},
                                                                            {500, "D"},
                                                                            {400, "CD"},
                                                                            {100, "C"},
                                                                            {90, "XC"},
                                                                            {50, "L"},
                                                                            {40, "XL"},
                                                                            {10, "X"},
                                                                            {9, "IX"},
                                                                            {5, "V"},
                                                                            {4, "IV"},
                                                                            {1, "I"}}};
    std::string roman;
    // The rows must stay in falling order: with 1 ahead of 4, the number 4 would come out as IIII.
    for (const auto& [value, letters] : kNumerals) {
        for (; number >= value; number -= value) roman += letters;
    }
    return roman;
}

// The burst is loaded here, ahead of any league-up, so that PlayLeagueUpgradeEffect has it ready
// in the middle of the sequence.
void RankRibbonBehaviour::OnCreated() {
    IntegerDynamicLabelBehaviour::OnCreated();
    rankService_ = Services::sharedInstance().rankService();
    leagueUpgrade_.Load(UiVfxType::LeagueUpgrade, world());
}

// The inherited number label and the league display follow the same entity, so the value and the
// emblem speak of one rank. The result can be null, which CreateListeners checks for itself.
engine::ecs::Entity* RankRibbonBehaviour::GetValueEntity(Contexts& contexts) { return contexts.meta->rankEntity(); }

// Without a rank entity only the inherited part is bound, and rank_ stays empty, which
// DestroyListeners allows for.
void RankRibbonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    IntegerDynamicLabelBehaviour::CreateListeners(entity, game);
    MetaEntity* rank = game.contexts.meta->rankEntity();
    if (rank == nullptr) return;
    PointViewAtIcon();
    // The emblem's home is recorded at the first binding and then kept, since during a league-up
    // the emblem hangs under iconChangeRoot and its parent of that moment would be the wrong place
    // to return to.
    if (engine::ui::Image* icon = iconAnimation.get(); icon && !restingParent_) {
        if (engine::Node* parent = icon->node().parent()) restingParent_ = parent->handle();
    }
    rank_ = engine::ecs::Ref<MetaEntity>(rank);
    const engine::Handle<RankRibbonBehaviour> self(this);
    rank->AddMetaLongListener(self);
    rank->AddMetaLaunchedListener(self);
    // The listeners tell of later changes, so the present state is drawn by hand. With the flag
    // already up, OnLong returns at once and OnLaunched starts the league-up instead.
    OnLong(*rank, rank->hasLong() ? rank->longValue().value : 0);
    if (rank->isLaunched()) OnLaunched(*rank);
}

// Unbound mid-way, the league-up starts again from its beginning at the next binding: its flag stays.
void RankRibbonBehaviour::DestroyListeners() {
    IntegerDynamicLabelBehaviour::DestroyListeners();
    const engine::Handle<RankRibbonBehaviour> self(this);
    // The reference is tested first because the entity may be gone by now, and the listener
    // component because it may no longer be on the entity.
    if (rank_ && rank_->hasMetaLongListener()) rank_->RemoveMetaLongListener(self);
    if (rank_ && rank_->hasMetaLaunchedListener()) rank_->RemoveMetaLaunchedListener(self);
    rank_.Reset();
    // Whether a league-up is running has to be asked before the sequence is killed. A finished one
    // has already brought the emblem home, so there is nothing to settle.
    if (iconSequence_.active()) SettleEmblem();
    iconSequence_.Kill();
    if (engine::ui::CanvasGroup* fade = fadeCanvas.get()) ui_.tweens().Kill(fade);
}

// A league-up cut short leaves the emblem at rest in its place and the garage undarkened, so that a pooled screen
// shows no trace of it.
void RankRibbonBehaviour::SettleEmblem() {
    if (engine::ui::Image* icon = iconAnimation.get()) {
        engine::Node& emblem = icon->node();
        // The turn and the swell of PlayTransition run outside the sequence, so killing the
        // sequence would not stop them. They carry the emblem's node as their target and are
        // stopped through it here, before the resting values are written.
        ui_.tweens().Kill(&emblem);
        // The world position is not kept, unlike in ReparentKeepingPlace: the place reached
        // mid-flight is to be dropped, and scale, rotation and position are set outright below.
        // Rest is defined by the targets of scaleOut and moveOut, where an undisturbed league-up
        // also ends.
        emblem.SetParent(restingParent_.get(), /*worldPositionStays=*/false);
        emblem.SetLocalScale({scaleOut.target, scaleOut.target, 1});
        emblem.SetLocalRotation(engine::Quat{1, 0, 0, 0});
        if (auto* rect = emblem.GetScript<engine::ui::RectTransform>()) rect->SetAnchoredPosition(moveOut.target);
    }
    if (engine::Canvas* canvas = iconCanvas_.get()) canvas->Destroy();
    iconCanvas_ = {};
    if (engine::ui::CanvasGroup* fade = fadeCanvas.get()) {
        fade->SetAlpha(0);
        fade->SetBlocksRaycasts(false);
    }
}

// Leagues past the last ordinary one share the master league's data: with 10 ordinary leagues, 10
// still gets its own and 11 or 12 get the master's. Null means the rank data or its leagues are
// absent, and callers then leave the ribbon as it is.
const LeagueData* RankRibbonBehaviour::LeagueOf(int number) {
    const RankData* rank = Data::Rank();
    const LeaguesData* leagues = rank ? rank->Leagues() : nullptr;
    if (leagues == nullptr) return nullptr;
    return number > leagues->NonMasterLeaguesCount() ? leagues->GetMasterLeague() : leagues->GetNonMasterLeague(number);
}

void RankRibbonBehaviour::ShowLeagueNumber(int number, const LeagueData& data) {
    if (engine::ui::Text* label = league.get()) {
        label->SetText(ToRoman(number));
        label->SetColor(data.leagueLabelColor);
    }
}

// Sets the sprite even while the emblem is hidden behind the still icon; which of the two shows is
// up to SwitchStrokeIcon.
void RankRibbonBehaviour::ShowEmblem(const LeagueData& data) {
    engine::ui::Image* icon = iconAnimation.get();
    if (icon == nullptr) return;
    icon->node().SetLocalScale({scaleOut.target, scaleOut.target, 1});
    icon->SetSprite(data.iconAnimation);
}

// While a league-up plays, it owns the ribbon.
void RankRibbonBehaviour::OnLong(MetaEntity& entity, std::int64_t value) {
    if (entity.isLaunched()) return;
    const int number = RankService::GetLeagueForRank(value);
    const LeagueData* data = LeagueOf(number);
    if (data == nullptr) return;
    ShowLeagueNumber(number, *data);
    ShowEmblem(*data);
    SwitchStrokeIcon(data->strokeIcon);
}

// By now the rank already lies in the new league, so the old one is the number below: on reaching
// league 5 the ribbon shows IV until the number changes to V. If the emblem or either league's
// data is lacking, nothing is touched and the flag stays up.
void RankRibbonBehaviour::OnLaunched(MetaEntity& entity) {
    // A second call during the show, for instance when the flag is raised again, must not build
    // another sequence over the same emblem.
    if (iconSequence_.active()) return;
    engine::ui::Image* iconImage = iconAnimation.get();
    const int number = RankService::GetLeagueForRank(entity.hasLong() ? entity.longValue().value : 0);
    const LeagueData* previous = LeagueOf(number - 1);
    const LeagueData* next = LeagueOf(number);
    if (iconImage == nullptr || previous == nullptr || next == nullptr) return;
    engine::Node& icon = iconImage->node();
    if (engine::ui::Text* label = league.get()) label->SetText(ToRoman(number - 1));
    ShowEmblem(*previous);
    if (engine::ui::CanvasGroup* fade = fadeCanvas.get()) ui_.tweens().Kill(fade);
    ui_.tweens().Kill(&icon);

    // The callbacks run seconds later, so they hold a handle to the emblem and a reference to the
    // entity and test them again before use.
    const engine::Handle<engine::Node> iconHandle = icon.handle();
    const engine::ecs::Ref<MetaEntity> rank(&entity);
    iconSequence_ = ui_.tweens().Sequence(engine::Owner(node()));
    // The lift happens at moveIn.delay, when the move in is also due. Anchored targets are
    // measured from the parent, so the emblem has to hang under iconChangeRoot for that move. The
    // empty icon name brings out the animated face and takes the number along with it.
    iconSequence_.AppendInterval(moveIn.delay).AppendCallback([this, iconHandle] {
        engine::Node* lifted = iconHandle.get();
        if (lifted == nullptr) return;
        if (engine::ui::RectTransform* root = iconChangeRoot.get()) ReparentKeepingPlace(*lifted, &root->node());
        lifted->SetLocalScale({scaleOut.target, scaleOut.target, 1});
        if (SoundService* sounds = Services::sharedInstance().soundService()) sounds->PlaySound("ui_league_new_unlock");
        SwitchStrokeIcon({});
    });
    if (engine::ui::Text* label = league.get()) label->SetColor(previous->leagueLabelColor);
    // The interval is the difference because appended parts follow one another: with delays of 0.5
    // and 2.5, this callback falls at 0.5 + 2.0 = 2.5, the moment the move out is inserted.
    // moveOut.delay must therefore not be the smaller one.
    iconSequence_.AppendInterval(moveOut.delay - moveIn.delay).AppendCallback([this, iconHandle] {
        if (engine::Node* lifted = iconHandle.get()) ReparentKeepingPlace(*lifted, restingParent_.get());
    });
    // Inserted parts are placed by absolute time from the start of the sequence, whatever was
    // appended before, so they may overlap freely.
    iconSequence_.Insert(fadeIn.delay, FadeTween(true))
        .Insert(fadeOut.delay, FadeTween(false))
        .Insert(moveIn.delay, MoveTween(true))
        .Insert(moveOut.delay, MoveTween(false))
        .Insert(scaleIn.delay, ScaleTween(true))
        .Insert(scaleOut.delay, ScaleTween(false));
    iconSequence_.InsertCallback(kTransitionAt, [this, next, number] {
        PlayTransition(*next, number);
        PlayLeagueUpgradeEffect();
    });
    iconSequence_.InsertCallback(kNewNumberAt, [this, next, number] { ShowLeagueNumber(number, *next); });
    // Clearing the flag comes last and hands the ribbon back to OnLong, which ignores changes of
    // rank until then.
    iconSequence_.OnComplete([this, next, rank] {
        SwitchStrokeIcon(next->strokeIcon);
        if (rank) rank->isLaunched(false);
    });
}

// The new league counts as reached once the emblem has turned into it.
void RankRibbonBehaviour::PlayTransition(const LeagueData& next, int league) {
    engine::ui::Image* icon = iconAnimation.get();
    if (icon == nullptr) return;
    engine::Node& emblem = icon->node();
    const engine::Handle<engine::Node> target = emblem.handle();
    const engine::Handle<engine::ui::Image> image(icon);
    const std::string face = next.iconAnimation;
    // The scale is noted before the swell begins, so that the end of the turn can restore it
    // exactly.
    const engine::Vec3 rest = emblem.localScale();
    ui_.tweens()
        .Punch<engine::Vec3>(
            engine::Owner(emblem), [target] { return target->localScale(); },
            [target](engine::Vec3 scale) { target->SetLocalScale(scale); }, {kTransitionSwell, kTransitionSwell, 0},
            kTransitionSeconds, 1, 0)
        .SetTarget(&emblem);
    ui_.tweens()
        .Virtual(engine::Owner(emblem), 0, 360, kTransitionSeconds,
                 [target](float angle) {
                     // The rotation is computed from the whole angle rather than added step by
                     // step, so frame times leave no drift: 180 is always the half turn.
                     target->SetLocalRotation(glm::angleAxis(glm::radians(angle), engine::Vec3(0, 0, 1)));
                 })
        .SetTarget(&emblem)
        .OnComplete([this, target, image, face, rest, league] {
            // The new sprite is put on here, when the full turn ends, about 2.4 seconds into the
            // league-up. The highest league reached is stored at the same point, so a show cut off
            // earlier does not record it.
            target->SetLocalRotation(engine::Quat{1, 0, 0, 0});
            target->SetLocalScale(rest);
            image->SetSprite(face);
            if (rankService_ != nullptr) rankService_->SetMaxAchievedLeague(league);
        });
}

// Starting with the change of face at 1.8 seconds, the burst stays out until about 4.8.
void RankRibbonBehaviour::PlayLeagueUpgradeEffect() {
    if (engine::ui::Image* icon = iconAnimation.get()) {
        leagueUpgrade_.Play(icon->node(), kUpgradeEffectSeconds, modules::general::SchedulerTarget(this));
    }
}

// The league's number sits on whichever face of the emblem shows.
void RankRibbonBehaviour::SwitchStrokeIcon(const std::string& icon) {
    engine::ui::Image* animated = iconAnimation.get();
    engine::ui::Image* still = strokeIcon.get();
    if (animated == nullptr || still == nullptr) return;
    animated->node().SetActive(icon.empty());
    still->node().SetActive(!icon.empty());
    if (!icon.empty()) still->SetSprite(icon);
    if (engine::ui::Text* label = league.get()) {
        ReparentKeepingPlace(label->node(), icon.empty() ? &animated->node() : &still->node());
    }
}

// Needs fadeCanvas to be set, as it is used without a test.
engine::TweenHandle RankRibbonBehaviour::FadeTween(bool isShow) {
    const FadeParams& params = isShow ? fadeIn : fadeOut;
    engine::ui::CanvasGroup& fade = *fadeCanvas.get();
    engine::TweenHandle tween = engine::ui::Fade(ui_.tweens(), fade, params.target, params.duration);
    Eased(tween, params);
    const engine::Handle<engine::ui::CanvasGroup> group(&fade);
    if (isShow) {
        // Taps are blocked as soon as the tween is built, not when the fade starts, so the wait of
        // fadeIn.delay is covered too. They are let through again when the fade out completes, or
        // by SettleEmblem.
        fade.SetBlocksRaycasts(true);
        tween.OnStart([this] {
            engine::ui::Image* icon = iconAnimation.get();
            if (icon == nullptr) return;
            // A canvas already on the emblem is reused rather than doubled. Its handle is kept so
            // that the fade out, or SettleEmblem, can remove it and let the emblem draw in its
            // usual order again.
            engine::Canvas* canvas = icon->node().GetScript<engine::Canvas>();
            if (canvas == nullptr) canvas = &icon->node().AddScript<engine::Canvas>(ui_.graphics());
            canvas->SetOverrideSorting(true);
            canvas->SetSortingLayer(kLiftedSortingLayer);
            canvas->SetSortingOrder(kLiftedSortingOrder);
            iconCanvas_ = engine::Handle<engine::Canvas>(canvas);
        });
    } else {
        tween.OnComplete([this, group] {
            if (engine::Canvas* canvas = iconCanvas_.get()) canvas->Destroy();
            iconCanvas_ = {};
            if (group) group->SetBlocksRaycasts(false);
        });
    }
    return tween;
}

// The target is an anchored position, so it means a different place on screen under iconChangeRoot
// than under the resting parent.
engine::TweenHandle RankRibbonBehaviour::MoveTween(bool isShow) {
    const MoveParams& params = isShow ? moveIn : moveOut;
    auto* rect = iconAnimation->node().GetScript<engine::ui::RectTransform>();
    engine::TweenHandle tween = engine::ui::MoveAnchored(ui_.tweens(), *rect, params.target, params.duration);
    return Eased(tween, params);
}

// Only x and y follow the target; z stays 1. The emblem is set as the tween's target so that
// killing by node finds it.
engine::TweenHandle RankRibbonBehaviour::ScaleTween(bool isShow) {
    const ScaleParams& params = isShow ? scaleIn : scaleOut;
    engine::Node& icon = iconAnimation->node();
    const engine::Handle<engine::Node> target = icon.handle();
    engine::TweenHandle tween = ui_.tweens()
                                    .To<engine::Vec3>(
                                        engine::Owner(icon), [target] { return target->localScale(); },
                                        [target](engine::Vec3 scale) { target->SetLocalScale(scale); },
                                        {params.target, params.target, 1}, params.duration)
                                    .SetTarget(&icon);
    return Eased(tween, params);
}

void RegisterRankRibbonScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    AddWithUi<RankRibbonBehaviour>(types, ui);
}

}  // namespace game
