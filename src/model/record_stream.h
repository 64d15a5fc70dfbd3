#pragma once
// Scrambled text records: a 32-bit little-endian length followed by that many Windows-1251 bytes,
// each XOR-ed with a key character.

#include "model/file_errors.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zova {

// ParseNumber's result, reached faster for the plain decimals that make up most of a file.
std::optional<double> ParseRecordNumber(std::string_view text);

// The key cycle: byte i of a record uses key[(i mod L) - 1], and key[L - 1] when i mod L is 0.
// Scrambling and unscrambling are the same operation.
class Scrambler {
public:
    // `key` is UTF-8 and is used in Windows-1251. Throws std::invalid_argument when empty.
    explicit Scrambler(std::string_view key);
    void Apply(char* data, std::size_t size) const;
    void ApplyCopy(const char* from, char* to, std::size_t size) const;

private:
    std::string rotated_; // rotated_[i mod L] is the key byte for position i
};

// Appends records to a byte string.
class RecordWriter {
public:
    RecordWriter(std::string& out, std::string_view key) : out_(out), scrambler_(key) {}

    // A UTF-8 text, converted to Windows-1251 with line breaks as CR LF. Throws WriteError when the
    // converted text is longer than the record limit.
    void Text(std::string_view utf8);
    void Int(std::int64_t value);
    void Number(double value); // FormatNumber
    // A figure of the proposal: Number, but one beyond kMaxFigure (model/figure_bound.h) throws
    // WriteError (TooLarge), since the reader would refuse it.
    void Figure(double value);
    // Bytes appended as they are, outside any record (the embedded documents).
    void Raw(std::string_view bytes) { out_.append(bytes); }
    void U32(std::uint32_t value);

private:
    std::size_t BeginRecord();
    void EndRecord(std::size_t lengthAt);

    std::string& out_;
    Scrambler scrambler_;
};

// Reads records from a byte string. Every read checks the bytes that remain first, so nothing in
// the data makes it allocate more than the data holds. Failures throw ReadError whose detail says
// what failed and whose offset is where the failing record starts.
class RecordReader {
public:
    RecordReader(std::string_view data, std::string_view key) : data_(data), scrambler_(key) {}

    // The next record's unscrambled Windows-1251 bytes; valid until the next call.
    std::string_view Next();
    // The next record as UTF-8; joinLines turns every CR LF into one blank, otherwise into LF.
    std::string Text(bool joinLines = true);
    void TextInto(std::string& out, bool joinLines = true);
    // Whether another record follows whose length word is not `except` (a look-ahead; nothing is
    // consumed).
    bool HasRecordOtherThan(std::uint32_t except) const;

    std::uint32_t U32();
    std::string_view Bytes(std::uint64_t size); // raw, not unscrambled

    std::uint64_t Offset() const { return pos_; }
    std::uint64_t RecordOffset() const { return recordAt_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    std::size_t Remaining() const { return data_.size() - pos_; }

    [[noreturn]] void Fail(ReadErrorKind kind, const std::string& detail) const;

private:
    std::string_view data_;
    std::size_t pos_ = 0;
    std::size_t recordAt_ = 0;
    Scrambler scrambler_;
    std::unique_ptr<char[]> buffer_; // one record, allocated on first use
};

} // namespace zova
