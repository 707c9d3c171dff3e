/*
 * Writes a Value as compact JSON text, appended piece by piece to one string. Serialize starts a
 * Writer, whose SerializeValue first lets converters replace the value and then branches on its
 * kind; lists, dictionaries and records call it again for what they hold. Strings are decoded from
 * UTF-8 and written in ASCII with escapes. A process-wide switch, set before a call and cleared
 * when the call ends, chooses between names and numbers for enumerations.
 */
#include "modules/framework/json/json_serializer.h"

#include <atomic>

#include "modules/framework/json/json_converters.h"
#include "modules/framework/json/json_error.h"
#include "modules/framework/json/json_value.h"
#include "modules/framework/utilities/number_format.h"

namespace modules::general::compact_json {

namespace {

// Relaxed order is enough, as the flag guards no other data.
std::atomic<bool> enumAsString{false};

// Decodes one code point of UTF-8 text at `at`; a byte that starts no valid sequence stands for U+FFFD.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
    // Needs at to be inside the text, and moves it on by at least one byte on each path, which is
    // what ends the loop in SerializeString.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a lead of 0xF8 and above.
        ++at;
        return 0xFFFD;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again by
            // itself: C3 41 gives U+FFFD and then A.
            ++at;
            return 0xFFFD;
        }
        code = code << 6 | (next & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. A smaller one is an
    // overlong form: C0 80 decodes to 0, below 0x80, and is replaced. Here the whole sequence has
    // been consumed, so it yields a single U+FFFD.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    at += static_cast<std::size_t>(length);
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
    return code;
}

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void SerializeValue(const Value& input) {
        const Value* value = &input;
        Value replaced;
        // Repeats because a converter may return a value whose type has a converter too. The chain
        // has to reach a type without one, or none; a converter that returned its own type would
        // never let the loop end.
        while (!value->isNull()) {
            const auto type = value->type();
            const JSONCustomConverter* converter = ConverterForType(*type);
            if (!converter) break;
            replaced = converter->Serialize(*value);
            value = &replaced;
        }
        switch (value->kind()) {
            case Value::Kind::Null: out_ += "null"; break;
            case Value::Kind::String: SerializeString(value->AsString()); break;
            case Value::Kind::Bool: out_ += value->AsBool() ? "true" : "false"; break;
            case Value::Kind::List: SerializeArray(*value); break;
            case Value::Kind::Dictionary: SerializeDictionary(*value); break;
            case Value::Kind::Char: {
                out_ += '"';
                WriteCodePoint(value->AsChar());
                out_ += '"';
                break;
            }
            default: SerializeOther(*value); break;
        }
    }

private:
    void WriteUnit(unsigned unit) {
        static constexpr char kDigits[] = "0123456789abcdef";
        out_ += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out_ += kDigits[(unit >> shift) & 0xF];
    }

    void WriteCodePoint(char32_t code) {
        switch (code) {
            case '"': out_ += "\\\""; return;
            case '\\': out_ += "\\\\"; return;
            case '\b': out_ += "\\b"; return;
            case '\t': out_ += "\\t"; return;
            case '\n': out_ += "\\n"; return;
            case '\f': out_ += "\\f"; return;
            case '\r': out_ += "\\r"; return;
            default: break;
        }
        if (code >= 32 && code <= 126) {
            out_ += static_cast<char>(code);
        } else if (code > 0xFFFF) {
            // Each half of the UTF-16 surrogate pair is written on its own.
            const char32_t offset = code - 0x10000;
            // U+1F600 leaves the offset 0xF600, whose upper bits give d83d and lower ten bits
            // de00; ParseString joins them again.
            WriteUnit(0xD800 + (offset >> 10));
            WriteUnit(0xDC00 + (offset & 0x3FF));
        } else {
            WriteUnit(code);
        }
    }

    void SerializeString(const std::string& text) {
        out_ += '"';
        for (std::size_t at = 0; at < text.size();) WriteCodePoint(NextCodePoint(text, at));
        out_ += '"';
    }

    void SerializeArray(const Value& list) {
        out_ += '[';
        bool first = true;
        for (const auto& item : list.items()) {
            if (!first) out_ += ',';
            first = false;
            SerializeValue(item);
        }
        out_ += ']';
    }

    void SerializeDictionary(const Value& dictionary) {
        out_ += '{';
        bool first = true;
        for (const auto& [key, value] : dictionary.entries()) {
            if (!first) out_ += ',';
            first = false;
            // Keys are written like any value, so an Int32 key appears without quotes, as in
            // {5:"x"}. The reader accepts such keys.
            SerializeValue(key);
            out_ += ':';
            SerializeValue(value);
        }
        out_ += '}';
    }

    void SerializeClass(const Value& record) {
        out_ += '{';
        bool first = true;
        const auto& fields = record.recordInfo().fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Value& field = record.fields()[i];
            // A none field is left out, and the reader then leaves that field alone. In lists and
            // dictionaries none is written as null instead, which keeps the positions and keys.
            // Because fields can be skipped, the comma depends on first and not on the index.
            if (field.isNull()) continue;
            if (!first) out_ += ',';
            first = false;
            SerializeString(fields[i].name);
            out_ += ':';
            SerializeValue(field);
        }
        out_ += '}';
    }

    void SerializeOther(const Value& value) {
        switch (value.kind()) {
            case Value::Kind::Float: out_ += FormatRoundTrip(value.AsFloat()); break;
            case Value::Kind::Double: out_ += FormatRoundTrip(value.AsDouble()); break;
            case Value::Kind::UInt8:
            case Value::Kind::UInt16:
            case Value::Kind::UInt32:
            // Unsigned kinds have their own branch because a large UInt64 does not fit the signed
            // conversion below.
            case Value::Kind::UInt64: out_ += std::to_string(value.AsUInt64()); break;
            case Value::Kind::Int8:
            case Value::Kind::Int16:
            case Value::Kind::Int32:
            case Value::Kind::Int64: out_ += std::to_string(value.AsInt64()); break;
            case Value::Kind::Enum: {
                const EnumInfo& info = value.enumInfo();
                if (enumAsString.load(std::memory_order_relaxed)) {
                    SerializeString(info.NameOf(value.AsInt64()));
                } else if (info.underlying() == TypeKind::Int32) {
                    out_ += std::to_string(value.AsInt64());
                } else {
                    throw JsonError("Unable to cast an enumeration of " + Type::Of(info.underlying())->name() +
                                    " to int: " + info.name());
                }
                break;
            }
            case Value::Kind::Guid: SerializeString(value.AsGuid().ToString()); break;
            case Value::Kind::Record: SerializeClass(value); break;
            default: throw JsonError("The value has no JSON form.");
        }
    }

    std::string& out_;
};

}  // namespace

std::string JSONSerializer::Serialize(const Value& value) {
    std::string out;
    // Clears the switch in a destructor so that it also happens when SerializeValue throws. The
    // setting therefore lasts for one Serialize call at most and has to be made again before the
    // next.
    struct ClearSwitch {
        ~ClearSwitch() { enumAsString.store(false, std::memory_order_relaxed); }
    } clear;
    Writer(out).SerializeValue(value);
    return out;
}

bool JSONSerializer::SerializeEnumAsString() { return enumAsString.load(std::memory_order_relaxed); }

void JSONSerializer::SetSerializeEnumAsString(bool on) { enumAsString.store(on, std::memory_order_relaxed); }

}  // namespace modules::general::compact_json
