/*
 * Answers questions about a tutorial by its type from content tables, and describes those tables
 * and their step types for content. The state and the steps come from one map through TutorialOf,
 * the id from a second map, and a type missing from the map in question throws std::out_of_range.
 * The rule in TutorialData::Describe checks for the same gaps in content: a chained tutorial that
 * does not exist, a tutorial without an id and one without steps.
 */
#include "game/data/tutorial/tutorial_data.h"

#include <stdexcept>

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot tutorialData;

// Throws instead of returning null, so the getters built on it can return values and references
// without a check. The result refers into the map of the given data and is valid only as long as
// that entry.
const TutorialData::Tutorial& TutorialOf(const TutorialData& data, TutorialType type) {
    const auto found = data.tutorialsDictionary.find(type);
    if (found == data.tutorialsDictionary.end()) {
        throw std::out_of_range("Tutorial " + std::string(ToString(type)) + " not exist! Look in tutorial dictionary!");
    }
    return found->second;
}

}  // namespace

// Data::tutorial, in lower case, is the root's member that says which asset to load; this method
// returns the loaded table.
const TutorialData* Data::Tutorial() { return Cached<TutorialData>(&Data::tutorial, tutorialData); }

GameState TutorialData::GetTutorialGameState(TutorialType type) const { return TutorialOf(*this, type).state; }

// Not a copy: the list belongs to the table. It can be empty, since only the content rule looks at
// that.
const std::vector<TutorialData::StepInfo>& TutorialData::GetStepsInfo(TutorialType type) const {
    return TutorialOf(*this, type).steps;
}

// The ids are in a map of their own, so a type that has steps can still throw here when its id is
// missing.
const std::string& TutorialData::GetTutorialId(TutorialType type) const {
    const auto found = tutorialsIds.find(type);
    if (found == tutorialsIds.end())
        throw std::out_of_range("TutorialData: tutorialsIds: no id for " + std::string(ToString(type)));
    return found->second;
}

bool TutorialData::IsShowMechanic(const StepInfo& step) {
    // The type of the step comes before its flag: an Announcer step shows its mechanic even with
    // isShowTextMechanic off, and an EmptyStep does not even with it on. The flag decides for the
    // remaining types.
    if (step.type == TutorialStepType::Announcer) return true;
    if (step.type == TutorialStepType::EmptyStep) return false;
    return step.isShowTextMechanic;
}

void TutorialData::Tutorial::Describe(engine::TypeBuilder<Tutorial>& type) {
    type.Name("TutorialData.Tutorial")
        .Constructor<>()
        .Field("state", &Tutorial::state)
        .Field("steps", &Tutorial::steps);
}

void TutorialData::Describe(engine::TypeBuilder<TutorialData>& type) {
    type.Name("TutorialData")
        .Constructor<>()
        .Field("mainTutorialChains", &TutorialData::mainTutorialChains)
        .Field("tutorialsDictionary", &TutorialData::tutorialsDictionary)
        .Field("tutorialsIds", &TutorialData::tutorialsIds)
        .Field("upgradeCarOnWinCount", &TutorialData::upgradeCarOnWinCount)
        .Field("carChangeSlotOnWinCount", &TutorialData::carChangeSlotOnWinCount)
        .Field("carDustingOnWinCount", &TutorialData::carDustingOnWinCount)
        .Field("upgradeAbilityOnWinCount", &TutorialData::upgradeAbilityOnWinCount);
    // The running tutorial looks every chained tutorial up by type, and names it by its id.
    type.Rule([](const TutorialData& data, engine::RuleSink& sink) {
        // Only the existence of a chained tutorial is tested here. Its id and its steps are
        // covered by the next loop, which visits the whole dictionary.
        for (const TutorialType chained : data.mainTutorialChains) {
            if (!data.tutorialsDictionary.contains(chained)) {
                sink.Fail("mainTutorialChains",
                          "no tutorial " + std::string(ToString(chained)) + " in tutorialsDictionary");
            }
        }
        // Tutorials outside the main chain are checked too. The reverse case, an id without a
        // tutorial, is not reported.
        for (const auto& [kind, tutorial] : data.tutorialsDictionary) {
            if (!data.tutorialsIds.contains(kind))
                sink.Fail("tutorialsIds", "no id for " + std::string(ToString(kind)));
            if (tutorial.steps.empty()) sink.Fail("tutorialsDictionary", std::string(ToString(kind)) + " has no steps");
        }
    });
}

// Has no base, unlike the three parameter types below, which derive from ITutorialStepParameter; a
// step has a separate field for each of the two kinds.
void Describe(engine::TypeBuilder<TutorialMechanicStepParameter>& type) {
    type.Name("TutorialMechanicStepParameter")
        .Constructor<>()
        .Field("announcer", &TutorialMechanicStepParameter::announcer)
        .Field("speech", &TutorialMechanicStepParameter::speech)
        .Field("isBlockTapToNextStep", &TutorialMechanicStepParameter::isBlockTapToNextStep);
}

// Only a name, with neither fields nor a constructor: it is there as the common base of the three
// parameter types that follow.
void Describe(engine::TypeBuilder<ITutorialStepParameter>& type) { type.Name("ITutorialStepParameter"); }

void Describe(engine::TypeBuilder<TutorialUseCardStepParameter>& type) {
    type.Name("TutorialUseCardStepParameter")
        .Base<ITutorialStepParameter>()
        .Constructor<>()
        .Field("cardType", &TutorialUseCardStepParameter::cardType);
}

void Describe(engine::TypeBuilder<TutorialRaceModeStepParameter>& type) {
    type.Name("TutorialRaceModeStepParameter")
        .Base<ITutorialStepParameter>()
        .Constructor<>()
        .Field("raceLevel", &TutorialRaceModeStepParameter::raceLevel);
}

// Adds no field of its own, so choosing this type is all that content says with it.
void Describe(engine::TypeBuilder<TutorialSpokenOfStepParameter>& type) {
    type.Name("TutorialSpokenOfStepParameter").Base<ITutorialStepParameter>().Constructor<>();
}

void Describe(engine::TypeBuilder<TutorialStepInfo>& type) {
    type.Name("TutorialStepInfo")
        .Constructor<>()
        .Field("type", &TutorialStepInfo::type)
        .Field("isCheckpoint", &TutorialStepInfo::isCheckpoint)
        .Field("nextStepNumber", &TutorialStepInfo::nextStepNumber)
        .Field("isShowTextMechanic", &TutorialStepInfo::isShowTextMechanic)
        .Field("isUseTutorialHand", &TutorialStepInfo::isUseTutorialHand)
        .Field("mechanicParameter", &TutorialStepInfo::mechanicParameter)
        .Field("parameter", &TutorialStepInfo::parameter);
}

// Goes from the parts to the whole: the interface before the parameters that derive from it, then
// the step, the tutorial that lists steps, and last the table that holds the tutorials.
void RegisterTutorialDataTypes(engine::TypeRegistry& types) {
    types.Add<TutorialMechanicStepParameter>();
    types.Add<ITutorialStepParameter>();
    types.Add<TutorialUseCardStepParameter>();
    types.Add<TutorialRaceModeStepParameter>();
    types.Add<TutorialSpokenOfStepParameter>();
    types.Add<TutorialStepInfo>();
    types.Add<TutorialData::Tutorial>();
    types.Add<TutorialData>();
    Data::RequestSubAsset<TutorialData>("tutorial", &Data::tutorial);
}

}  // namespace game
