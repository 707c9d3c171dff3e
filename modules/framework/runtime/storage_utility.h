#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace modules::general {

// A place that keeps texts by key for the modules (the device id lives here).
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void Initialize() = 0;
    virtual std::string Load(std::string_view key) = 0;
    virtual void Save(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
};

// Texts kept in the player's settings store: written without saving at once; removing a key saves.
class AndroidPlayerPrefsStorage : public IStorage {
public:
    void Initialize() override {}
    std::string Load(std::string_view key) override;
    void Save(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
};

// The same store, as the development build names it.
class EditorStorage final : public AndroidPlayerPrefsStorage {};

// The modules' text storage, made on first use over the settings store.
class StorageUtility {
public:
    static StorageUtility& Instance();

    std::string Load(std::string_view key) { return concreteStorage_->Load(key); }
    void Save(std::string_view key, std::string_view value) { concreteStorage_->Save(key, value); }
    void Remove(std::string_view key) { concreteStorage_->Remove(key); }

private:
    explicit StorageUtility(std::unique_ptr<IStorage> storage);

    std::unique_ptr<IStorage> concreteStorage_;
};

}  // namespace modules::general
