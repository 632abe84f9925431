/*
 * Parses JSON text into a JsonValue tree with a hand-written recursive-descent reader, and writes
 * trees back as canonical text. JsonReader keeps one cursor into the text. readValue looks at the
 * next character and hands off to the object, array, string, literal or number reader; each of
 * these moves the cursor past what it read and returns false at the first error, with no recovery.
 * parseJson succeeds only when the whole text, apart from surrounding white space, forms one
 * value. canonicalJson sorts object members by name and prints strings through jsonQuoted, while
 * numbers and literals keep their source text.
 */
#include "check/json_value.h"

#include <algorithm>
#include <numeric>

namespace caskwell {

namespace {

// Compared with the depth readValue receives: the outermost value has depth 0 and each container
// passes depth + 1 to its members, so a value that sits inside more than 64 containers is refused.
constexpr int maxDepth = 64;

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document() {
        JsonValue value;
        if (!readValue(value, 0))
            return std::nullopt;
        skipSpace();
        // Anything after the value other than white space, such as a second value, makes the whole
        // text malformed.
        if (pos_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    // Skips white space before testing, so callers need not; the cursor moves only when `c`
    // matches.
    bool take(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool readValue(JsonValue& value, int depth) {
        if (depth > maxDepth)
            return false;
        skipSpace();
        if (pos_ >= text_.size())
            return false;
        const char c = text_[pos_];
        if (c == '{')
            return readObject(value, depth);
        if (c == '[')
            return readArray(value, depth);
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            return readString(value.text);
        }
        // Only the literal's letters are matched, so "trueish" reads as true here and then fails
        // because characters are left over.
        for (const auto& [word, kind] :
             {std::pair<std::string_view, JsonValue::Kind>{"true", JsonValue::Kind::Boolean},
              {"false", JsonValue::Kind::Boolean},
              {"null", JsonValue::Kind::Null}})
            if (text_.substr(pos_).starts_with(word)) {
                value.kind = kind;
                value.text = word;
                pos_ += word.size();
                return true;
            }
        // Anything else, including an unknown word, falls to readNumber, which fails unless digits
        // follow an optional minus.
        return readNumber(value);
    }

    bool readObject(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Object;
        // Steps over the "{" that readValue saw. The object is empty only when "}" comes next;
        // otherwise members follow, separated by commas, so a trailing comma before "}" fails.
        ++pos_;
        if (take('}'))
            return true;
        do {
            skipSpace();
            std::string key;
            if (pos_ >= text_.size() || text_[pos_] != '"' || !readString(key) || !take(':'))
                return false;
            JsonValue member;
            if (!readValue(member, depth + 1))
                return false;
            // Names and values are pushed together, so keys[i] always names items[i]; a repeated
            // name is kept twice.
            value.keys.push_back(std::move(key));
            value.items.push_back(std::move(member));
        } while (take(','));
        return take('}');
    }

    bool readArray(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Array;
        ++pos_;
        if (take(']'))
            return true;
        do {
            JsonValue item;
            if (!readValue(item, depth + 1))
                return false;
            value.items.push_back(std::move(item));
        } while (take(','));
        return take(']');
    }

    // Encodes one code point as UTF-8 of one to four bytes; for example, 0xE9 becomes 0xC3 0xA9.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool readHex4(unsigned& code) {
        // Needs exactly four hex digits of either case; a bad digit fails the whole parse.
        if (pos_ + 4 > text_.size())
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<unsigned>(h - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool readString(std::string& out) {
        ++pos_; // the opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"')
                return true;
            // A raw control character below 0x20 may not appear inside a string; it must be
            // escaped.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size())
                return false;
            const char e = text_[pos_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = 0;
                if (!readHex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00 && text_.substr(pos_).starts_with("\\u")) {
                    pos_ += 2;
                    unsigned low = 0;
                    if (!readHex4(low) || low < 0xDC00 || low >= 0xE000)
                        return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        // Reaching the end of the text before the closing quote fails.
        return false;
    }

    bool readNumber(JsonValue& value) {
        const std::size_t start = pos_;
        const auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
                ++pos_;
            return pos_ > from;
        };
        // Takes an optional minus, digits, an optional fraction and an optional exponent; the
        // value keeps the exact characters read, so 1.50 stays "1.50".
        if (pos_ < text_.size() && text_[pos_] == '-')
            ++pos_;
        if (!digits())
            return false;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits())
                return false;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
                ++pos_;
            if (!digits())
                return false;
        }
        value.kind = JsonValue::Kind::Number;
        value.text = std::string(text_.substr(start, pos_ - start));
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

// Linear search in member order; when a name repeats, the first member with it is returned.
const JsonValue* JsonValue::member(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return &items[i];
    return nullptr;
}

std::string jsonQuoted(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::optional<JsonValue> parseJson(std::string_view text) {
    return JsonReader(text).document();
}

std::string canonicalJson(const JsonValue& value) {
    switch (value.kind) {
    case JsonValue::Kind::String:
        return jsonQuoted(value.text);
    case JsonValue::Kind::Array: {
        std::string out = "[";
        for (std::size_t i = 0; i < value.items.size(); ++i)
            out += (i ? "," : "") + canonicalJson(value.items[i]);
        return out + "]";
    }
    case JsonValue::Kind::Object: {
        // Sorts member indices rather than the members, so `value` is left as it is; names compare
        // byte by byte.
        std::vector<std::size_t> order(value.keys.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return value.keys[a] < value.keys[b]; });
        std::string out = "{";
        for (std::size_t i = 0; i < order.size(); ++i)
            out += (i ? "," : "") + jsonQuoted(value.keys[order[i]]) + ":" +
                   canonicalJson(value.items[order[i]]);
        return out + "}";
    }
    default:
        // Numbers, booleans and null print the text they were read from.
        return value.text;
    }
}

} // namespace caskwell
