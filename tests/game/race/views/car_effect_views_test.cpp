#include "game/race/views/car_effect_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_animation.h"
#include "engine/base/scoped_install.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/pixel_image.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/ability.h"
#include "game/model/camera.h"
#include "game/model/card.h"
#include "game/model/emitter.h"
#include "game/model/motion.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/sound.h"
#include "game/race/cars/physics_service.h"
#include "game/race/views/car_rig.h"
#include "game/types/ability_vfx_type.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "tests/game/race/views/car_view_fixture.h"
#include "tests/game/support/services_composition.h"

namespace game {
namespace {

TEST_F(CarViewTest, ACarDrawsAtItsSortingOrderAndItsBodyLeadsBackToIt) {
    CarEventSystems events(Contexts::sharedInstance());
    engine::Node& view = MakeCar(CarType::Taxi);
    CarEntity& car = *cars_.back();
    const auto& group = *view.GetScript<engine::SortingGroup>();
    car.AddCarSortingOrder(-3);
    events.Execute();
    EXPECT_EQ(group.sortingOrder(), -3);

    const auto* trigger = view.Find("Body")->GetScript<CarTriggerProvider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->Entity(), &car);
}

TEST_F(CarViewTest, APoliceCarFlashesItsLightsWhileItIsShown) {
    engine::Node& police = MakeCar(CarType::Police);
    engine::Node& roof = *police.Find("Body/Art/RoofLight");
    ASSERT_EQ(roof.childCount(), 1u);
    EXPECT_EQ(roof.child(0).name(), "VFX_Cars_Police_flasher");
    police.SetActive(false);
    EXPECT_EQ(roof.childCount(), 0u) << "back to its pool";
    police.SetActive(true);
    EXPECT_EQ(roof.childCount(), 1u);
    EXPECT_EQ(MakeCar(CarType::Taxi).Find("Body/Art/RoofLight")->childCount(), 0u);
}

// The garage's car carries the weapons that its slot's cards fire from: a shield built into the slot's car shows the
// generator, a rocket put into the slot's deck the gun, which goes again as the rocket leaves; another slot's cards
// show nothing on this car.
TEST_F(CarViewTest, TheGaragesCarCarriesTheWeaponsOfItsSlotsCards) {
    RegisterCardsDataTypes(engine::Types());
    Contexts& contexts = Contexts::sharedInstance();
    CardEventSystems events(contexts);
    SlotEntity& slot = contexts.slot->CreateEntity();
    SlotEntity& other = contexts.slot->CreateEntity();
    ShellEntity& shell = contexts.shell->CreateEntity();
    shell.AddSlotHandler(Ref<SlotEntity>(&slot));
    CarEntity& car = contexts.car->CreateEntity();
    car.AddSlotHandler(Ref<SlotEntity>(&slot));
    CardEntity& builtIn = contexts.card->CreateEntity();
    builtIn.AddShellHandler(Ref<ShellEntity>(&shell));
    builtIn.AddCard(CardType::Shield);

    engine::Node& place = world_.CreateNode("Place");
    auto& pictures = place.AddScript<engine::ClipAnimation>(animation_);
    engine::AnimationClip idle;
    idle.name = "idle";
    idle.duration = 1;
    pictures.SetClips({idle});
    pictures.Play("idle", true);
    auto mount = [&](const char* name) -> engine::Node& {
        engine::Node& weapon = place.AddChild(name).AddChild("Weapon");
        weapon.SetActive(false);
        return weapon;
    };
    engine::Node& gun = mount("Gun");
    engine::Node& generator = mount("Generator");
    const ViewServices game{contexts, Services::sharedInstance()};
    auto carries = [&](EmitterType type, const char* mountName) -> CarEmittersAnimationBehaviour& {
        auto& shows = place.AddScript<CarEmittersAnimationBehaviour>();
        shows.emitterType = type;
        shows.car = engine::Handle<engine::ClipAnimation>(&pictures);
        shows.slot = mountName;
        shows.attachment = "Weapon";
        shows.CreateListeners(car, game);
        return shows;
    };
    auto& gunShown = carries(EmitterType::Gun, "Gun");
    auto& generatorShown = carries(EmitterType::Generator, "Generator");
    const auto frame = [&] {
        events.Execute();
        animation_.Update(1 / 60.0f);
    };
    frame();
    EXPECT_TRUE(generator.activeSelf()) << "the car's own shield";
    EXPECT_FALSE(gun.activeSelf());

    CardEntity& elsewhere = contexts.card->CreateEntity();
    elsewhere.AddSlotHandler(Ref<SlotEntity>(&other));
    elsewhere.AddCard(CardType::Rocket);
    frame();
    EXPECT_FALSE(gun.activeSelf()) << "another slot's rocket";

    CardEntity& deck = contexts.card->CreateEntity();
    deck.AddSlotHandler(Ref<SlotEntity>(&slot));
    deck.AddCard(CardType::Rocket);
    frame();
    EXPECT_TRUE(gun.activeSelf());
    deck.RemoveCard();
    frame();
    EXPECT_FALSE(gun.activeSelf()) << "the rocket left the deck";
    EXPECT_TRUE(generator.activeSelf());
    gunShown.DestroyListeners();
    generatorShown.DestroyListeners();
}

// The car's dressing with the game's views and physics queries.
class CarDressingTest : public CarViewTest {
protected:
    CarDressingTest() {
        RegisterSoundDataTypes(engine::Types());
        Services::sharedInstance().Initialize(
            contexts(), testsupport::ServicesComposition([this](Contexts& contexts, Services::Properties& made) {
                made.viewService = std::make_shared<EngineViewService>(contexts);
                made.physicsService = std::make_shared<PhysicsService>(contexts, *physics_);
                made.soundService = std::make_shared<SoundService>(contexts, prefs_);
            }));
        tweenPhase_ = loop_.Add(engine::FramePhase::Tweens, [this](const engine::GameTime& time) {
            tweens_.Update(time.deltaTime, time.unscaledDeltaTime);
        });
    }
    Contexts& contexts() { return Contexts::sharedInstance(); }
    // A car of that model with its emitters of those kinds.
    CarEntity& ArmedCar(std::initializer_list<EmitterType> kinds, CarType model = CarType::Hummer) {
        CarEntity& car = contexts().car->CreateEntity();
        car.AddCar(model, Data::Cars()->GetCarData(model), std::make_shared<Slot>());
        auto emitters = std::make_shared<engine::ecs::OrderedMap<EmitterType, Ref<EmitterEntity>>>();
        for (EmitterType kind : kinds) {
            EmitterEntity& emitter = contexts().emitter->CreateEntity();
            emitter.AddEmitter(kind);
            emitter.AddHandler(Ref<CarEntity>(car));
            (*emitters)[kind] = Ref<EmitterEntity>(emitter);
        }
        car.AddCarEmitters(emitters);
        return car;
    }

    // A taxi's wreck, taken from its pool as the race takes it, which gives it its sprays, lying on the road.
    engine::Node& PooledWreck(CarEntity& entity) {
        entity.isCarKilled(true);
        const auto* prefab =
            resources_.Load<engine::Template>("Prefabs/" + AssetsPathCars::GetGameKilled(CarType::Taxi));
        engine::Node& wreck = *modules::general::obsolete::ObjectPoolHelper::Clone(world_, *prefab, true);
        wreck.SetPosition({0, 0.6f, 0});
        ViewEntityOf<CarEntity> bound(entity);
        wreck.GetScript<EngineView>()->InitializeView(*contexts().car, bound);
        Run(1.5f);
        return wreck;
    }
    // Slides the wreck's body along the road for a sixth of a second.
    void Slide(engine::Node& wreck) {
        auto& rigid = *wreck.Find("Body")->GetScript<engine::RigidBody>();
        for (int step = 0; step < 10; ++step) {
            rigid.SetVelocity({4, rigid.velocity().y});
            Run(1.0f / 60);
        }
    }

    PrefsService prefs_{contexts()};
    engine::Connection tweenPhase_;
    engine::ScopedInstall<engine::World*> worldInstalled_{&modules::general::SingletonWorld::Set, &world_};
};

TEST_F(CarDressingTest, ACarMountsItsWeaponsWhoseCardsAppearAtTheirPoints) {
    CarEntity& car = ArmedCar({EmitterType::Gun, EmitterType::Generator});
    engine::Node& view = MakeView(car, AssetsPathCars::GetGame(CarType::Hummer), {0, 0, 0});
    EmitterEntity& gun = *car.carEmitters().value->Find(EmitterType::Gun)->get();
    ASSERT_TRUE(gun.hasView());
    engine::Node& mounted = gun.view().value->transform();
    EXPECT_EQ(mounted.parent(), view.Find("Body/Art/Gun"));
    ASSERT_TRUE(gun.hasAbilityRootEmitter());
    EXPECT_EQ(gun.abilityRootEmitter().value->GetAppearAbilityRoot(CardType::Rocket).name(), "Muzzle");
    EXPECT_EQ(&gun.abilityRootEmitter().value->GetAppearAbilityRoot(CardType::Shield), &mounted)
        << "a card the gun has no point for appears at the gun";
    EXPECT_FALSE(view.Find("Body/Art/Turbine")->childCount() > 0) << "no turbine was given";

    // A shot shakes the gun's picture, and a second one replaces the first.
    EmitterEventSystems events(contexts());
    engine::Node& sprite = *mounted.Find("Sprite");
    gun.AddEmitterShake(0.4f);
    events.Execute();
    Run(0.1f);
    EXPECT_NE(sprite.localScale(), engine::Vec3(1));
    gun.ReplaceEmitterShake(0.2f);
    events.Execute();
    Run(0.3f);
    EXPECT_EQ(sprite.localScale(), engine::Vec3(1)) << "the second shake ended on time";
}

// A car's pictures as they are drawn, one pixel a unit of its rig, and where their painted parts begin from above.
class Painted {
public:
    explicit Painted(std::initializer_list<std::string> addresses) {
        for (const std::string& address : addresses) {
            const engine::PixelImage image =
                engine::LoadPixelImage((testsupport::SourceFolder() / "content" / (address + ".svg")).string());
            if (painted_.empty()) {
                width = image.width;
                height = image.height;
                painted_.assign(std::size_t(width) * height, false);
            }
            for (int y = 0; y < std::min(height, image.height); ++y) {
                for (int x = 0; x < std::min(width, image.width); ++x) {
                    if (image.At(x, y).a >= 0.5f) painted_[std::size_t(y) * width + x] = true;
                }
            }
        }
    }

    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && painted_[y * width + x]; }
    // Whether something painted has its top edge within `reach` rows of y in that column: a place to stand on.
    bool TopNear(int x, float y, int reach) const {
        for (int row = int(std::lround(y)) - reach; row <= int(std::lround(y)) + reach; ++row) {
            if (At(x, row) && !At(x, row - 1)) return true;
        }
        return false;
    }
    // The box [left, top, right, bottom] of the painted pixels.
    engine::Vec4 Box() const {
        engine::Vec4 box{float(width), float(height), 0, 0};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!At(x, y)) continue;
                box = {std::min(box.x, float(x)), std::min(box.y, float(y)), std::max(box.z, x + 1.0f),
                       std::max(box.w, y + 1.0f)};
            }
        }
        return box;
    }

    int width = 0, height = 0;

private:
    std::vector<bool> painted_;
};

bool Meet(engine::Vec4 a, engine::Vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

// A point of the world in the units of a car's pictures (x to the right, y down), from its art node.
engine::Vec2 OnPictures(const engine::Node& art, float unit, engine::Vec3 world) {
    const glm::vec4 local = glm::inverse(art.localToWorld()) * glm::vec4(world, 1);
    return {local.x / unit, -local.y / unit};
}

// A mounted weapon's picture as it stands on its car: its foot (the columns of its lowest painted row, and that row's
// bottom edge), its painted box and its painted pixels, in the units of the car's pictures.
struct Mounted {
    std::vector<float> footColumns;
    float footY = 0;
    engine::Vec4 box;
    std::vector<engine::Vec2> pixels;
};

Mounted MountedOn(const engine::Node& art, float unit, const engine::SpriteRenderer& sprite, const std::string& image) {
    const Painted picture({image});
    const engine::Vec2 size = sprite.size(), pivot = sprite.pivot();
    const auto onCar = [&](float px, float py) {
        const glm::vec4 local{(px / picture.width - pivot.x) * size.x,
                              ((picture.height - py) / picture.height - pivot.y) * size.y, 0, 1};
        return OnPictures(art, unit, engine::Vec3(sprite.node().localToWorld() * local));
    };
    const engine::Vec4 box = picture.Box();
    Mounted mounted;
    const int lowest = int(box.w) - 1;
    for (int x = 0; x < picture.width; ++x) {
        if (picture.At(x, lowest)) mounted.footColumns.push_back(onCar(x + 0.5f, 0).x);
    }
    mounted.footY = onCar(0, float(lowest + 1)).y;
    const engine::Vec2 from = onCar(box.x, box.y), to = onCar(box.z, box.w);
    mounted.box = {from.x, from.y, to.x, to.y};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y)) mounted.pixels.push_back(onCar(x + 0.5f, y + 0.5f));
        }
    }
    return mounted;
}

// The driver's head as it shows, drawn behind the car's body: the painted pixels of its picture that the body leaves
// in sight, in the units of the car's pictures.
class ShownHead {
public:
    ShownHead(const CarRigBehaviour& rig, const Painted& body)
        : head_({"Art/Cars/" + rig.car + "/Driver/Head"}), body_(body), scale_(rig.Entry().driverScale) {
        const CarRig::Driver& driver = rig.rig->driver;
        corner_ = rig.Entry().seat + (driver.torsoNeck - driver.torsoSeat - driver.headNeck) * scale_;
    }

    bool At(engine::Vec2 point) const {
        const int x = int(std::floor(point.x)), y = int(std::floor(point.y));
        const engine::Vec2 onHead = (engine::Vec2{x + 0.5f, y + 0.5f} - corner_) / scale_;
        return head_.At(int(std::floor(onHead.x)), int(std::floor(onHead.y))) && !body_.At(x, y);
    }

private:
    Painted head_;
    const Painted& body_;
    float scale_;
    engine::Vec2 corner_;
};

// Every car's gun and generator stand on its roof as it is drawn, or where the roof is too short for both, the
// generator on the highest place behind it: the middle of each one's foot rests on the top edge of the car's pictures
// under it, neither floating over it nor sunk into it; the two stand apart, within the car's length, and clear of the
// driver's head. They stood at one offset from the roof's middle on every car: off its end over the bed, floating
// over a low cab, sunk into a high one, or in a driver's face on a car without a roof.
TEST_F(CarDressingTest, EveryCarsRoofWeaponsStandOnItsPicturesClearOfItsDriver) {
    for (const auto& [type, name] : AssetsPathCars::Cars()) {
        CarEntity& car = ArmedCar({EmitterType::Gun, EmitterType::Generator}, type);
        engine::Node& view = MakeView(car, AssetsPathCars::GetGame(type), {0, 0, 0});
        const CarRigBehaviour& rig = *view.GetScript<CarRigBehaviour>();
        const CarRig::Car& entry = rig.Entry();
        const engine::Node& art = *view.Find("Body/Art");
        const std::string pictures = "Art/Cars/" + rig.car + "/";
        const Painted drawn({pictures + "Body", pictures + "Cabin"});
        const Painted body({pictures + "Body"});
        const ShownHead head(rig, body);

        std::vector<engine::Vec4> boxes;
        for (const EmitterType kind : {EmitterType::Gun, EmitterType::Generator}) {
            SCOPED_TRACE(rig.car + (kind == EmitterType::Gun ? "'s gun" : "'s generator"));
            const EmitterEntity& emitter = *car.carEmitters().value->Find(kind)->get();
            const auto& sprite = *emitter.view().value->transform().Find("Sprite")->GetScript<engine::SpriteRenderer>();
            const Mounted weapon = MountedOn(art, rig.rig->unit, sprite, rasters_.address(sprite.image()));
            const std::size_t third = weapon.footColumns.size() / 3;
            int standing = 0;
            for (std::size_t i = third; i < weapon.footColumns.size() - third; ++i) {
                if (drawn.TopNear(int(weapon.footColumns[i]), weapon.footY, 4)) ++standing;
            }
            EXPECT_GE(standing * 4, int(weapon.footColumns.size() - 2 * third) * 3) << "its foot stands on the car";
            EXPECT_EQ(std::ranges::count_if(weapon.pixels, [&](engine::Vec2 pixel) { return head.At(pixel); }), 0)
                << "clear of the driver's head";
            EXPECT_GE(weapon.box.x, 0);
            EXPECT_LE(weapon.box.z, entry.size.x);
            boxes.push_back(weapon.box);
        }
        EXPECT_FALSE(Meet(boxes[0], boxes[1])) << rig.car << ": the gun and the generator stand apart";
        view.Destroy();
    }
}

// A shield's bubble, and an absorbing turbo's, stand round the middle of the car as it is drawn, wherever its
// generator stands (they stood a set depth under the generator, over a car's bed or its trunk), and hold the whole car
// end to end inside the bubble's rim, its height that of the bubble as drawn: a bubble of one size for every car left
// a long car's bumpers standing out of it at both ends.
TEST_F(CarDressingTest, EveryCarsShieldStandsRoundTheMiddleOfItsPicturesAndHoldsItEndToEnd) {
    for (const auto& [type, name] : AssetsPathCars::Cars()) {
        CarEntity& car = ArmedCar({EmitterType::Generator}, type);
        engine::Node& view = MakeView(car, AssetsPathCars::GetGame(type), {0, 0, 0});
        const CarRigBehaviour& rig = *view.GetScript<CarRigBehaviour>();
        SCOPED_TRACE(rig.car);
        const CarRig::Car& entry = rig.Entry();
        const IAbilityRootEmitter& generator =
            *car.carEmitters().value->Find(EmitterType::Generator)->get()->abilityRootEmitter().value;
        engine::Node& root = generator.GetAppearAbilityRoot(CardType::Shield);
        EXPECT_EQ(&generator.GetAppearAbilityRoot(CardType::AbsorbingTurbo), &root);

        const std::string shield = "Prefabs/" + AssetsPathVfx::Ability().at(AbilityVfxType::Shield);
        engine::Node& effect = *resources_.Load<engine::Template>(shield)->Instantiate(world_);
        AbilityEntity& element = contexts().ability->CreateEntity();
        ViewEntityOf<AbilityEntity> bound(element);
        effect.GetScript<EngineView>()->InitializeView(*contexts().ability, bound);
        effect.SetParent(&root, false);
        const engine::Node& bubble = *effect.Find("Bubble");
        const engine::Vec2 centre = OnPictures(*view.Find("Body/Art"), rig.rig->unit, bubble.position());

        engine::Vec4 box = Painted({"Art/Cars/" + rig.car + "/Body"}).Box();
        for (const CarRig::Wheel& wheel : entry.wheels) {
            box = {std::min(box.x, wheel.centre.x - wheel.radius), box.y,
                   std::max(box.z, wheel.centre.x + wheel.radius), std::max(box.w, wheel.centre.y + wheel.radius)};
        }
        EXPECT_NEAR(centre.x, (box.x + box.z) / 2, 3);
        EXPECT_NEAR(centre.y, (box.y + box.w) / 2, 3);

        // The bubble's rim, as its picture draws it, lies inside 0.84 of its half width.
        const engine::Vec2 drawn = bubble.GetScript<engine::SpriteRenderer>()->size() / 2.0f;
        const auto onPictures = [&](engine::Vec2 corner) {
            return OnPictures(*view.Find("Body/Art"), rig.rig->unit,
                              engine::Vec3(bubble.localToWorld() * glm::vec4(corner.x, corner.y, 0, 1)));
        };
        const engine::Vec2 low = onPictures(-drawn), high = onPictures(drawn);
        EXPECT_LE(centre.x - box.x, (centre.x - low.x) * 0.84f) << "its rear inside the rim";
        EXPECT_LE(box.z - centre.x, (high.x - centre.x) * 0.84f) << "its front inside the rim";
        EXPECT_NEAR(low.y - high.y, drawn.y * 2 / rig.rig->unit, 1) << "as tall as drawn";
        view.Destroy();
    }
}

TEST_F(CarDressingTest, TheShadowStaysOnTheRoadAndShrinksAsTheBodyRises) {
    engine::Node& view = MakeCar(CarType::Taxi, {0, 0, 0});
    Run(1);
    engine::Node& body = *view.Find("Body");
    engine::Node& shadow = view.Find("Shadow")->child(0);
    auto& rigid = *body.GetScript<engine::RigidBody>();
    const struct { float bodyHeight, scale; } cases[] = {{0.7f, 1}, {1.95f, 0.8f}, {3.2f, 0.6f}, {6, 0.6f}};
    for (const auto& c : cases) {
        rigid.SetPosition({0, c.bodyHeight});
        rigid.SetGravityScale(0);
        rigid.SetVelocity({0, 0});
        loop_.StepFrame();
        EXPECT_NEAR(shadow.localScale().x, c.scale, 0.05f) << c.bodyHeight;
        EXPECT_NEAR(shadow.position().y, 0, 1e-3f) << "on the road";
    }
}

TEST_F(CarDressingTest, AWreckSlidingAlongTheRoadSparksAndOneAtRestDoesNot) {
    engine::Node& wreck = PooledWreck(contexts().car->CreateEntity());
    engine::Node& body = *wreck.Find("Body");
    std::vector<engine::ParticleSystem*> sparks;
    for (std::size_t i = 0; i < body.childCount(); ++i) {
        if (auto* system = body.child(i).Find("Sparks")
                               ? body.child(i).Find("Sparks")->GetScript<engine::ParticleSystem>()
                               : nullptr) {
            sparks.push_back(system);
        }
    }
    ASSERT_EQ(sparks.size(), 2u) << "two sprays from the pool";
    EXPECT_EQ(sparks[0]->emission().rateMultiplier, 0) << "a wreck at rest";
    Slide(wreck);
    EXPECT_GT(sparks[0]->emission().rateMultiplier, 0);
    EXPECT_GT(sparks[1]->emission().rateMultiplier, 0);
}

// What the window does not show it does not hear: a wreck that scrapes along the road out of view makes no sound, and
// screeches once the window shows it; its screech waits while it scrapes out of view again, or while it lies at rest,
// and is let go to end by itself only where the window shows the wreck as it goes back to its pool: not where it
// lies out of view by then, whether it last scraped there or came to rest in view and fell behind out of it.
TEST_F(CarDressingTest, AWreckScreechesAsItScrapesOnlyWhileTheWindowShowsIt) {
    const ViewServices game{contexts(), Services::sharedInstance()};
    const engine::ScopedInstall<const ViewServices*> running{&GameController::UseRunningGame, &game};
    const auto screech = [&](const CarEntity& of) -> SoundEntity* {
        std::vector<Ref<SoundEntity>> sounds;
        for (const auto& sound : contexts().sound->GetEntities(sounds)) {
            if (sound->hasHandler() && sound->handler().value.get() == &of) return sound.get();
        }
        return nullptr;
    };
    CarEntity& entity = contexts().car->CreateEntity();
    engine::Node& wreck = PooledWreck(entity);
    Slide(wreck);
    EXPECT_EQ(screech(entity), nullptr) << "out of view";
    entity.isOnScreen(true);
    Slide(wreck);
    ASSERT_NE(screech(entity), nullptr);
    EXPECT_EQ(screech(entity)->asset().name, "Race/Wrecked");
    EXPECT_FALSE(screech(entity)->isSoundPause());
    entity.isOnScreen(false);
    Slide(wreck);
    SoundEntity& held = *screech(entity);
    EXPECT_TRUE(held.isSoundPause()) << "scraping out of view again";
    modules::general::obsolete::ObjectPoolHelper::ReturnToPool(wreck);
    EXPECT_FALSE(held.isSoundPause());
    EXPECT_TRUE(held.isSoundStop()) << "the wreck last scraped out of view";

    for (const bool inView : {true, false}) {
        CarEntity& rested = contexts().car->CreateEntity();
        engine::Node& again = PooledWreck(rested);
        rested.isOnScreen(true);
        Slide(again);
        Run(1.5f);
        SoundEntity* sound = screech(rested);
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->isSoundPause()) << "at rest";
        rested.isOnScreen(inView);
        modules::general::obsolete::ObjectPoolHelper::ReturnToPool(again);
        EXPECT_FALSE(sound->isSoundPause()) << "in view: " << inView;
        EXPECT_EQ(sound->isSoundStop(), !inView) << "in view: " << inView;
    }
}

TEST_F(CarDressingTest, ASpeedCardsTrailStartsAtItsPointOnItsOwnCar) {
    engine::Node& view = MakeCar(CarType::Taxi, {2, 0, 0});
    CarEntity& car = *cars_.back();
    CarEntity& other = contexts().car->CreateEntity();
    AbilityEventSystems events(contexts());
    const auto trail = [&](CarEntity& handler) -> engine::Node& {
        engine::Node& shown = world_.CreateNode("Trail");
        AbilityEntity& ability = contexts().ability->CreateEntity();
        ability.AddHandler(Ref<CarEntity>(handler));
        ViewEntityOf<AbilityEntity> bound(ability);
        shown.AddScript<EngineView>().InitializeView(*contexts().ability, bound);
        ability.AddAbilityTrail(CardType::Turbo);
        events.Execute();
        return shown;
    };
    EXPECT_EQ(trail(car).position(), view.Find("Body/Art/Turbine")->position());
    EXPECT_EQ(trail(other).position(), engine::Vec3(0)) << "another car's trail";
}

// The speed lines are as many and as fast as written while the world scrolls at the race's speed, and gone once it
// stands.
TEST_F(CarViewTest, TheSpeedLinesFollowTheWorldsSpeed) {
    const ViewServices game{Contexts::sharedInstance(), Services::sharedInstance()};
    const engine::ScopedInstall<const ViewServices*> running{&GameController::UseRunningGame, &game};
    MotionEntity& world = Contexts::sharedInstance().motion->SetCarsMotionWorld(9);
    engine::Node& lines =
        *resources_.Load<engine::Template>("Prefabs/VFX/Common/VFX_Common_Speed")->Instantiate(world_);
    CameraEntity& effect = Contexts::sharedInstance().camera->CreateEntity();
    ViewEntityOf<CameraEntity> bound(effect);
    lines.GetScript<EngineView>()->InitializeView(*Contexts::sharedInstance().camera, bound);
    const auto& system = *lines.GetScript<engine::ParticleSystem>();
    Run(1.0f / 60);
    EXPECT_NEAR(system.emission().rateMultiplier, 1, 0.01f);
    EXPECT_NEAR(system.main().startSpeed.max, 46, 0.5f);
    world.AddTimeScale(0.5f);
    Run(1.0f / 60);
    EXPECT_NEAR(system.emission().rateMultiplier, 0.5f, 0.01f) << "in a slow motion";
    world.ReplaceCarsMotionWorld(0);
    Run(1.0f / 60);
    EXPECT_EQ(system.emission().rateMultiplier, 0);
}

// An effect that its rocket or its car leaves behind in the world gives off nothing more; its last puffs fade.
TEST_F(CarViewTest, AnEffectLeftBehindByItsRocketOrCarGivesOffNothingMore) {
    AbilityEventSystems events(Contexts::sharedInstance());
    AbilityContext& abilities = *Contexts::sharedInstance().ability;
    enum class Owner { Rocket, Car };
    const std::pair<const char*, Owner> effects[] = {
        {"Trails/VFX_Trails_Rocket", Owner::Rocket},       {"Trails/VFX_Trails_RocketSwarm", Owner::Rocket},
        {"Trails/VFX_Trails_Smart_Rocket", Owner::Rocket}, {"Trails/VFX_Trails_FrozenRocket", Owner::Rocket},
        {"Trails/VFX_Trails_AirStrike", Owner::Rocket},    {"Trails/VFX_Trails_Turbo_fire", Owner::Car},
    };
    for (const auto& [path, owner] : effects) {
        SCOPED_TRACE(path);
        AbilityEntity& effect = abilities.CreateEntity();
        if (owner == Owner::Rocket) {
            effect.AddAbilityHandler(Ref<AbilityEntity>(abilities.CreateEntity()));
        } else {
            effect.AddHandler(Ref<CarEntity>(Contexts::sharedInstance().car->CreateEntity()));
        }
        engine::Node& view =
            *resources_.Load<engine::Template>(std::string("Prefabs/VFX/") + path)->Instantiate(world_);
        ViewEntityOf<AbilityEntity> bound(effect);
        view.GetScript<EngineView>()->InitializeView(abilities, bound);
        const auto systems = view.GetScriptsInChildren<engine::ParticleSystem>(/*includeInactive=*/true);
        ASSERT_FALSE(systems.empty());
        for (const auto* system : systems) EXPECT_GT(system->emission().rateOverTime.max, 0);
        if (owner == Owner::Rocket) {
            effect.RemoveAbilityHandler();
        } else {
            effect.RemoveHandler();
        }
        events.Execute();
        for (const auto* system : systems) EXPECT_EQ(system->emission().rateOverTime.max, 0);
    }
}

}  // namespace
}  // namespace game
