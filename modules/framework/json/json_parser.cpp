/*
 * Turns JSON text into a Value by recursive descent, steered at each step by the wanted type.
 * Parse gives the text to a one-use Reader, whose methods share one cursor and one nesting count.
 * A token picks the method for an object, array, string or number, and the containers recurse for
 * what they hold. Types with a converter are read as a generic dictionary, whose "__type" entry
 * then names the converter. A value may come out as another type than asked, so lists and
 * dictionaries check it with Fits, records compare types themselves, and keys go through
 * ConvertKey.
 */
#include "modules/framework/json/json_parser.h"

#include <charconv>
#include <string>

#include "modules/framework/json/json_converters.h"
#include "modules/framework/json/json_error.h"
#include "modules/framework/json/json_value.h"
#include "modules/framework/utilities/number_format.h"

namespace modules::general::compact_json {

namespace {

using TOKEN = JSONParser::TOKEN;

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Ends a bare word such as true or 12.5. The structural characters count as well as white space,
// so that in [12] the number stops before the bracket and the bracket is left for the next token.
bool IsWordBreak(char c) {
    switch (c) {
        case '{':
        case '}':
        case '[':
        case ']':
        case ',':
        case ':':
        case '"': return true;
        default: return IsWhiteSpace(c);
    }
}

// Writes one code point as one to four bytes, for example 0xE9 as C3 A9. It does not look for
// surrogates; ParseString joins them or puts U+FFFD in their place before calling.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

template <class Integer>
Integer ParseInteger(std::string_view word) {
    // from_chars accepts no leading plus sign.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    Integer value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be a number that fits the type. Leftover characters or an overflow
    // give zero and no exception: "300" read as an int8 is 0.
    if (error != std::errc() || end != word.data() + word.size()) return Integer{};
    return value;
}

// A parsed key converted to the dictionary's key type when it came out as another one.
Value ConvertKey(const Value& key, const Type& keyType) {
    // Most keys already have the right type and pass unchanged. The rest are keys whose JSON form
    // differs from the key type, such as the quoted "7" for an Int32 key, or a bare 5 for a String
    // key, which becomes "5".
    if (keyType.kind() == TypeKind::Any || JSONParser::Fits(key, keyType)) return key;
    const std::string text = key.kind() == Value::Kind::String ? key.AsString()
                             : key.isInteger()                 ? std::to_string(key.AsInt64())
                             : key.isNumber()                  ? FormatRoundTrip(key.AsDouble())
                                                               : std::string();
    // Declared to return a Value only so that the branches below can write return fail(); it
    // leaves by the exception.
    auto fail = [&]() -> Value {
        throw JsonError("Invalid cast of the key '" + text + "' to " + keyType.name() + ".");
    };
    switch (keyType.kind()) {
        case TypeKind::String:
            return key.kind() == Value::Kind::Bool ? Value(key.AsBool() ? "True" : "False") : Value(text);
        case TypeKind::Enum: {
            if (const auto value = keyType.enumInfo()->ValueOf(text)) return Value::Enum(*keyType.enumInfo(), *value);
            return fail();
        }
        case TypeKind::Float:
        case TypeKind::Double: {
            const auto number = key.isNumber() ? std::optional(key.AsDouble()) : ParseInvariantDouble(text);
            if (!number) return fail();
            return keyType.kind() == TypeKind::Float ? Value(static_cast<float>(*number)) : Value(*number);
        }
        default: break;
    }
    // What is left must be an integer type; any other kind has no conversion from a key and
    // throws.
    if (!keyType.IsInteger()) return fail();
    std::int64_t number = 0;
    if (key.isNumber()) {
        number = key.AsInt64();
    } else {
        std::string_view digits = text;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Stricter than ParseInteger: an empty key or one with leftovers, such as "12a", throws
        // instead of becoming zero.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return fail();
    }
    switch (keyType.kind()) {
        case TypeKind::Int8: return Value(static_cast<std::int8_t>(number));
        case TypeKind::UInt8: return Value(static_cast<std::uint8_t>(number));
        case TypeKind::Int16: return Value(static_cast<std::int16_t>(number));
        case TypeKind::UInt16: return Value(static_cast<std::uint16_t>(number));
        case TypeKind::Int32: return Value(static_cast<std::int32_t>(number));
        case TypeKind::UInt32: return Value(static_cast<std::uint32_t>(number));
        case TypeKind::Int64: return Value(static_cast<std::int64_t>(number));
        default: return Value(static_cast<std::uint64_t>(number));
    }
}

// Holds the state of a single parse. Each Parse call makes its own, so the cursor and depth start
// at zero and an exception leaves nothing to restore.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The converter check comes first because a converted type is written in its tagged form,
    // which the type's own kind would not lead to.
    Value ParseValue(const TypePtr& type) {
        const TOKEN token = NextToken();
        if (ConverterForType(*type)) return ParseConverted(token);
        return ParseByToken(token, type);
    }

private:
    char PeekChar() const {
        // This is what ends a truncated text: an object or array that is never closed asks for one
        // more token and throws here. Empty or blank text does too.
        if (at_ >= text_.size()) throw JsonError("Unexpected end of the JSON text.");
        return text_[at_];
    }

    char NextChar() {
        const char c = PeekChar();
        ++at_;
        return c;
    }

    void EatWhitespace() {
        while (IsWhiteSpace(PeekChar())) ++at_;
    }

    // Checks the end of the text itself instead of using PeekChar, so that a word may be the last
    // thing in it, as in the text 42.
    std::string_view NextWord() {
        const std::size_t start = at_;
        while (at_ < text_.size() && !IsWordBreak(text_[at_])) ++at_;
        return text_.substr(start, at_ - start);
    }

    // Closing brackets, commas and bare words are consumed here, while opening brackets, quotes,
    // colons and the first character of a number stay for the caller. The caller must therefore
    // step over a colon itself, and a token already taken has to be passed on to ParseByToken,
    // since asking again would lose a true, false or null.
    TOKEN NextToken() {
        EatWhitespace();
        switch (PeekChar()) {
            case '{': return TOKEN::CURLY_OPEN;
            case '}': ++at_; return TOKEN::CURLY_CLOSE;
            case '[': return TOKEN::SQUARED_OPEN;
            case ']': ++at_; return TOKEN::SQUARED_CLOSE;
            case ',': ++at_; return TOKEN::COMMA;
            case '"': return TOKEN::STRING;
            case ':': return TOKEN::COLON;
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9': return TOKEN::NUMBER;
            default: break;
        }
        const std::string_view word = NextWord();
        if (word == "true") return TOKEN::TRUE;
        if (word == "false") return TOKEN::FALSE;
        if (word == "null") return TOKEN::NULL_;
        return TOKEN::NONE;
    }

    // A type with a converter is read from a tagged dictionary; anything but an object is read as it stands (and so
    // fits no such field) rather than taken for an opening brace.
    Value ParseConverted(TOKEN token) {
        if (token == TOKEN::CURLY_OPEN) return ParseDictionary(Type::DefaultDictionary());
        return ParseByToken(token, Type::Any());
    }

    // Expects the cursor as NextToken left it. The type is only a wish for strings and numbers: a
    // string read for an Int32 still comes back as a string, and the caller decides whether to
    // refuse it.
    Value ParseByToken(TOKEN token, const TypePtr& type) {
        switch (token) {
            case TOKEN::CURLY_OPEN: return ParseObject(type);
            case TOKEN::SQUARED_OPEN: return ParseArray(type);
            case TOKEN::STRING: return ParseString(*type);
            case TOKEN::NUMBER: return ParseNumber(*type);
            case TOKEN::TRUE: return true;
            case TOKEN::FALSE: return false;
            // null lands here, and so do unknown words and misplaced punctuation; all of them read
            // as none.
            default: return nullptr;
        }
    }

    Value ParseObject(const TypePtr& type) {
        switch (type->kind()) {
            case TypeKind::Dictionary: return ParseDictionary(type);
            case TypeKind::Record: return ParseClass(*type);
            default:
                // The any-type, and types that no object can become: a generic dictionary (or the converted value).
                return ParseDictionary(Type::DefaultDictionary());
        }
    }

    // Counts one level of nesting for as long as it lives, so each early return and exception in
    // the container methods gives the level back. Objects, arrays and records share the count: 128
    // levels pass and the 129th throws.
    struct Depth {
        explicit Depth(int& depth) : depth_(depth) {
            if (++depth_ > JSONParser::kMaxDepth) throw JsonError("The JSON text nests too deeply.");
        }
        ~Depth() { --depth_; }
        int& depth_;
    };

    // Called with the cursor on the opening brace. Commas are skipped wherever they stand between
    // entries, so {,"a":1,} has one entry. An unknown word, a missing colon or a none key makes
    // the whole dictionary none, while a value of the wrong type throws.
    Value ParseDictionary(const TypePtr& type) {
        if (!type->key() || !type->value()) {
            throw JsonError("The dictionary type " + type->name() + " does not name its key and value types.");
        }
        const Depth depth(depth_);
        Value dictionary = Value::Dictionary(type);
        NextChar();
        while (true) {
            const TOKEN token = NextToken();
            if (token == TOKEN::COMMA) continue;
            if (token == TOKEN::NONE) return nullptr;
            if (token == TOKEN::CURLY_CLOSE) break;
            Value key = ParseValue(type->key());
            if (key.isNull()) return nullptr;
            if (NextToken() != TOKEN::COLON) return nullptr;
            // NextToken only looked at the colon; without this step the value would be read from
            // the colon and come out as none.
            NextChar();
            Value value = ParseValue(type->value());
            if (!JSONParser::Fits(value, *type->value())) {
                throw JsonError("The value is not of type " + type->value()->name() +
                                " and cannot be used in this dictionary.");
            }
            dictionary.Set(ConvertKey(key, *type->key()), std::move(value));
        }
        // Looked up after the closing brace, so the tag may stand anywhere among the entries and
        // the converter sees all of them. Without a known converter the dictionary is returned as
        // it is, tag included.
        if (const Value* tag = dictionary.Find(std::string_view("__type")); tag && tag->kind() == Value::Kind::String) {
            if (const JSONCustomConverter* converter = ConverterForTypeName(tag->AsString())) {
                return converter->Deserialize(dictionary);
            }
        }
        return dictionary;
    }

    Value ParseArray(const TypePtr& type) {
        const bool typedList = type->kind() == TypeKind::List;
        // A target that is neither list nor array, the any-type among them, gets an array of any
        // values. Whether that suits the place it was meant for is checked by whoever asked.
        const TypePtr& element = typedList || type->kind() == TypeKind::Array ? type->element() : Type::Any();
        const Depth depth(depth_);
        std::vector<Value> items;
        NextChar();
        while (true) {
            const TOKEN token = NextToken();
            if (token == TOKEN::COMMA) continue;
            if (token == TOKEN::NONE) return nullptr;
            if (token == TOKEN::SQUARED_CLOSE) break;
            // Elements of a converted type are read from their tagged form, so that a list of date-times comes back.
            Value item = ConverterForType(*element) ? ParseConverted(token) : ParseByToken(token, element);
            // A null element passes only when the element type is nullable; otherwise the whole
            // parse ends with the exception.
            if (!JSONParser::Fits(item, *element)) {
                throw JsonError("The value is not of type " + element->name() +
                                " and cannot be used in this collection.");
            }
            items.push_back(std::move(item));
        }
        return typedList ? Value::List(std::move(items), element) : Value::Array(std::move(items), element);
    }

    // The opening brace has not been consumed yet; the loop does that in its CURLY_OPEN branch.
    // Fields may come in any order, and those not named in the text stay as Value::Record made
    // them.
    Value ParseClass(const Type& type) {
        const RecordInfo& info = *type.record();
        const Depth depth(depth_);
        Value record = Value::Record(info);
        while (true) {
            const TOKEN token = NextToken();
            if (token == TOKEN::NONE) return nullptr;
            if (token == TOKEN::CURLY_OPEN) {
                NextChar();
                continue;
            }
            if (token == TOKEN::CURLY_CLOSE) return record;
            if (token == TOKEN::COMMA) continue;
            if (token != TOKEN::STRING) return nullptr;
            const Value name = ParseString(*Type::Of(TypeKind::String));
            if (NextToken() != TOKEN::COLON) return nullptr;
            NextChar();
            const int index = info.Find(name.AsString());
            if (index < 0) {
                // The value of an unknown member still has to be read to move the cursor past it;
                // the result is dropped. It counts towards the nesting limit like any other.
                ParseValue(Type::Any());
                continue;
            }
            const TypePtr& fieldType = info.fields()[static_cast<std::size_t>(index)].type;
            Value value = ParseValue(fieldType);
            // An explicit null acts like a missing member and leaves the field alone.
            if (value.isNull()) continue;
            // Unlike lists and dictionaries, a record drops a value of the wrong type without an
            // error: "7" given for an Int32 field is a string and leaves the field unchanged.
            if (fieldType->kind() == TypeKind::Any || *value.type() == *fieldType) {
                record.SetField(static_cast<std::size_t>(index), std::move(value));
            }
        }
    }

    int HexDigit(char c) const {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw JsonError("Bad hexadecimal digit in a \\u sequence of the JSON text.");
    }

    // Reads from the opening quote to the closing one, or to the end of the text when there is
    // none. Characters outside escapes are copied byte for byte, so UTF-8 text passes through
    // unchanged.
    Value ParseString(const Type& type) {
        NextChar();
        std::string text;
        char32_t pendingHigh = 0;
        auto flushHigh = [&] {
            if (pendingHigh) AppendUtf8(text, 0xFFFD);
            pendingHigh = 0;
        };
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') break;
            if (c != '\\') {
                flushHigh();
                text += c;
                continue;
            }
            if (at_ >= text_.size()) break;
            const char escaped = text_[at_++];
            char32_t unit = 0;
            switch (escaped) {
                case '"':
                case '\\':
                case '/': unit = static_cast<char32_t>(escaped); break;
                case 'b': unit = 8; break;
                case 'f': unit = 12; break;
                case 'n': unit = 10; break;
                case 'r': unit = 13; break;
                case 't': unit = 9; break;
                case 'u': {
                    // Four digits, most significant first: 00e9 gives 0xE9. NextChar throws if the
                    // text ends among them, although a string may otherwise end without its quote.
                    for (int i = 0; i < 4; ++i) unit = unit << 4 | static_cast<char32_t>(HexDigit(NextChar()));
                    break;
                }
                // An unknown escape vanishes together with its backslash: a\qb reads as ab.
                default: continue;
            }
            if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh) {
                AppendUtf8(text, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                pendingHigh = 0;
                continue;
            }
            // The unit did not complete a pair, so a held high surrogate becomes U+FFFD first; a
            // second high one then takes its place.
            flushHigh();
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                pendingHigh = unit;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                AppendUtf8(text, 0xFFFD);
            } else {
                AppendUtf8(text, unit);
            }
        }
        flushHigh();
        // Only enumerations and Guids are converted from text here, and text they do not know
        // throws. For all other types the plain string is returned.
        if (type.kind() == TypeKind::Enum) {
            const auto value = type.enumInfo()->ValueOf(text);
            if (!value) throw JsonError("Requested value '" + text + "' was not found in " + type.name() + ".");
            return Value::Enum(*type.enumInfo(), *value);
        }
        if (type.kind() == TypeKind::Guid) {
            const auto guid = engine::Guid::Parse(text);
            if (!guid) throw JsonError("Unrecognized Guid format: '" + text + "'.");
            return *guid;
        }
        return text;
    }

    Value ParseNumber(const Type& type) {
        const std::string_view word = NextWord();
        switch (type.kind()) {
            // The number is taken without checking that the enumeration has a name for it.
            case TypeKind::Enum: return Value::Enum(*type.enumInfo(), ParseInteger<std::int32_t>(word));
            case TypeKind::Int8: return ParseInteger<std::int8_t>(word);
            case TypeKind::UInt8: return ParseInteger<std::uint8_t>(word);
            case TypeKind::Int16: return ParseInteger<std::int16_t>(word);
            case TypeKind::UInt16: return ParseInteger<std::uint16_t>(word);
            case TypeKind::Int32: return ParseInteger<std::int32_t>(word);
            case TypeKind::UInt32: return ParseInteger<std::uint32_t>(word);
            case TypeKind::Int64: return ParseInteger<std::int64_t>(word);
            case TypeKind::UInt64: return ParseInteger<std::uint64_t>(word);
            case TypeKind::Float: return ParseInvariantFloat(word).value_or(0.0f);
            case TypeKind::Double: return ParseInvariantDouble(word).value_or(0.0);
            default: break;
        }
        // With no numeric type asked for, the spelling decides: 2.5 becomes a Float and 25 an
        // Int32.
        if (word.find('.') != std::string_view::npos) return ParseInvariantFloat(word).value_or(0.0f);
        return ParseInteger<std::int32_t>(word);
    }

    // A view, not a copy: the caller's text has to outlive the Reader.
    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

}  // namespace

Value JSONParser::Parse(std::string_view text, const TypePtr& type) {
    // A null type means the any-type. Only one value is read, and the text after it is not looked
    // at.
    return Reader(text).ParseValue(type ? type : Type::Any());
}

bool JSONParser::Fits(const Value& value, const Type& type) {
    if (type.kind() == TypeKind::Any) return true;
    if (value.isNull()) return type.IsNullable();
    // There is no widening: an Int32 value does not fit an Int64, which is why ParseNumber reads
    // straight into the wanted width.
    return *value.type() == type;
}

}  // namespace modules::general::compact_json
