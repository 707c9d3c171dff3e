#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "modules/framework/json/json.h"

namespace engine {
struct FieldInfo;
class TypeInfo;
}  // namespace engine

namespace modules::general::compact_json {

// One changed field of a described object, as its JSON text, to be applied to another object of the type later
// (the developer menu keeps edited tuning this way).
struct SerializedField {
    std::string field;
    std::string jsonValue;

    // Reads the text as the field's type into the object; nothing happens when the object's type lacks the field or
    // the text does not hold a value of that type.
    void ApplyValue(const engine::TypeInfo& type, void* object) const;
};

// Field helpers over described types: a type's own fields come before those of its bases.
class SerializeUtility {
public:
    static const engine::FieldInfo* GetDeepField(const engine::TypeInfo& type, std::string_view name);
    static std::vector<const engine::FieldInfo*> GetDeepFields(const engine::TypeInfo& type);
    // Each field's current value as JSON text, by name.
    static std::map<std::string, std::string> FindFields(const engine::TypeInfo& type, const void* object);
    // The fields of `instance` whose JSON text differs from that of `reference` (same type), each logged.
    static std::vector<SerializedField> DiffFields(const engine::TypeInfo& type, const void* reference,
                                                   const void* instance);
};

// Any value kept in content as its JSON text and its type's display name, with the live value beside them: the text
// is brought up to date before the content is written and read back into the live value after it is loaded.
class JSONSerializedValue {
public:
    std::string json;
    std::string type;

    template <class T>
    void SetValue(const T& value) {
        value_ = ToValue(value);
        type = TypeOf<T>()->kind() == TypeKind::Any ? std::string() : TypeOf<T>()->name();
        json = Json::Serialize(value_);
    }
    const Value& GetValue() const { return value_; }
    template <class T>
    std::optional<T> GetValue() const {
        if (value_.isNull() || !JSONParser::Fits(value_, *TypeOf<T>())) return std::nullopt;
        return FromValue<T>(value_);
    }

    void OnBeforeSerialize();
    // The type is found among the described types by its name (the any-type when the name is empty).
    void OnAfterDeserialize();

    static void Describe(engine::TypeBuilder<JSONSerializedValue>& type);

private:
    Value value_;
};

// A tagged value of an editor-set parameter.
enum class SerializedType {
    Boolean = 1,
    Integer = 2,
    Float = 3,
    String = 4,
    ObjectReference = 5,
    Vector2 = 6,
    Vector3 = 7,
    Vector4 = 8,
    Rect = 9,
    AnimationCurve = 10,
    Bounds = 11,
    Gradient = 12,
    Quaternion = 13,
    Generic = 14,
};

// One parameter of a designer-set list: its kind, its name and the storage field of that kind.
class SerializedValue {
public:
    SerializedType parameterType = SerializedType::Boolean;
    std::string parameterName;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const void* objectValue = nullptr;
    engine::Vec2 vector2Value{0, 0};
    engine::Vec3 vector3Value{0, 0, 0};

    SerializedValue() = default;
    // Throws std::invalid_argument for a type that has no kind (the table: bool, int, float, string, a pointer to an
    // object, 2-D and 3-D vectors, enumerations as integers).
    SerializedValue(const engine::TypeInfo& type, std::string name);
    template <class T>
    SerializedValue(const T& value, std::string name) : SerializedValue(engine::TypeOf<T>(), std::move(name)) {
        if constexpr (std::is_enum_v<T>)
            SetValue(std::any(static_cast<int>(value)));
        else
            SetValue(std::any(value));
    }

    void SetParameterType(const engine::TypeInfo& type);
    // The storage field of the kind (an empty any for the kinds from Vector4 on); setting stores into it.
    std::any GetValue() const;
    void SetValue(const std::any& value);
};

// A dictionary that content stores as two lists of equal index, rebuilt when the content is read: keys without a
// value are skipped and a repeated key keeps its last value.
template <class K, class V>
class SerializableDictionary {
public:
    std::vector<K> keysList;
    std::vector<V> valuesList;

    // Rebuilds the live dictionary from the stored lists; the content reader calls it after loading.
    void OnAfterDeserialize() {
        dictionary_.clear();
        for (std::size_t i = 0; i < keysList.size() && i < valuesList.size(); ++i)
            dictionary_[keysList[i]] = valuesList[i];
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& [key, value] : dictionary_) keys.push_back(key);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& [key, value] : dictionary_) values.push_back(value);
        return values;
    }
    V& operator[](const K& key) { return dictionary_[key]; }
    V Get(const K& key, V defaultValue) const {
        const auto found = dictionary_.find(key);
        return found == dictionary_.end() ? defaultValue : found->second;
    }
    std::size_t Count() const { return dictionary_.size(); }
    bool TryGetValue(const K& key, V& value) const {
        const auto found = dictionary_.find(key);
        if (found == dictionary_.end()) return false;
        value = found->second;
        return true;
    }
    // Throws std::invalid_argument for a key that is there already.
    void Add(const K& key, V value) {
        if (!dictionary_.emplace(key, std::move(value)).second)
            throw std::invalid_argument("An item with the same key has already been added.");
    }
    void Clear() { dictionary_.clear(); }
    bool Remove(const K& key) { return dictionary_.erase(key) > 0; }
    bool ContainsKey(const K& key) const { return dictionary_.contains(key); }
    bool ContainsValue(const V& value) const {
        for (const auto& [key, held] : dictionary_) {
            if (held == value) return true;
        }
        return false;
    }
    auto begin() const { return dictionary_.begin(); }
    auto end() const { return dictionary_.end(); }

private:
    std::map<K, V> dictionary_;
};

}  // namespace modules::general::compact_json
