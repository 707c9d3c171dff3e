/*
 * Binds a counter label to the entity that holds its amount, which may be a meta or a proposal
 * entity. On binding, the base class adds the listeners, shows the current amount and saves the
 * entity's view; only then do the derived labels put their icon in the view's place, and unbinding
 * gives a saved view back. In between, changes of the amount reach the text through OnActualLong,
 * and landings reach PlayLanding through OnNew. The derived labels supply the entity, the kind of
 * effect and the number format.
 */
#include "game/ui/integer_dynamic_label_behaviour.h"

#include <functional>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_controller.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view.h"
#include "game/core/views/view_decorator.h"
#include "game/model/contexts.h"
#include "game/model/currency_type_extension.h"
#include "game/types/currency_type.h"
#include "game/types/template_folder.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {

namespace {

// Coins are shown in full up to this many digits, shortened beyond.
constexpr int kCoinsFullDigits = 5;
// The kick's strength, passed alike for all three axes so that the icon keeps its proportions.
constexpr float kPunch = 0.6f;
constexpr float kPunchSeconds = 0.2f;

// Registers the fields the labels share under each concrete type. The two handles are declared in
// the base class, so their member pointers have the base's type; the casts turn them into pointers
// to members of T, which is the type this builder describes.
template <class T>
void DescribeLabel(engine::TypeBuilder<T>& type, const char* name) {
    type.Name(name).template Base<engine::Script>();
    type.Field("valueLabel", static_cast<engine::Handle<engine::ui::Text> T::*>(&T::valueLabel))
        .Field("valueIcon", static_cast<engine::Handle<engine::ui::Image> T::*>(&T::valueIcon));
}

}  // namespace

IntegerDynamicLabelBehaviour::IntegerDynamicLabelBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
IntegerDynamicLabelBehaviour::~IntegerDynamicLabelBehaviour() = default;

// The effect's kind comes from a virtual method of the derived label, which a base constructor
// could not reach, so the pool is looked up here. When there are no resources or the template does
// not load, vfxPool_ stays empty and a landing shows the kick alone.
void IntegerDynamicLabelBehaviour::OnCreated() {
    const std::string path = std::string(kTemplatesFolder) + AssetsPathVfx::Ui().at(GetValueChangeVfxType());
    engine::Resources* resources = engine::Resources::Current();
    const auto* effect = resources ? resources->Load<engine::Template>(path) : nullptr;
    if (effect) {
        vfxPool_ = engine::Handle<modules::general::obsolete::ObjectPool>(
            &modules::general::obsolete::PoolManager::Instance(world()).PoolForObject(*effect));
    }
}

// The entity's real type picks the branch, so one bind fills either meta_ or proposal_. A null
// entity passes neither cast: nothing is bound, and the label keeps the text it has.
void IntegerDynamicLabelBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    engine::ecs::Entity* value = GetValueEntity(game.contexts);
    if (auto* meta = dynamic_cast<MetaEntity*>(value)) {
        meta_ = engine::ecs::Ref<MetaEntity>(meta);
        engine::Handle<IntegerDynamicLabelBehaviour> self(this);
        meta->AddMetaActualLongListener(self);
        meta->AddMetaNewListener(self);
        if (meta->hasActualLong()) Show(meta->actualLong().value);
        // The view has to be read here, before PointViewAtIcon overwrites it; otherwise the label
        // would save its own icon and give that back on unbinding.
        hadView_ = meta->hasView();
        if (hadView_) viewBackup_ = meta->view().value;
        // A rise that waited for a screen showing the counter is judged again now that one does.
        if (meta->hasLong() && meta->hasActualLong() && meta->longValue().value > meta->actualLong().value) {
            // The same number is written back, which alters no amount but counts as a fresh
            // replacement. With a long value of 150 and an actual one of 100, 150 is set again and
            // the 50 still missing can be dealt with.
            meta->ReplaceLong(meta->longValue().value);
        }
    } else if (auto* proposal = dynamic_cast<ProposalEntity*>(value)) {
        proposal_ = engine::ecs::Ref<ProposalEntity>(proposal);
        engine::Handle<IntegerDynamicLabelBehaviour> self(this);
        proposal->AddProposalActualLongListener(self);
        proposal->AddProposalNewListener(self);
        if (proposal->hasActualLong()) Show(proposal->actualLong().value);
        hadView_ = proposal->hasView();
        if (hadView_) viewBackup_ = proposal->view().value;
    }
}

// Undoes the binding in an order that matters: the listeners and the view are handled while meta_
// and proposal_ still point at the entity, since SetView writes through them, and the two are
// emptied last. With nothing bound, each step falls through.
void IntegerDynamicLabelBehaviour::DestroyListeners() {
    engine::Handle<IntegerDynamicLabelBehaviour> self(this);
    if (meta_) {
        if (meta_->hasMetaActualLongListener()) meta_->RemoveMetaActualLongListener(self);
        if (meta_->hasMetaNewListener()) meta_->RemoveMetaNewListener(self);
    }
    if (proposal_) {
        if (proposal_->hasProposalActualLongListener()) proposal_->RemoveProposalActualLongListener(self);
        if (proposal_->hasProposalNewListener()) proposal_->RemoveProposalNewListener(self);
    }
    // The view found at binding goes back; one that had none keeps the icon (a later label replaces it).
    if (hadView_) SetView(viewBackup_);
    // Cleared so that a later bind to an entity without a view can't hand back the view of an
    // earlier one.
    hadView_ = false;
    viewBackup_ = {};
    meta_.Reset();
    proposal_.Reset();
}

void IntegerDynamicLabelBehaviour::PointViewAtIcon() {
    auto* icon = valueIcon.get();
    if (!icon) return;
    // The label owns the decorator and the entity gets just a handle to it, so the decorator lasts
    // until the label makes another or is itself destroyed. Without an icon the entity's view is
    // left as it was.
    iconView_ = std::make_unique<ViewDecorator>(icon->node());
    SetView(engine::Handle<IView>(iconView_.get()));
}

void IntegerDynamicLabelBehaviour::SetView(engine::Handle<IView> view) {
    if (meta_) meta_->ReplaceView(view);
    if (proposal_) proposal_->ReplaceView(view);
}

void IntegerDynamicLabelBehaviour::Show(std::int64_t value) {
    if (auto* label = valueLabel.get()) label->SetText(FormatValue(value));
}

void IntegerDynamicLabelBehaviour::OnActualLong(MetaEntity&, std::int64_t value) { Show(value); }
void IntegerDynamicLabelBehaviour::OnActualLong(ProposalEntity&, std::int64_t value) { Show(value); }

// The flag is lowered once the landing has been played, so that the next reward can raise it
// again.
void IntegerDynamicLabelBehaviour::OnNew(MetaEntity& entity) {
    PlayLanding();
    entity.isNew(false);
}

void IntegerDynamicLabelBehaviour::OnNew(ProposalEntity& entity) {
    PlayLanding();
    entity.isNew(false);
}

// Plays the two parts of a landing. Without an icon there is neither, as the icon gives the effect
// its place and takes the kick; without a pool, or when the pool yields no node, the kick still
// plays.
void IntegerDynamicLabelBehaviour::PlayLanding() {
    auto* icon = valueIcon.get();
    if (!icon) return;
    engine::Node& iconNode = icon->node();
    if (auto* pool = vfxPool_.get()) {
        if (engine::Node* effect = pool->Pop()) {
            auto* controller = GameController::InstanceIfExist();
            engine::ui::RectTransform* root = controller ? controller->uiRoot() : nullptr;
            effect->SetParent(root ? &root->node() : nullptr, false);
            // Position, scale and rotation are all set anew after the change of parent, so a node
            // that comes out of the pool again keeps nothing from its last use. The rotation has w
            // first and means no turn.
            effect->SetPosition(iconNode.position());
            effect->SetLocalScale({1, 1, 1});
            effect->SetRotation(engine::Quat{1, 0, 0, 0});
            // The delayed call holds a handle rather than the node, because the node may be gone
            // by the time the half second is over.
            engine::Handle<engine::Node> parked = effect->handle();
            if (auto scheduler = modules::general::Scheduler::Instance()) {
                scheduler->CallMethodWithDelay(
                    modules::general::SchedulerTarget(this),
                    modules::general::SchedulerAction(std::function<void()>([parked] {
                        if (auto* node = parked.get()) {
                            modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*node);
                        }
                    })),
                    kEffectSeconds, false);
            }
        }
    }
    // Landings can follow each other faster than the 0.2 seconds a kick lasts. The running kick is
    // stopped first, so that it can't write over the new one, and the scale goes back to 1, so
    // that the new kick doesn't start from a half-swollen icon and let the size drift. Kill finds
    // the old kick by the node that SetTarget gives it below.
    tweens_.Kill(&iconNode);
    iconNode.SetLocalScale({1, 1, 1});
    engine::Handle<engine::Node> target = iconNode.handle();
    tweens_
        .Punch<engine::Vec3>(
            iconNode, [target] { return target ? target->localScale() : engine::Vec3(1, 1, 1); },
            [target](engine::Vec3 scale) {
                if (target) target->SetLocalScale(scale);
            },
            engine::Vec3(kPunch, kPunch, kPunch), kPunchSeconds, 1, 0)
        .SetTarget(&iconNode);
}

void CoinsLabelBehaviour::Describe(engine::TypeBuilder<CoinsLabelBehaviour>& type) {
    DescribeLabel(type, "CoinsLabelBehaviour");
}
// The base call comes first because it binds the entity and saves its view; PointViewAtIcon before
// it would have no entity to write to.
void CoinsLabelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    IntegerDynamicLabelBehaviour::CreateListeners(entity, game);
    PointViewAtIcon();
}
engine::ecs::Entity* CoinsLabelBehaviour::GetValueEntity(Contexts& contexts) {
    return CurrencyTypeExtension::GetEntity(CurrencyType::Coin, *contexts.meta);
}
std::string CoinsLabelBehaviour::FormatValue(std::int64_t value) const {
    return Int64Extension::ToAbbreviatedString(value, kCoinsFullDigits);
}

void GemsLabelBehaviour::Describe(engine::TypeBuilder<GemsLabelBehaviour>& type) {
    DescribeLabel(type, "GemsLabelBehaviour");
}
// The order is the same as for coins: bind and save, then replace the view.
void GemsLabelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    IntegerDynamicLabelBehaviour::CreateListeners(entity, game);
    PointViewAtIcon();
}
engine::ecs::Entity* GemsLabelBehaviour::GetValueEntity(Contexts& contexts) {
    return CurrencyTypeExtension::GetEntity(CurrencyType::Gem, *contexts.meta);
}

void GearsLabelBehaviour::Describe(engine::TypeBuilder<GearsLabelBehaviour>& type) {
    DescribeLabel(type, "GearsLabelBehaviour");
}
void GearsLabelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    IntegerDynamicLabelBehaviour::CreateListeners(entity, game);
    PointViewAtIcon();
}
engine::ecs::Entity* GearsLabelBehaviour::GetValueEntity(Contexts& contexts) {
    return CurrencyTypeExtension::GetEntity(CurrencyType::Gear, *contexts.meta);
}

}  // namespace game
