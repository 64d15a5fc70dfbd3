#include "model/record_stream.h"

#include "model/cp1251.h"
#include "model/figure_bound.h"
#include "model/file_format.h"
#include "model/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace zova {

Scrambler::Scrambler(std::string_view key) {
    const std::string bytes = Utf8ToCp1251(key);
    if (bytes.empty())
        throw std::invalid_argument("the file scrambling key is empty");
    const std::size_t n = bytes.size();
    FCycleLength = n * ((kUnrolled + n - 1) / n);
    FCycle.reserve(FCycleLength + kPadding);
    FCycle += bytes.back();
    FCycle.append(bytes, 0, n - 1);
    while (FCycle.size() < FCycleLength + kPadding)
        FCycle.append(FCycle, 0, std::min(FCycle.size(), FCycleLength + kPadding - FCycle.size()));
}

void Scrambler::ApplyCopy(const char* from, char* to, std::size_t size) const {
    const char* key = FCycle.data();
    for (std::size_t at = 0; at < size; at += FCycleLength) {
        const std::size_t n = std::min(FCycleLength, size - at);
        for (std::size_t i = 0; i < n; ++i)
            to[at + i] = static_cast<char>(from[at + i] ^ key[i]);
    }
}

// ---- writing ----------------------------------------------------------------------------------------

namespace {

[[noreturn]] void ThrowTextTooLong(std::size_t length) {
    throw WriteError(WriteErrorKind::TooLarge,
                     "A text of " + std::to_string(length) + " bytes is longer than the " +
                         std::to_string(kMaxRecordLength) + " bytes a proposal file can hold");
}

// Room for any number the writer formats itself: at most 17 significant digits, a sign, a point
// and the zeros of a magnitude down to 1e-5.
constexpr std::size_t kNumberRoom = 64;

} // namespace

RecordWriter::RecordWriter(std::string_view key, std::size_t expectedSize) : FScrambler(key) {
    FBuffer.reserve(expectedSize);
    std::memcpy(&FKeyWord, FScrambler.Unrolled(), 8);
    for (std::size_t value = 0; value < FSmallInts.size(); ++value) {
        char record[8] = {};
        const auto end = std::to_chars(record + 4, record + 6, value).ptr;
        record[0] = static_cast<char>(end - record - 4);
        FScrambler.Apply(record + 4, static_cast<std::size_t>(record[0]));
        std::memcpy(&FSmallInts[value], record, 8);
    }
}

void RecordWriter::Grow(std::size_t size) {
    // The string is lengthened a block at a time, so that the zeros resize writes are still in the
    // cache when the records overwrite them; the reservation makes reallocation rare.
    constexpr std::size_t kBlock = 64 * 1024;
    FBuffer.resize(std::max(FSize + size, FBuffer.size() + kBlock));
}

std::string RecordWriter::Take() {
    FBuffer.resize(FSize);
    std::string bytes = std::move(FBuffer);
    FBuffer.clear();
    FSize = 0;
    return bytes;
}

void RecordWriter::U32(std::uint32_t value) {
    char* p = Room(4);
    p[0] = static_cast<char>(value & 0xFF);
    p[1] = static_cast<char>((value >> 8) & 0xFF);
    p[2] = static_cast<char>((value >> 16) & 0xFF);
    p[3] = static_cast<char>((value >> 24) & 0xFF);
    FSize += 4;
}

void RecordWriter::Raw(std::string_view bytes) {
    if (bytes.empty())
        return;
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    FSize += bytes.size();
}

void RecordWriter::LongText(std::string_view utf8) {
    static_assert(2 * kShortText <= kMaxRecordLength);
    // Every Windows-1251 byte takes at least one and at most four UTF-8 bytes, a line break two.
    if (utf8.size() / 4 > kMaxRecordLength)
        ThrowTextTooLong(Utf8ToCp1251(utf8).size());
    char* record = Room(4 + 2 * utf8.size());
    const auto length = static_cast<std::size_t>(WriteCp1251(record + 4, utf8, true) - record - 4);
    if (length > kMaxRecordLength)
        ThrowTextTooLong(length);
    Seal(record, length);
}

void RecordWriter::BeyondFigureBound(double value) {
    // The reader refuses such a figure, so the file would not open again.
    throw WriteError(WriteErrorKind::TooLarge, "the figure " + FormatNumber(value) +
                                                   " is beyond the largest a proposal holds (" +
                                                   std::string(kMaxFigureText) + ")");
}

void RecordWriter::Fraction(double value) {
    // The shortest form that reads back exactly equals the 15-digit general form whenever it has
    // at most 15 significant digits and needs no exponent; only the rest pays for FormatNumber.
    const double magnitude = std::fabs(value);
    // Amounts in cents and days in halves: with k <= 4 decimals and below 10^(15 - k), a decimal
    // r / 10^k that reads back as the value is its shortest form (the decimals of k digits lie
    // farther apart than the doubles there, and r has at most 15 digits). The first k whose
    // rounded r reads back is the shortest.
    static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4};
    static constexpr std::uint64_t kDivisor[] = {1, 10, 100, 1000, 10000};
    for (std::size_t k = 1; k <= 4 && magnitude < 1e15 / kScale[k]; ++k) {
        const double scaled = std::round(magnitude * kScale[k]);
        if (scaled / kScale[k] != magnitude)
            continue;
        const auto r = static_cast<std::uint64_t>(scaled);
        char* record = Room(4 + kNumberRoom);
        char* at = record + 4;
        if (value < 0)
            *at++ = '-';
        at = std::to_chars(at, at + 20, r / kDivisor[k]).ptr;
        *at++ = '.';
        for (std::uint64_t digits = r % kDivisor[k], i = k; i-- > 0; digits /= 10)
            at[i] = static_cast<char>('0' + digits % 10);
        Seal(record, static_cast<std::size_t>(at + k - record - 4));
        return;
    }
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        char* record = Room(4 + kNumberRoom);
        char* text = record + 4;
        const auto res = std::to_chars(text, text + kNumberRoom, value, std::chars_format::fixed);
        int significant = 0;
        bool started = false;
        for (const char* c = text; c < res.ptr; ++c) {
            if (*c < '0' || *c > '9')
                continue;
            started = started || *c != '0';
            significant += started ? 1 : 0;
        }
        if (res.ec == std::errc() && significant <= 15) {
            Seal(record, static_cast<std::size_t>(res.ptr - text));
            return;
        }
    }
    Text(FormatNumber(value));
}

// Plain decimals of up to 15 digits, the bulk of a file: the digits as an integer divided by an
// exact power of ten is the correctly rounded value, the one from_chars gives too.
std::optional<double> ParseRecordNumber(std::string_view t) {
    if (t.size() == 1 && t[0] >= '0' && t[0] <= '9') // mostly zeros
        return t[0] - '0';
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    std::int64_t digits = 0;
    int count = 0;
    int fraction = -1;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            if (++count > 15)
                return ParseNumber(t);
            if (fraction >= 0)
                ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return ParseNumber(t);
        }
    }
    if (count == 0)
        return ParseNumber(t);
    double value = static_cast<double>(digits);
    if (fraction > 0)
        value /= kPowers[fraction];
    if (t[0] == '-' && value != 0)
        value = -value;
    return value;
}

// ---- reading ----------------------------------------------------------------------------------------

void RecordReader::Fail(ReadErrorKind kind, const std::string& detail) const {
    throw ReadError(kind, "Error reading ZOVA PS File", detail, recordAt_);
}

std::uint32_t RecordReader::U32() {
    recordAt_ = pos_;
    if (data_.size() - pos_ < 4)
        Fail(ReadErrorKind::Truncated,
             "the file ends inside a length word at offset " + std::to_string(pos_));
    const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
    pos_ += 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string_view RecordReader::Bytes(std::uint64_t size) {
    if (data_.size() - pos_ < size)
        Fail(ReadErrorKind::Truncated, "the file ends after " + std::to_string(data_.size() - pos_) + " of " +
                                           std::to_string(size) + " bytes");
    std::string_view bytes = data_.substr(pos_, static_cast<std::size_t>(size));
    pos_ += static_cast<std::size_t>(size);
    return bytes;
}

std::string_view RecordReader::NextChecked() {
    const std::uint32_t length = U32();
    if (length > kMaxRecordLength)
        Fail(ReadErrorKind::RecordTooLong,
             "record length " + std::to_string(length) + " above " + std::to_string(kMaxRecordLength));
    std::string_view raw = Bytes(length);
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(kMaxRecordLength + Scrambler::kPadding);
    scrambler_.ApplyCopy(raw.data(), buffer_.get(), raw.size());
    return {buffer_.get(), raw.size()};
}

void RecordReader::TextInto(std::string& out, bool joinLines) {
    std::string_view cp = Next();
    out.clear();
    // CR LF pairs are the file's line breaks; everything else passes through as it is.
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < cp.size(); ++i) {
        if (cp[i] == '\r' && cp[i + 1] == '\n') {
            AppendUtf8FromCp1251(out, cp.substr(start, i - start));
            out += joinLines ? ' ' : '\n';
            start = i + 2;
            ++i;
        }
    }
    AppendUtf8FromCp1251(out, cp.substr(start));
}

std::string RecordReader::Text(bool joinLines) {
    std::string out;
    TextInto(out, joinLines);
    return out;
}

bool RecordReader::HasRecordOtherThan(std::uint32_t except) const {
    if (data_.size() - pos_ < 4)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
    const std::uint32_t length = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                 (static_cast<std::uint32_t>(p[2]) << 16) |
                                 (static_cast<std::uint32_t>(p[3]) << 24);
    return length != except;
}

} // namespace zova
