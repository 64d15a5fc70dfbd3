#pragma once
// A small streaming JSON writer: pretty, UTF-8, keys in the order they are written. Arrays of plain
// values can be laid out on one line so that quarter arrays stay readable.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zova::cli {

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    ~JsonWriter() { Flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    // inlineValues: the elements go on the opening line, separated by ", ".
    void BeginArray(bool inlineValues = false);
    void EndArray();
    void Key(std::string_view name);

    void String(std::string_view text);
    void Integer(std::int64_t value);
    // Whole values below 2^53 print as integers ("1250"); others in the shortest form that reads
    // back to the same double. A non-finite value prints as null, which no reader takes for a number.
    void Number(double value);
    void Bool(bool value);

    // Ends the text with a line break and writes out what is buffered.
    void EndDocument();
    // Writes out what is buffered; also done by the destructor.
    void Flush();

private:
    struct Level {
        bool isArray;
        bool inlineValues;
        int count;
    };
    void BeforeValue();
    void NewLine(std::size_t depth);
    void FlushIfLarge();
    void WriteQuoted(std::string_view text);

    std::ostream& out_;
    std::string buf_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

// The JSON form of a double as Number writes it.
std::string FormatJsonNumber(double value);

} // namespace zova::cli
