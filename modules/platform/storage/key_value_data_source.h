#pragma once

#include <memory>
#include <string>

#include "modules/platform/storage/data_model.h"
#include "modules/platform/storage/storages.h"

namespace modules::vessa::storage {

// A model kept as one text under a key of a key-value store: the serializer's text, or its bytes in Base64.
class KeyValueDataSource final : public DataSource {
public:
    // ArgumentNullError naming "key", "storage" or "serializer" for one left empty.
    KeyValueDataSource(std::string identifier, Type dataModelType, std::string key,
                       std::shared_ptr<IKeyValueStorage> storage,
                       std::shared_ptr<serialization::ISerializer> serializer);
    template <class T>
    static std::shared_ptr<KeyValueDataSource> Make(std::string identifier, std::string key,
                                                    std::shared_ptr<IKeyValueStorage> storage,
                                                    std::shared_ptr<serialization::ISerializer> serializer) {
        return std::make_shared<KeyValueDataSource>(std::move(identifier), general::ioc::TypeOf<T>(), std::move(key),
                                                    std::move(storage), std::move(serializer));
    }

    const std::string& key() const { return key_; }
    IKeyValueStorage& storage() const { return *storage_; }

    std::string typeName() const override;
    bool isExists() override { return storage_->ContainsKey(key_); }
    void Delete() override { storage_->Remove(key_); }
    // The stored model, told it was loaded but attached to nothing; none when nothing is stored.
    std::shared_ptr<DataModel> Peek();

protected:
    Object LoadDataModel() override { return Read(key_); }
    bool SaveDataModel(DataModel& model) override;

private:
    Object Read(const std::string& key);

    std::string key_;
    std::shared_ptr<IKeyValueStorage> storage_;
    std::shared_ptr<serialization::ISerializer> serializer_;
};

}  // namespace modules::vessa::storage
