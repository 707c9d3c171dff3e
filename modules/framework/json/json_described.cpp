#include "modules/framework/json/json_described.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "engine/base/random.h"
#include "engine/math/math.h"
#include "engine/types/type_info.h"
#include "modules/framework/json/json_error.h"

namespace modules::general::compact_json {

namespace {

TypeKind IntegerKind(const engine::TypeInfo& info) {
    static const std::pair<std::string_view, TypeKind> kinds[] = {
        {"sbyte", TypeKind::Int8},    {"byte", TypeKind::UInt8},   {"short", TypeKind::Int16},
        {"ushort", TypeKind::UInt16}, {"int", TypeKind::Int32},    {"uint", TypeKind::UInt32},
        {"long", TypeKind::Int64},    {"ulong", TypeKind::UInt64}, {"char", TypeKind::Char},
    };
    for (const auto& [name, kind] : kinds) {
        if (info.name() == name) return kind;
    }
    return TypeKind::Int32;
}

Value IntegerValue(TypeKind kind, std::int64_t value) {
    switch (kind) {
        case TypeKind::Int8: return static_cast<std::int8_t>(value);
        case TypeKind::UInt8: return static_cast<std::uint8_t>(value);
        case TypeKind::Int16: return static_cast<std::int16_t>(value);
        case TypeKind::UInt16: return static_cast<std::uint16_t>(value);
        case TypeKind::UInt32: return static_cast<std::uint32_t>(value);
        case TypeKind::Int64: return value;
        case TypeKind::UInt64: return static_cast<std::uint64_t>(value);
        case TypeKind::Char: return Value::Char(static_cast<char32_t>(value));
        default: return static_cast<std::int32_t>(value);
    }
}

// The names of the floats of the engine's value kinds, as their fields are called.
std::vector<std::string> FloatNames(const engine::TypeInfo& info) {
    if (info.kind() == engine::TypeKind::Color) return {"r", "g", "b", "a"};
    if (info.name() == "Rect") return {"x", "y", "width", "height"};
    std::vector<std::string> names{"x", "y", "z", "w"};
    names.resize(info.floatCount());
    return names;
}

// Types that the converters and value kinds know by their C++ identity rather than by their fields.
std::optional<TypeKind> SpecialKind(const engine::TypeInfo& info) {
    if (info.id() == typeid(DateTime)) return TypeKind::DateTime;
    if (info.id() == typeid(engine::Guid)) return TypeKind::Guid;
    if (info.id() == typeid(Keyframe)) return TypeKind::Keyframe;
    if (info.id() == typeid(AnimationCurve)) return TypeKind::AnimationCurve;
    return std::nullopt;
}

// A record's fields as the writer lists them: its own in declaration order, then those of its base, and so on up.
std::vector<const engine::FieldInfo*> OwnFieldsFirst(const engine::TypeInfo& info) {
    std::vector<const engine::FieldInfo*> fields;
    for (const auto* type = &info; type; type = type->base()) {
        for (const auto& field : type->ownFields()) fields.push_back(&field);
    }
    return fields;
}

// Enumerations and records are written through their description, so one that no registration described would be
// written empty and read back as nothing.
void RequireDescribed(const engine::TypeInfo& info) {
    if (!info.described()) {
        throw JsonError("The type " + info.name() + " has no description: register it before writing or reading it.");
    }
}

class Tables {
public:
    static Tables& Get() {
        static Tables tables;
        return tables;
    }

    TypePtr TypeOf(const engine::TypeInfo& info) {
        const std::lock_guard lock(mutex_);
        if (auto found = types_.find(&info); found != types_.end()) return found->second;
        TypePtr type = Make(info);
        types_.emplace(&info, type);
        return type;
    }

private:
    TypePtr Make(const engine::TypeInfo& info) {
        if (const auto special = SpecialKind(info)) return Type::Of(*special);
        switch (info.kind()) {
            case engine::TypeKind::Bool: return Type::Of(TypeKind::Bool);
            case engine::TypeKind::Int: return Type::Of(IntegerKind(info));
            case engine::TypeKind::Float: return Type::Of(info.name() == "double" ? TypeKind::Double : TypeKind::Float);
            case engine::TypeKind::String: return Type::Of(TypeKind::String);
            case engine::TypeKind::Enum: {
                RequireDescribed(info);
                std::vector<EnumInfo::Member> members;
                for (const auto& entry : info.enumEntries()) members.push_back({entry.name, entry.value});
                auto& stored = enums_.emplace_back(
                    std::make_unique<EnumInfo>(info.name(), std::move(members), TypeKind::Int32, info.flags()));
                return stored->type();
            }
            case engine::TypeKind::List: return Type::ListOf(TypeOfLocked(info.element()));
            case engine::TypeKind::Map:
                return Type::DictionaryOf(TypeOfLocked(info.key()), TypeOfLocked(info.element()));
            case engine::TypeKind::Optional:
            case engine::TypeKind::Shared: return TypeOfLocked(info.element());
            case engine::TypeKind::Asset:
            case engine::TypeKind::Node: return Type::Any();
            case engine::TypeKind::Floats:
            case engine::TypeKind::Color: {
                std::vector<FieldInfo> fields;
                for (auto& name : FloatNames(info))
                    fields.push_back({std::move(name), Type::Of(TypeKind::Float), 0.0f});
                auto& stored = records_.emplace_back(std::make_unique<RecordInfo>(info.name(), std::move(fields)));
                return stored->type();
            }
            case engine::TypeKind::Record: break;
        }
        RequireDescribed(info);
        // A record may name itself in its fields: its identity is there before its fields are.
        auto& record = *records_.emplace_back(std::make_unique<RecordInfo>());
        types_.emplace(&info, record.type());
        try {
            const std::shared_ptr<void> fresh = info.creatable() ? info.Create() : nullptr;
            std::vector<FieldInfo> fields;
            for (const engine::FieldInfo* field : OwnFieldsFirst(info)) {
                const TypePtr fieldType = TypeOfLocked(*field->type);
                Value initial = fresh ? ToValueDescribed(*field->type, info.FieldIn(fresh.get(), *field)) : Value();
                fields.push_back({field->name, fieldType, std::move(initial)});
            }
            record.Define(info.name(), std::move(fields));
        } catch (...) {
            types_.erase(&info);
            throw;
        }
        return record.type();
    }

    TypePtr TypeOfLocked(const engine::TypeInfo& info) {
        if (auto found = types_.find(&info); found != types_.end()) return found->second;
        TypePtr type = Make(info);
        types_.emplace(&info, type);
        return type;
    }

    std::recursive_mutex mutex_;
    std::map<const engine::TypeInfo*, TypePtr> types_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
    std::vector<std::unique_ptr<RecordInfo>> records_;
};

Value SpecialValue(TypeKind kind, const void* object) {
    switch (kind) {
        case TypeKind::DateTime: return *static_cast<const DateTime*>(object);
        case TypeKind::Guid: return *static_cast<const engine::Guid*>(object);
        case TypeKind::Keyframe: return *static_cast<const Keyframe*>(object);
        default: return *static_cast<const AnimationCurve*>(object);
    }
}

void StoreSpecial(TypeKind kind, void* object, const Value& value) {
    switch (kind) {
        case TypeKind::DateTime: *static_cast<DateTime*>(object) = value.AsDateTime(); break;
        case TypeKind::Guid: *static_cast<engine::Guid*>(object) = value.AsGuid(); break;
        case TypeKind::Keyframe: *static_cast<Keyframe*>(object) = value.AsKeyframe(); break;
        default: *static_cast<AnimationCurve*>(object) = value.AsAnimationCurve(); break;
    }
}

}  // namespace

TypePtr TypeOfDescribed(const engine::TypeInfo& info) { return Tables::Get().TypeOf(info); }

Value ToValueDescribed(const engine::TypeInfo& info, const void* object) {
    if (const auto special = SpecialKind(info)) return SpecialValue(*special, object);
    switch (info.kind()) {
        case engine::TypeKind::Bool: return info.GetBool(object);
        case engine::TypeKind::Int: return IntegerValue(IntegerKind(info), info.GetInt(object));
        case engine::TypeKind::Float:
            if (info.name() == "double") return info.GetFloat(object);
            return static_cast<float>(info.GetFloat(object));
        case engine::TypeKind::String: return info.String(object);
        case engine::TypeKind::Enum: return Value::Enum(*TypeOfDescribed(info)->enumInfo(), info.GetInt(object));
        case engine::TypeKind::List: {
            std::vector<Value> items;
            const std::size_t size = info.Size(object);
            items.reserve(size);
            for (std::size_t i = 0; i < size; ++i)
                items.push_back(ToValueDescribed(info.element(), info.At(object, i)));
            return Value::List(std::move(items), TypeOfDescribed(info.element()));
        }
        case engine::TypeKind::Map: {
            Value dictionary = Value::Dictionary(TypeOfDescribed(info));
            for (std::size_t i = 0; i < info.Size(object); ++i) {
                dictionary.Set(ToValueDescribed(info.key(), info.KeyAt(object, i)),
                               ToValueDescribed(info.element(), info.ValueAt(object, i)));
            }
            return dictionary;
        }
        case engine::TypeKind::Optional: {
            const void* held = info.Value(object);
            return held ? ToValueDescribed(info.element(), held) : Value();
        }
        case engine::TypeKind::Shared: {
            const void* target = info.Target(object);
            if (!target) return nullptr;
            // A shared record is written as the type it really is, as the fields of the object it points at.
            const void* mostDerived = target;
            const engine::TypeInfo& dynamic = info.element().DynamicType(target, &mostDerived);
            return ToValueDescribed(dynamic, mostDerived);
        }
        case engine::TypeKind::Asset:
        case engine::TypeKind::Node: return nullptr;
        case engine::TypeKind::Floats:
        case engine::TypeKind::Color: {
            Value record = Value::Record(*TypeOfDescribed(info)->record());
            for (std::size_t i = 0; i < info.floatCount(); ++i) record.SetField(i, info.Floats(object)[i]);
            return record;
        }
        case engine::TypeKind::Record: break;
    }
    const TypePtr type = TypeOfDescribed(info);
    Value record = Value::Record(*type->record());
    const auto fields = OwnFieldsFirst(info);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        record.SetField(i, ToValueDescribed(*fields[i]->type, info.FieldIn(object, *fields[i])));
    }
    return record;
}

void FromValueDescribed(const engine::TypeInfo& info, void* object, const Value& value) {
    if (const auto special = SpecialKind(info)) {
        if (!value.isNull()) StoreSpecial(*special, object, value);
        return;
    }
    switch (info.kind()) {
        case engine::TypeKind::Bool: info.SetBool(object, value.AsBool()); return;
        case engine::TypeKind::Int:
        case engine::TypeKind::Enum:
            if (value.kind() == Value::Kind::Char)
                info.SetInt(object, static_cast<std::int64_t>(value.AsChar()));
            else
                info.SetInt(object, value.AsInt64());
            return;
        case engine::TypeKind::Float: info.SetFloat(object, value.AsDouble()); return;
        case engine::TypeKind::String: info.String(object) = value.isNull() ? std::string() : value.AsString(); return;
        case engine::TypeKind::List: {
            info.Clear(object);
            if (value.isNull()) return;
            for (const auto& item : value.items()) FromValueDescribed(info.element(), info.Append(object), item);
            return;
        }
        case engine::TypeKind::Map: {
            info.Clear(object);
            if (value.isNull()) return;
            for (const auto& [key, item] : value.entries()) {
                const std::shared_ptr<void> keyObject = info.key().Create();
                if (!keyObject) throw JsonError("A dictionary key of type " + info.key().name() + " cannot be made.");
                FromValueDescribed(info.key(), keyObject.get(), key);
                FromValueDescribed(info.element(), info.Insert(object, keyObject.get()), item);
            }
            return;
        }
        case engine::TypeKind::Optional:
            if (value.isNull())
                info.Reset(object);
            else
                FromValueDescribed(info.element(), info.Emplace(object), value);
            return;
        case engine::TypeKind::Shared: {
            if (value.isNull()) {
                info.PointShared(object, nullptr);
                return;
            }
            std::shared_ptr<void> target = info.element().Create();
            if (!target) throw JsonError("A " + info.element().name() + " cannot be made to read into.");
            FromValueDescribed(info.element(), target.get(), value);
            info.PointShared(object, std::move(target));
            return;
        }
        case engine::TypeKind::Asset:
        case engine::TypeKind::Node: return;
        case engine::TypeKind::Floats:
        case engine::TypeKind::Color:
            for (std::size_t i = 0; i < info.floatCount(); ++i) info.Floats(object)[i] = value.fields()[i].AsFloat();
            return;
        case engine::TypeKind::Record: break;
    }
    if (value.isNull()) return;
    const auto fields = OwnFieldsFirst(info);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Value& field = value.fields()[i];
        if (!field.isNull()) FromValueDescribed(*fields[i]->type, info.FieldIn(object, *fields[i]), field);
    }
}

}  // namespace modules::general::compact_json
