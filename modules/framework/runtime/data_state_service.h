#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "modules/framework/ioc/framework_errors.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/data_state.h"
#include "modules/framework/startup/initializable_service.h"
#include "modules/framework/utilities/date_time.h"

namespace modules::general {

// How values of one type are kept in the settings store when a data-state path is written through: integers, floats
// and strings as such, bools as 1 or 0, date-times as the text of their 64-bit form, anything else as JSON text.
struct StateValueType {
    enum class Stored { Int, Float, Bool, String, DateTime, Object };

    const std::type_info* id = nullptr;
    Stored stored = Stored::Object;
    std::any (*makeDefault)() = nullptr;
    // Objects: the stored text of a value, and a value from it (throws ArgumentError on text it cannot read).
    std::string (*toText)(const std::any& value) = nullptr;
    std::any (*fromText)(std::string_view text) = nullptr;
};

template <class T>
const StateValueType& StateValueTypeOf() {
    static const StateValueType type = [] {
        StateValueType t;
        t.id = &typeid(T);
        t.makeDefault = [] { return std::any(T{}); };
        if constexpr (std::is_same_v<T, std::int32_t>)
            t.stored = StateValueType::Stored::Int;
        else if constexpr (std::is_same_v<T, float>)
            t.stored = StateValueType::Stored::Float;
        else if constexpr (std::is_same_v<T, bool>)
            t.stored = StateValueType::Stored::Bool;
        else if constexpr (std::is_same_v<T, std::string>)
            t.stored = StateValueType::Stored::String;
        else if constexpr (std::is_same_v<T, DateTime>)
            t.stored = StateValueType::Stored::DateTime;
        else {
            t.toText = [](const std::any& value) {
                return CustomPlayerPrefs::WriteContentText(engine::TypeOf<T>(), &std::any_cast<const T&>(value));
            };
            t.fromText = [](std::string_view text) {
                T value{};
                if (!CustomPlayerPrefs::ReadContentText(text, engine::TypeOf<T>(), &value)) {
                    throw ArgumentError("The stored text is not a " + engine::TypeOf<T>().name() + ": " +
                                        std::string(text));
                }
                return std::any(std::move(value));
            };
        }
        return t;
    }();
    return type;
}

// The modules' shared blackboard of typed values by dotted path, with listeners, optionally written through to the
// settings store under the same path so that it survives a restart (read back on the first Get).
class IDataStateService {
public:
    virtual ~IDataStateService() = default;

    template <class T>
    T Get(std::string_view path, T defaultValue) {
        return std::any_cast<T>(GetValue(path, std::any(std::move(defaultValue)), StateValueTypeOf<T>()));
    }
    template <class T>
    bool TryGet(std::string_view path, T& value) {
        std::any found;
        const bool has = TryGetValue(path, found, StateValueTypeOf<T>());
        value = has ? std::any_cast<T>(found) : T{};
        return has;
    }
    template <class T>
    void Set(std::string_view path, T value, bool writeToPrefs) {
        SetValue(path, std::any(std::move(value)), StateValueTypeOf<T>(), writeToPrefs);
    }
    virtual void Remove(std::string_view path) = 0;
    virtual void AddListener(std::string_view valueName, DataState::Callback callback) = 0;
    virtual void RemoveListener(std::string_view valueName) = 0;

    // The untyped operations behind the typed ones.
    virtual std::any GetValue(std::string_view path, std::any defaultValue, const StateValueType& type) = 0;
    virtual bool TryGetValue(std::string_view path, std::any& value, const StateValueType& type) = 0;
    virtual void SetValue(std::string_view path, std::any value, const StateValueType& type, bool writeToPrefs) = 0;

    static void Describe(engine::TypeBuilder<IDataStateService>& type);
};

class DataStateService final : public IDataStateService,
                               public initialization_queue::IInitializableService,
                               public std::enable_shared_from_this<DataStateService> {
public:
    void Remove(std::string_view path) override;
    void AddListener(std::string_view valueName, DataState::Callback callback) override;
    void RemoveListener(std::string_view valueName) override;
    std::any GetValue(std::string_view path, std::any defaultValue, const StateValueType& type) override;
    bool TryGetValue(std::string_view path, std::any& value, const StateValueType& type) override;
    void SetValue(std::string_view path, std::any value, const StateValueType& type, bool writeToPrefs) override;

    // The module start-up step: this service becomes the process-wide one unless the container has one already. It
    // never fails.
    void InitializeService(
        ioc::IServiceContainer& container, std::function<void()> onComplete,
        std::function<void(IInitializableService&, initialization_queue::InitializationStatus)> onError) override;

    DataState& state() { return state_; }

    // The process-wide service: the one found before, else the one registered, else a new one that is registered.
    static std::shared_ptr<IDataStateService> Instance();

    static void Describe(engine::TypeBuilder<DataStateService>& type);

private:
    std::any ReadFromPrefs(std::string_view path, std::any defaultValue, const StateValueType& type);

    DataState state_;
};

}  // namespace modules::general
