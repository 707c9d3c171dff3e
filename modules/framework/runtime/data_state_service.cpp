#include "modules/framework/runtime/data_state_service.h"

#include <mutex>

#include "engine/storage/settings_store.h"
#include "engine/types/type_builder.h"
#include "modules/framework/ioc/object.h"
#include "modules/framework/ioc/service_extensions.h"
#include "modules/framework/ioc/services.h"

namespace modules::general {

namespace {

struct ProcessState {
    std::mutex lock;
    std::shared_ptr<IDataStateService> instance;
};

// The instance is the game's: it goes with the module services at the game's end.
ProcessState& ProcessDataState() {
    static ProcessState process;
    [[maybe_unused]] static const bool forgettable = [] {
        Services::ForgetOnReset([] {
            std::shared_ptr<IDataStateService> gone;
            const std::lock_guard lock(process.lock);
            gone.swap(process.instance);  // ends after the lock
        });
        return true;
    }();
    return process;
}

}  // namespace

void IDataStateService::Describe(engine::TypeBuilder<IDataStateService>& type) {
    type.Name("Modules.General.IDataStateService");
}

void DataStateService::Describe(engine::TypeBuilder<DataStateService>& type) {
    type.Name("Modules.General.DataStateService").Base<IDataStateService>();
    type.Base<initialization_queue::IInitializableService>().Constructor<>();
    type.Attribute(initialization_queue::InitQueueServiceAttribute(-667, ioc::TypeOf<IDataStateService>()));
}

void DataStateService::Remove(std::string_view path) {
    CustomPlayerPrefs::Store().DeleteKey(path);
    state_.Remove(path);
}

void DataStateService::AddListener(std::string_view valueName, DataState::Callback callback) {
    state_.AddListener(valueName, std::move(callback));
}

void DataStateService::RemoveListener(std::string_view valueName) { state_.RemoveListener(valueName); }

std::any DataStateService::GetValue(std::string_view path, std::any defaultValue, const StateValueType& type) {
    std::any value;
    if (state_.TryGetAny(path, *type.id, value)) return value;
    ReadFromPrefs(path, std::move(defaultValue), type);
    state_.TryGetAny(path, *type.id, value);
    return value;
}

bool DataStateService::TryGetValue(std::string_view path, std::any& value, const StateValueType& type) {
    return state_.TryGetAny(path, *type.id, value);
}

void DataStateService::SetValue(std::string_view path, std::any value, const StateValueType& type, bool writeToPrefs) {
    if (writeToPrefs) {
        switch (type.stored) {
            case StateValueType::Stored::Int:
                CustomPlayerPrefs::SetInt(path, std::any_cast<std::int32_t>(value));
                break;
            case StateValueType::Stored::Float: CustomPlayerPrefs::SetFloat(path, std::any_cast<float>(value)); break;
            case StateValueType::Stored::Bool: CustomPlayerPrefs::SetBool(path, std::any_cast<bool>(value)); break;
            case StateValueType::Stored::String:
                CustomPlayerPrefs::SetString(path, std::any_cast<const std::string&>(value));
                break;
            case StateValueType::Stored::DateTime:
                CustomPlayerPrefs::SetDateTime(path, std::any_cast<DateTime>(value));
                break;
            case StateValueType::Stored::Object: CustomPlayerPrefs::SetString(path, type.toText(value)); break;
        }
    }
    state_.SetAny(path, std::move(value), type.makeDefault());
}

std::any DataStateService::ReadFromPrefs(std::string_view path, std::any defaultValue, const StateValueType& type) {
    std::any value;
    switch (type.stored) {
        case StateValueType::Stored::Int:
            value = CustomPlayerPrefs::GetInt(path, std::any_cast<std::int32_t>(defaultValue));
            break;
        case StateValueType::Stored::Float:
            value = CustomPlayerPrefs::GetFloat(path, std::any_cast<float>(defaultValue));
            break;
        case StateValueType::Stored::Bool:
            value = CustomPlayerPrefs::GetBool(path, std::any_cast<bool>(defaultValue));
            break;
        case StateValueType::Stored::String:
            value = CustomPlayerPrefs::GetString(path, std::any_cast<const std::string&>(defaultValue));
            break;
        case StateValueType::Stored::DateTime:
            value = CustomPlayerPrefs::GetDateTime(path, std::any_cast<DateTime>(defaultValue));
            break;
        case StateValueType::Stored::Object: {
            const std::string text = CustomPlayerPrefs::GetString(path);
            value = text.empty() ? std::move(defaultValue) : type.fromText(text);
            break;
        }
    }
    state_.SetAny(path, value, type.makeDefault());
    return value;
}

void DataStateService::InitializeService(
    ioc::IServiceContainer& container, std::function<void()> onComplete,
    std::function<void(IInitializableService&, initialization_queue::InitializationStatus)>) {
    if (!ioc::GetService<IDataStateService>(container)) {
        if (auto self = weak_from_this().lock()) {
            auto& process = ProcessDataState();
            const std::lock_guard lock(process.lock);
            process.instance = std::move(self);
        }
    }
    if (onComplete) onComplete();
}

std::shared_ptr<IDataStateService> DataStateService::Instance() {
    auto& process = ProcessDataState();
    const std::lock_guard lock(process.lock);
    if (process.instance) return process.instance;
    process.instance = Services::GetService<IDataStateService>();
    if (process.instance) return process.instance;
    auto service = std::make_shared<DataStateService>();
    Services::CreateServiceSingleton<IDataStateService, DataStateService>(service);
    process.instance = service;
    return process.instance;
}

}  // namespace modules::general
