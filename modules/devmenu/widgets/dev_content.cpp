/*
 * Runs the one developer menu of the process: the static functions work on a shared state that
 * outlives any single menu, while the members hold the widgets of the live one. A widget comes in
 * through Add, which builds its view, files model and view under the same index and then restores
 * its saved value. LoadUaData only fills serializedData_; Populate carries a value from there into
 * a model. Saving goes straight from the models to the file. UseApplication has to come before the
 * first load or save, as both need its folder and version.
 */
#include "modules/devmenu/widgets/dev_content.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/storage/file_store.h"
#include "engine/types/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "modules/devmenu/widgets/labels.h"
#include "modules/devmenu/widgets/notice_popup.h"
#include "modules/devmenu/widgets/tabs_widget.h"
#include "modules/devmenu/widgets/widget_views.h"
#include "modules/devmenu/widgets/widgets_config_storage.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace modules::devmenu {

using Json = nlohmann::ordered_json;

namespace {

// What the menu keeps for the whole process, whichever copy of it is alive.
struct Shared {
    engine::Handle<DevContent> instance;
    bool isSerializationEnabled = false;
    std::string menuTemplatePath{DevContent::kDefaultTemplate};
    engine::Signal<bool> onActiveStateChanged;
    engine::Signal<float> onMenuOpacityChanged;
    std::string version;
    std::filesystem::path dataFolder;
    std::function<void()> restart;
};
Shared& State() {
    static Shared shared;
    return shared;
}

engine::storage::FileStore UaDataFile() {
    return engine::storage::FileStore(State().dataFolder, DevContent::UaDataFilename);
}

}  // namespace

DevContent::DevContent(engine::ui::UiSystem& ui) : ui_(&ui), serializedData_(std::make_unique<Json>(Json::object())) {}

// Defined here because the header only forward-declares the JSON type, and destroying the
// unique_ptr needs it complete.
DevContent::~DevContent() = default;

void DevContent::Describe(engine::TypeBuilder<DevContent>& type) {
    type.Name("DevMenu.DevContent").Base<engine::Script>();
    type.Field("menuObject", &DevContent::menuObject)
        .Required()
        .Field("tabsBackground", &DevContent::tabsBackground)
        .Required()
        .Field("tabs", &DevContent::tabs)
        .Required()
        .Field("popup", &DevContent::popup)
        .Required();
    type.Handler("Close", &DevContent::Close);
}

void DevContent::UseApplication(std::string version, std::filesystem::path dataFolder) {
    State().version = std::move(version);
    State().dataFolder = std::move(dataFolder);
}

const std::string& DevContent::ApplicationVersion() { return State().version; }

void DevContent::UseRestart(std::function<void()> restart) { State().restart = std::move(restart); }

bool DevContent::RestartInPlace() {
    if (!State().restart) return false;
    State().restart();
    return true;
}

// A menu on its way out counts as none, so that Instance makes a new one instead of handing out
// one about to vanish.
DevContent* DevContent::InstanceIfExists() {
    DevContent* live = State().instance.get();
    return live && !live->node().destroying() ? live : nullptr;
}

DevContent& DevContent::Instance() {
    if (DevContent* live = InstanceIfExists()) return *live;
    engine::World* world = general::SingletonWorld::Get();
    engine::Resources* resources = engine::Resources::Current();
    if (!world || !resources) throw std::logic_error("the developer menu is made only in a running game");
    const std::string& address = State().menuTemplatePath;
    const auto* menu = resources->Load<engine::Template>(address);
    engine::Node* made = menu ? menu->Instantiate(*world) : nullptr;
    DevContent* content = made ? made->GetScript<DevContent>() : nullptr;
    if (!content) {
        // A template without the menu script must not leave its nodes behind in the world.
        if (made) made->Destroy();
        throw std::runtime_error("the developer menu's template " + address + " makes no menu");
    }
    world->KeepAcrossLoads(*made);
    // OnCreated leaves the place alone while a menu being destroyed still holds it, so the new one
    // is put there explicitly.
    State().instance = content;
    // A menu made again while saving is on restores the saved values as the first one did.
    if (State().isSerializationEnabled) content->LoadUaData();
    return *content;
}

void DevContent::SetMenuTemplatePath(std::string address) { State().menuTemplatePath = std::move(address); }

bool DevContent::IsSerializationEnabled() { return State().isSerializationEnabled; }

void DevContent::IsSerializationEnabled(bool enabled) {
    // Asked before anything changes: a live menu has to be told to load, while a new one loads
    // inside Instance because the flag is already on by then. Either way one call reads the file
    // once. Widgets already in the menu keep their values until LoadData.
    const bool made = InstanceIfExists() != nullptr;
    State().isSerializationEnabled = enabled;
    if (enabled && made) Instance().LoadUaData();
    if (enabled && !made) Instance();
}

engine::Signal<bool>& DevContent::OnActiveStateChanged() { return State().onActiveStateChanged; }

engine::Signal<float>& DevContent::OnMenuOpacityChanged() { return State().onMenuOpacityChanged; }

void DevContent::OnCreated() {
    if (!State().instance) State().instance = this;
}

void DevContent::OnDestroyed() {
    // An old menu that goes after its successor took the place must not clear it.
    if (State().instance.get() == this) State().instance.Reset();
}

// Four fingers at once open the menu, and so go on opening it while they stay down. F1, where the debug switch lets
// it, opens and closes it without touching anything: fingers it stood for would land on the open menu's buttons.
void DevContent::OnLateUpdate() {
    if (!ui_) return;
    const engine::Input& input = ui_->input();
    if (input.debugKeys() && input.GetKeyDown("F1")) {
        SetActive(!IsActive());
    } else if (input.touchCount() == 4) {
        SetActive(true);
    }
}

void DevContent::OnFocusChanged(bool hasFocus) {
    if (!hasFocus && State().isSerializationEnabled) SaveUaData();
}

bool DevContent::IsActive() const { return menuObject->node().activeSelf(); }

void DevContent::SetActive(bool state) {
    // Without this, listeners would hear of states that did not change, and a repeated close would
    // write the file again.
    if (IsActive() == state) return;
    menuObject->node().SetActive(state);
    // Listeners run before the save, so a value they change in a model still reaches the file.
    State().onActiveStateChanged.Emit(state);
    if (!state && State().isSerializationEnabled) SaveUaData();
}

engine::Node& DevContent::TabContainer(int tabIndex) {
    return tabs->GetTabContainer(tabIndex < 0 ? defaultTabIndex_ : tabIndex);
}

// The view is chosen by kind, which AddWidget takes from the pointer's static type: a model passed
// as its base is looked up as the base. Without a view the answer is null and the model is neither
// named nor listed.
std::shared_ptr<WidgetModel> DevContent::Add(std::shared_ptr<WidgetModel> model, const std::type_info& kind,
                                             engine::Node& container) {
    const engine::Template* view = WidgetsConfigStorage::Instance().TemplateFor(kind);
    engine::Node* made = view ? view->Instantiate(node().world(), &container) : nullptr;
    WidgetView* widget = made ? made->GetScript<WidgetView>() : nullptr;
    if (!widget) {
        if (made) made->Destroy();
        return nullptr;
    }
    // The first unnamed widget becomes widget_1, the next widget_2, and a number is not used again
    // after a removal. The numbers follow the order of adding, so an unnamed widget inserted
    // earlier shifts the ids after it, and the saved values with them.
    if (model->id.empty()) model->id = "widget_" + std::to_string(++nextIndexForId_);
    made->SetName(model->id);
    model->widgetInstance = widget;
    widget->Init(model);
    // The two lists grow together, as RemoveWidgets relies on equal indices.
    views_.emplace_back(widget);
    widgets_.push_back(model);
    // Comes after Init, so the view is already attached when the saved value arrives.
    if (model->ShouldBeSerialized() && State().isSerializationEnabled) Populate(*model);
    return model;
}

// A saved value that does not fit its widget is told and skipped; the widget keeps what it had up to there.
void DevContent::Populate(WidgetModel& model) {
    const auto found = serializedData_->find(model.id);
    if (found == serializedData_->end()) return;
    try {
        model.Populate(*found);
        model.OnDataPopulated();
    } catch (const std::exception& error) {
        general::CustomDebug::LogWarning(error.what(), "DevContent");
    }
}

void DevContent::LoadUaData() {
    *serializedData_ = Json::object();
    const std::optional<std::string> text = UaDataFile().Read();
    if (text && !text->empty()) {
        try {
            Json read = Json::parse(*text);
            // Text such as [1] parses but has no keys to search; throwing sends it down the same
            // path as broken text, with the empty object kept.
            if (!read.is_object()) throw std::invalid_argument("not an object");
            *serializedData_ = std::move(read);
        } catch (const std::exception&) {
            general::CustomDebug::LogError("UA data is malformed", "DevContent");
        }
    }
    // The values of another version of the game are dropped.
    const auto version = serializedData_->find(UaDataVersionKey);
    // Data saved by 1.2 is dropped whole under 1.3, and so is data whose version is not a string;
    // a file without the key is accepted.
    if (version != serializedData_->end() && !(version->is_string() && *version == State().version)) {
        *serializedData_ = Json::object();
    }
}

// Two saved widgets with one id would make an ambiguous file: the save is abandoned and the file stays as it was.
void DevContent::SaveUaData() {
    // Built from the widgets now in the menu, so saved values of absent ones leave the file.
    Json data = Json::object();
    // The version shares one object with the ids, so a saved widget with the id appVersion fails
    // the duplicate check below.
    data[UaDataVersionKey] = State().version;
    for (const auto& model : widgets_) {
        if (!model->ShouldBeSerialized()) continue;
        if (data.contains(model->id)) {
            throw std::invalid_argument("two saved widgets of the developer menu have the id " + model->id);
        }
        Json object = Json::object();
        model->WriteJson(object);
        data[model->id] = std::move(object);
    }
    UaDataFile().Write(data.dump(2));
}

void DevContent::SaveData() { SaveUaData(); }

// Unlike LoadUaData alone, this also pushes the values into widgets already in the menu; one
// without a saved entry keeps its present value.
void DevContent::LoadData() {
    LoadUaData();
    for (const auto& model : widgets_) {
        if (model->ShouldBeSerialized()) Populate(*model);
    }
}

void DevContent::RemoveWidgets(const std::vector<std::string>& widgetIds) {
    for (const std::string& id : widgetIds) {
        // Takes the first widget with the id; an unknown id is passed over.
        const auto found = std::ranges::find(widgets_, id, [](const auto& model) { return model->id; });
        if (found == widgets_.end()) continue;
        const std::size_t index = std::size_t(found - widgets_.begin());
        if (WidgetView* view = views_[index].get()) view->node().Destroy();
        views_.erase(views_.begin() + std::ptrdiff_t(index));
        widgets_.erase(found);
    }
}

void DevContent::SetBackgroundAlpha(float alpha) {
    menuObject->SetAlpha(alpha);
    tabsBackground->SetAlpha(alpha);
}

// The slider starts at 0 whatever was saved: the menu opens see-through.
void DevContent::AddTransparencySlider(int tabIndex) {
    auto slider = std::make_shared<SliderModel>();
    slider->id = "transparency_slider";
    slider->Label(std::string(Labels::TransparencySlider));
    slider->Min(0);
    slider->Max(1);
    slider->Value(1);
    connections_.push_back(slider->onChange.Connect([this](float alpha) {
        SetBackgroundAlpha(alpha);
        State().onMenuOpacityChanged.Emit(alpha);
    }));
    if (AddWidget(slider, tabIndex)) slider->Value(0);
}

void DevContent::AddBuildInfoWidget(int tabIndex) { AddWidget(std::make_shared<BuildInfoModel>(), tabIndex); }

// The buttons work whether or not saving is switched on, since SaveData and LoadData do not look
// at the flag.
void DevContent::AddSaveLoadButtons(int tabIndex) {
    auto buttons = std::make_shared<DoubleButtonModel>();
    buttons->id = "save_button";
    buttons->MainButton(std::string(Labels::SaveButton));
    buttons->SecondaryButton(std::string(Labels::LoadButton));
    connections_.push_back(buttons->onMainButtonClick.Connect([this] { SaveData(); }));
    connections_.push_back(buttons->onSecondaryButtonClick.Connect([this] { LoadData(); }));
    AddWidget(buttons, tabIndex);
}

}  // namespace modules::devmenu
