/*
 * Builds pretty JSON in a string buffer and writes it to the stream in chunks. One Level per open
 * object or array drives commas, line breaks and two-space indentation. Key sets afterKey_ so that
 * the next value skips its own separator. Number and FormatJsonNumber share one formatter.
 */
#include "cli/json_writer_util.h"

#include <charconv>
#include <cmath>

namespace zova::cli {

namespace {
// Every whole double below 2^53 in magnitude converts to int64 exactly, so printing it as an
// integer loses nothing; larger whole values such as 1e300 take the double form.
constexpr double kExactIntegerLimit = 9007199254740992.0; // 2^53

void AppendNumber(std::string& out, double value) {
    char buf[40];
    std::to_chars_result res;
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == std::trunc(value) && std::fabs(value) < kExactIntegerLimit)
        res = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(value)); // also turns -0 into 0
    else
        res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}
} // namespace

std::string FormatJsonNumber(double value) {
    std::string s;
    AppendNumber(s, value);
    return s;
}

void JsonWriter::NewLine(std::size_t depth) {
    buf_ += '\n';
    buf_.append(depth * 2, ' ');
}

// A value right after Key only clears afterKey_, because Key already placed the comma and line
// break. A top-level value gets no separator. Otherwise every element but the first is preceded by
// a comma, and non-inline arrays put each element on its own line.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty())
        return;
    Level& level = stack_.back();
    if (level.count++ > 0)
        buf_ += level.inlineValues ? ", " : ",";
    if (!level.inlineValues)
        NewLine(stack_.size());
}

// Needs an open object, since it reads stack_.back(); the key counts as the element, so its value
// is not counted again.
void JsonWriter::Key(std::string_view name) {
    Level& level = stack_.back();
    if (level.count++ > 0)
        buf_ += ',';
    NewLine(stack_.size());
    WriteQuoted(name);
    buf_ += ": ";
    afterKey_ = true;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    buf_ += '{';
    stack_.push_back({false, false, 0});
}

void JsonWriter::EndObject() {
    // An empty object stays "{}"; a non-empty one closes on its own line at the parent's indent.
    bool empty = stack_.back().count == 0;
    stack_.pop_back();
    if (!empty)
        NewLine(stack_.size());
    buf_ += '}';
    FlushIfLarge();
}

void JsonWriter::BeginArray(bool inlineValues) {
    BeforeValue();
    buf_ += '[';
    stack_.push_back({true, inlineValues, 0});
}

void JsonWriter::EndArray() {
    Level level = stack_.back();
    stack_.pop_back();
    if (level.count > 0 && !level.inlineValues)
        NewLine(stack_.size());
    buf_ += ']';
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    WriteQuoted(text);
}

void JsonWriter::WriteQuoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    buf_ += '"';
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            buf_ += "\\\"";
            break;
        case '\\':
            buf_ += "\\\\";
            break;
        case '\n':
            buf_ += "\\n";
            break;
        case '\r':
            buf_ += "\\r";
            break;
        case '\t':
            buf_ += "\\t";
            break;
        default:
            if (c < 0x20) {
                buf_ += "\\u00";
                buf_ += kHex[c >> 4];
                buf_ += kHex[c & 15];
            } else {
                buf_ += ch;
            }
        }
    }
    buf_ += '"';
}

void JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    buf_.append(buf, res.ptr);
}

void JsonWriter::Number(double value) {
    BeforeValue();
    AppendNumber(buf_, value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    buf_ += value ? "true" : "false";
}

// Only closing objects call this, so the buffer can grow past 65536 bytes between checks.
void JsonWriter::FlushIfLarge() {
    if (buf_.size() >= (1u << 16))
        Flush();
}

void JsonWriter::EndDocument() {
    buf_ += '\n';
    Flush();
}

void JsonWriter::Flush() {
    out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
    buf_.clear();
}

} // namespace zova::cli
