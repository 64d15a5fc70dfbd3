#pragma once
// Scrambled text records: a 32-bit little-endian length followed by that many Windows-1251 bytes,
// each XOR-ed with a key character.

#include "model/cp1251.h"
#include "model/figure_bound.h"
#include "model/file_errors.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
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
    void Apply(char* data, std::size_t size) const { ApplyCopy(data, data, size); }
    void ApplyCopy(const char* from, char* to, std::size_t size) const;

    // The key byte of every position below kUnrolled + kPadding: the cycle repeated, so that a
    // record of up to kUnrolled bytes is scrambled as it is written, with no modulo per byte.
    const char* Unrolled() const { return FCycle.data(); }
    static constexpr std::size_t kUnrolled = 2048;
    static constexpr std::size_t kPadding = 8;

private:
    std::string FCycle;           // whole cycles, at least kUnrolled bytes, and kPadding bytes more
    std::size_t FCycleLength = 0; // without the padding
};

// Writes records into a byte string of its own. Records are scrambled as their bytes are placed:
// reading back narrow stores with wide loads would stall on every record, most being a few bytes.
class RecordWriter {
public:
    // `expectedSize`: room reserved at once, so the output grows seldom or never.
    explicit RecordWriter(std::string_view key, std::size_t expectedSize = 0);

    // A UTF-8 text, converted to Windows-1251 with line breaks as CR LF. Throws WriteError when the
    // converted text is longer than the record limit (nothing of it is written).
    void Text(std::string_view utf8) {
        // A short text cannot reach the record limit, even with every character a line break.
        static_assert(2 * kShortText <= Scrambler::kUnrolled);
        if (utf8.size() > kShortText)
            return LongText(utf8);
        char* record = Room(4 + 2 * utf8.size());
        char* end = WriteScrambledCp1251(record + 4, utf8, true, FScrambler.Unrolled());
        Close(record, static_cast<std::size_t>(end - record - 4));
    }
    void Int(std::int64_t value) {
        if (static_cast<std::uint64_t>(value) < FSmallInts.size()) {
            std::memcpy(Room(8), &FSmallInts[static_cast<std::size_t>(value)], 8);
            FSize += value < 10 ? 5 : 6;
            return;
        }
        // Up to eight characters are put together in a register and stored at once.
        if (value > -10'000'000 && value < 100'000'000) {
            auto rest = static_cast<std::uint64_t>(value < 0 ? -value : value);
            std::uint64_t word = 0;
            std::size_t length = 0;
            for (; rest >= 100; rest /= 100, length += 2)
                word = (word << 16) | kDigitPairs[rest % 100];
            if (rest >= 10)
                word = (word << 16) | kDigitPairs[rest], length += 2;
            else
                word = (word << 8) | ('0' + rest), length += 1;
            if (value < 0)
                word = (word << 8) | '-', ++length;
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            word ^= FKeyWord;
            char* record = Room(4 + 8);
            std::memcpy(record + 4, &word, 8);
            Close(record, length);
            return;
        }
        char* record = Room(4 + 20);
        char* end = std::to_chars(record + 4, record + 24, value).ptr;
        Seal(record, static_cast<std::size_t>(end - record - 4));
    }
    // FormatNumber
    void Number(double value) {
        // Whole numbers below 15 digits print the same as FormatNumber and are by far the most common.
        if (value == 0.0 || !std::isfinite(value))
            return Int(0);
        if (std::fabs(value) < 1e15 && value == std::trunc(value))
            return Int(static_cast<std::int64_t>(value));
        Fraction(value);
    }
    // A figure of the proposal: Number, but one beyond kMaxFigure (model/figure_bound.h) throws
    // WriteError (TooLarge), since the reader would refuse it.
    void Figure(double value) {
        if (!WithinFigureBound(value) && std::isfinite(value))
            BeyondFigureBound(value);
        Number(value);
    }
    // Figure of each value in turn. Most such lists are mostly zeros, which go across in one loop.
    void Figures(std::span<const double> values) {
        for (std::size_t i = 0; i < values.size();) {
            char* start = Room(5 * (values.size() - i));
            char* at = start;
            for (; i < values.size() && values[i] == 0.0; ++i, at += 5)
                std::memcpy(at, FSmallInts.data(), 8);
            FSize += static_cast<std::size_t>(at - start);
            if (i < values.size())
                Figure(values[i++]);
        }
    }
    // Bytes written as they are, outside any record (the embedded documents).
    void Raw(std::string_view bytes);
    void U32(std::uint32_t value);

    std::size_t Size() const { return FSize; }
    // The bytes written so far; the writer starts empty again.
    std::string Take();

private:
    // At least `size` writable bytes after the written ones, and kPadding more that a record may
    // spill into before the next one overwrites them.
    char* Room(std::size_t size) {
        if (FBuffer.size() - FSize < size + Scrambler::kPadding)
            Grow(size + Scrambler::kPadding);
        return FBuffer.data() + FSize;
    }
    void Grow(std::size_t size);
    // The record of `length` scrambled bytes placed after its length word at `record`: its length
    // filled in and counted as written.
    void Close(char* record, std::size_t length) {
        const auto n = static_cast<std::uint32_t>(length);
        record[0] = static_cast<char>(n & 0xFF);
        record[1] = static_cast<char>((n >> 8) & 0xFF);
        record[2] = static_cast<char>((n >> 16) & 0xFF);
        record[3] = static_cast<char>((n >> 24) & 0xFF);
        FSize += 4 + length;
    }
    // Close for bytes placed plain: scrambled a byte at a time, which reads back each byte as it
    // was stored.
    void Seal(char* record, std::size_t length) {
        FScrambler.Apply(record + 4, length);
        Close(record, length);
    }
    void LongText(std::string_view utf8);
    void Fraction(double value);
    static constexpr std::size_t kShortText = 1024;
    [[noreturn]] static void BeyondFigureBound(double value);

    // The characters of 00 to 99 as they lie in a little-endian word.
    static constexpr auto kDigitPairs = [] {
        std::array<std::uint16_t, 100> pairs{};
        for (unsigned i = 0; i < 100; ++i)
            pairs[i] = static_cast<std::uint16_t>(('0' + i / 10) | (('0' + i % 10) << 8));
        return pairs;
    }();

    std::string FBuffer; // written bytes, then room the writer fills next
    std::size_t FSize = 0;
    Scrambler FScrambler;
    std::uint64_t FKeyWord = 0; // the key of a record's first eight bytes
    // The records of 0 to 99, ready to copy: most records of a file are zeros and small counts.
    std::array<std::uint64_t, 100> FSmallInts;
};

// Reads records from a byte string. Every read checks the bytes that remain first, so nothing in
// the data makes it allocate more than the data holds. Failures throw ReadError whose detail says
// what failed and whose offset is where the failing record starts.
class RecordReader {
public:
    RecordReader(std::string_view data, std::string_view key) : data_(data), scrambler_(key) {}

    // The next record's unscrambled Windows-1251 bytes; valid until the next call.
    std::string_view Next() {
        // A short record with eight bytes of the data after it, nearly every record of a file, is
        // unscrambled eight bytes at a time; the first and the rest take the checked way.
        if (data_.size() - pos_ < 4 + Scrambler::kPadding || !buffer_)
            return NextChecked();
        const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
        const std::uint32_t length =
            static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        if (length > Scrambler::kUnrolled || data_.size() - pos_ - 4 - Scrambler::kPadding < length)
            return NextChecked();
        const char* key = scrambler_.Unrolled();
        for (std::size_t i = 0; i < length; i += 8) {
            std::uint64_t bytes, mask;
            std::memcpy(&bytes, p + 4 + i, 8);
            std::memcpy(&mask, key + i, 8);
            bytes ^= mask;
            std::memcpy(buffer_.get() + i, &bytes, 8);
        }
        recordAt_ = pos_;
        pos_ += 4 + length;
        return {buffer_.get(), length};
    }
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
    std::string_view NextChecked();

    std::unique_ptr<char[]> buffer_; // one record and kPadding bytes, allocated on first use
};

} // namespace zova
