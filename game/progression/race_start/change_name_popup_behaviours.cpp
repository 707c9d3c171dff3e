/*
 * Runs the name popup through three scripts that share one set of text rules. The popup script
 * corrects the field while the player types and stores the name on apply; the analytic script
 * reports how the popup was used; the step script moves a race's start on or stops it. On apply
 * each script reads its field and runs TryGetName for itself, so they judge by the same rule
 * without passing results to one another.
 */
#include "game/progression/race_start/change_name_popup_behaviours.h"

#include <regex>

#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/ui/input_field.h"
#include "game/analytics/analytics_service.h"
#include "game/core/services.h"
#include "game/economy/account/account_service.h"
#include "game/model/contexts.h"
#include "game/model/map.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/ui/ui_script_types.h"

namespace game {
namespace {

// The three rules, built once.
const std::regex& InputValidateRegex() {
    // The outer group is optional, which lets an emptied field pass. The lookahead takes a space
    // only if no other space follows, so "ab " passes while typing and " ab" does not.
    static const std::regex regex("([a-zA-Z0-9-_]([a-zA-Z0-9-_]| (?! ))*[a-zA-Z0-9-_]*)?");
    return regex;
}
const std::regex& MultipleSpacesRegex() {
    // Covers tabs and line breaks as well as spaces, but only in runs: a lone tab is left as it
    // is, and the name rules then refuse it.
    static const std::regex regex("\\s{2,}");
    return regex;
}
const std::regex& FinalNameRegex() {
    // Here a space must be followed by a name character, so "ab c" passes and "ab " does not.
    static const std::regex regex("[a-zA-Z0-9-_]([a-zA-Z0-9-_]| (?=[a-zA-Z0-9-_]))*[a-zA-Z0-9-_]*");
    return regex;
}

// The first match of the rule stands for the whole text.
bool MatchesWhole(const std::string& text, const std::regex& rule) {
    std::smatch match;
    // The search may stop at a part of the text, so the match is compared with all of it: "ab!c"
    // matches only as "ab" and is refused.
    return std::regex_search(text, match, rule) && match.str(0) == text;
}

std::string Trimmed(const std::string& text) {
    // The cast matters because std::isspace is undefined for negative values, which bytes outside
    // ASCII can have where char is signed.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    // For text that is all white space the two ends meet, and the result is empty.
    return text.substr(begin, end - begin);
}

// A missing field reads as empty text, which TryGetName then reports as IsEmpty.
std::string FieldText(const engine::Handle<engine::ui::InputField>& field) { return field ? field->text() : ""; }

}  // namespace

bool AccountNameValidator::IsInputValid(const std::string& text) {
    return MatchesWhole(text, InputValidateRegex()) && text.size() < 13;
}

bool AccountNameValidator::TryDeleteMultipleSpaces(const std::string& text, std::string& result) {
    // The result is written even when there was nothing to collapse, so callers can use it either
    // way. It must not be the same string as the input, which is searched again afterwards.
    result = std::regex_replace(text, MultipleSpacesRegex(), " ");
    return std::regex_search(text, MultipleSpacesRegex());
}

AccountNameValidator::Error AccountNameValidator::TryGetName(const std::string& input, std::string& name) {
    std::string text;
    // Trimming comes first, so spaces at the ends vanish instead of shrinking to one: "  Max
    // Power " becomes "Max Power".
    TryDeleteMultipleSpaces(Trimmed(input), text);
    if (text.empty()) return Error::IsEmpty;
    // Format is judged before length, so "a!" is reported as BadFormat and "ab" as TooShort.
    if (!MatchesWhole(text, FinalNameRegex())) return Error::BadFormat;
    if (text.size() < 3) return Error::TooShort;
    name = text;
    return Error::None;
}

void ChangeNamePopupBehaviour::Describe(engine::TypeBuilder<ChangeNamePopupBehaviour>& type) {
    type.Name("ChangeNamePopupBehaviour").Base<engine::Script>();
    type.Field("inputField", &ChangeNamePopupBehaviour::inputField).Required();
    DescribeHintBubble(type);
    type.Handler("ApplyButton_OnClick", &ChangeNamePopupBehaviour::ApplyButton_OnClick);
}

void ChangeNamePopupBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The cast is to a reference, so an entity of another type throws instead of leaving a null
    // popup.
    popup_ = engine::ecs::Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    account_ = game.services.accountService();
    const std::string stored = account_ ? account_->Name().value_or("") : "";
    // Set before the signals are connected, so the first refused key already has a text to go back
    // to.
    previousText_ = stored;
    if (engine::ui::InputField* field = inputField.get()) {
        field->SetTextWithoutNotify(stored);
        valueChanged_ =
            field->valueChanged().Connect([this](const std::string& text) { InputField_OnValueChanged(text); });
        endEdit_ = field->endEdit().Connect([this](const std::string& text) { InputField_OnEndEdit(text); });
        // The popup asks for the name alone, so the keys go into its field at once and the caret shows there.
        field->ActivateInputField();
    }
    if (account_ && !account_->IsNameVerified()) account_->SetName(stored);
}

// The connected lambdas hold this script's pointer, so they are cut off here, before they could be
// called on a script that is gone.
void ChangeNamePopupBehaviour::DestroyListeners() {
    popup_.Reset();
    valueChanged_.Disconnect();
    endEdit_.Disconnect();
    bubble_.GiveBack();
}

// What cannot stand in a name is put back as it was, so that the field only ever holds what may be typed, and the
// bubble says why, so that a refused key is not taken for a lost one.
void ChangeNamePopupBehaviour::InputField_OnValueChanged(const std::string& text) {
    engine::ui::InputField* field = inputField.get();
    if (!field) return;
    std::string collapsed;
    // Collapsing comes before judging, so a second space typed after "a " is quietly dropped
    // instead of being refused with a bubble.
    const bool changed = AccountNameValidator::TryDeleteMultipleSpaces(text, collapsed);
    if (AccountNameValidator::IsInputValid(collapsed)) {
        previousText_ = collapsed;
        // Set without notifying, since a notification would call this same handler again.
        if (changed) field->SetTextWithoutNotify(collapsed);
    } else {
        field->SetTextWithoutNotify(previousText_);
        // Length is looked at first, so a text of 13 characters that also holds a wrong sign is
        // told about its length.
        ShowBubble(collapsed.size() > 12 ? "Twelve at most" : "Letters, digits, - and _ only");
    }
}

void ChangeNamePopupBehaviour::InputField_OnEndEdit(const std::string& text) {
    // Drops the trailing space that is allowed while typing.
    if (engine::ui::InputField* field = inputField.get()) field->SetTextWithoutNotify(Trimmed(text));
}

// A refused name gives the keys back to the field, which Return took them from, so that it is mended at once.
void ChangeNamePopupBehaviour::ApplyButton_OnClick() {
    std::string name;
    const AccountNameValidator::Error error = AccountNameValidator::TryGetName(FieldText(inputField), name);
    if (error != AccountNameValidator::Error::None) {
        if (engine::ui::InputField* field = inputField.get()) field->ActivateInputField();
    }
    switch (error) {
        case AccountNameValidator::Error::None:
            if (account_) account_->SetName(name);
            // The reference can still be held after the entity is no longer enabled, so that is
            // checked before the popup is flagged.
            if (popup_ && popup_->entityEnabled()) popup_->isDestroyed(true);
            break;
        case AccountNameValidator::Error::TooShort: ShowBubble("Your name is too short"); break;
        case AccountNameValidator::Error::IsEmpty: ShowBubble("Cannot be empty!"); break;
        case AccountNameValidator::Error::BadFormat: ShowBubble("Bad format!"); break;
    }
}

// The bubble is taken at the first broken rule and kept until the popup goes; each showing lasts two seconds.
void ChangeNamePopupBehaviour::ShowBubble(const std::string& text) {
    bubble_.Show(world(), bubblePrefab, bubbleRoot.get(), text);
}

void ChangeNamePopupAnalyticBehaviour::Describe(engine::TypeBuilder<ChangeNamePopupAnalyticBehaviour>& type) {
    type.Name("ChangeNamePopupAnalyticBehaviour").Base<engine::Script>();
    type.Field("textName", &ChangeNamePopupAnalyticBehaviour::textName).Required();
    type.Handler("CloseButton_OnClick", &ChangeNamePopupAnalyticBehaviour::CloseButton_OnClick)
        .Handler("ApplyButton_OnClick", &ChangeNamePopupAnalyticBehaviour::ApplyButton_OnClick);
}

void ChangeNamePopupAnalyticBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    analytics_ = game.services.analyticsService();
    const IAccountService* account = game.services.accountService();
    // A copy taken on opening, so the comparison on apply still sees the old name even if the
    // popup script has stored the new one first.
    accountName_ = account ? account->Name().value_or("") : "";
}

// A new good name counts as a change even when the player then closes the popup without keeping it.
void ChangeNamePopupAnalyticBehaviour::SendAnalyticEvent(std::string parameter) {
    std::string name;
    // A changed name replaces the given parameter, so only one flag is true: with "Max" stored and
    // "Maxim" in the field, closing sends change_name as true, and apply and close as false.
    if (AccountNameValidator::TryGetName(FieldText(textName), name) == AccountNameValidator::Error::None &&
        name != accountName_) {
        parameter = "change_name";
    }
    if (!analytics_) return;
    const auto flag = [&](const char* which) { return std::string(parameter == which ? "true" : "false"); };
    analytics_->CreateFirebaseEvent(
        "enter_name", {{"apply", flag("apply")}, {"change_name", flag("change_name")}, {"close", flag("close")}});
}

void RaceStartSequenceStepButtonsBehaviour::Describe(engine::TypeBuilder<RaceStartSequenceStepButtonsBehaviour>& type) {
    type.Name("RaceStartSequenceStepButtonsBehaviour").Base<engine::Script>();
    type.Field("inputField", &RaceStartSequenceStepButtonsBehaviour::inputField).Required();
    type.Handler("CloseButton_OnClick", &RaceStartSequenceStepButtonsBehaviour::CloseButton_OnClick)
        .Handler("ApplyButton_OnClick", &RaceStartSequenceStepButtonsBehaviour::ApplyButton_OnClick);
}

void RaceStartSequenceStepButtonsBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    map_ = game.contexts.map.get();
}

void RaceStartSequenceStepButtonsBehaviour::CloseButton_OnClick() {
    if (map_) StopStartSequence(*map_);
}

void RaceStartSequenceStepButtonsBehaviour::ApplyButton_OnClick() {
    std::string name;
    // A refused name leaves the sequence at its present step, so the player can correct it and
    // apply again.
    if (map_ && AccountNameValidator::TryGetName(FieldText(inputField), name) == AccountNameValidator::Error::None) {
        AdvanceStartSequence(*map_);
    }
}

void RegisterChangeNamePopupScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<ChangeNamePopupBehaviour>(types);
    engine::AddScriptType<ChangeNamePopupAnalyticBehaviour>(types);
    engine::AddScriptType<RaceStartSequenceStepButtonsBehaviour>(types);
}

}  // namespace game
