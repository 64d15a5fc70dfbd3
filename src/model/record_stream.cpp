#include "model/record_stream.h"

#include "model/cp1251.h"
#include "model/figure_bound.h"
#include "model/file_format.h"
#include "model/numbers.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace zova {

Scrambler::Scrambler(std::string_view key) {
    std::string bytes = Utf8ToCp1251(key);
    if (bytes.empty())
        throw std::invalid_argument("the file scrambling key is empty");
    const std::size_t n = bytes.size();
    rotated_.resize(n);
    for (std::size_t m = 0; m < n; ++m)
        rotated_[m] = bytes[m == 0 ? n - 1 : m - 1];
}

void Scrambler::Apply(char* data, std::size_t size) const {
    ApplyCopy(data, data, size);
}

void Scrambler::ApplyCopy(const char* from, char* to, std::size_t size) const {
    const std::size_t n = rotated_.size();
    std::size_t m = 0;
    for (std::size_t i = 0; i < size; ++i) {
        to[i] = static_cast<char>(from[i] ^ rotated_[m]);
        if (++m == n)
            m = 0;
    }
}

// ---- writing ----------------------------------------------------------------------------------------

void RecordWriter::U32(std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    out_.append(bytes, 4);
}

std::size_t RecordWriter::BeginRecord() {
    std::size_t at = out_.size();
    out_.append(4, '\0');
    return at;
}

void RecordWriter::EndRecord(std::size_t lengthAt) {
    const std::size_t begin = lengthAt + 4;
    const std::size_t length = out_.size() - begin;
    if (length > kMaxRecordLength) {
        out_.resize(lengthAt);
        throw WriteError(WriteErrorKind::TooLarge,
                         "A text of " + std::to_string(length) + " bytes is longer than the " +
                             std::to_string(kMaxRecordLength) + " bytes a proposal file can hold");
    }
    scrambler_.Apply(out_.data() + begin, length);
    const auto n = static_cast<std::uint32_t>(length);
    out_[lengthAt] = static_cast<char>(n & 0xFF);
    out_[lengthAt + 1] = static_cast<char>((n >> 8) & 0xFF);
    out_[lengthAt + 2] = static_cast<char>((n >> 16) & 0xFF);
    out_[lengthAt + 3] = static_cast<char>((n >> 24) & 0xFF);
}

void RecordWriter::Text(std::string_view utf8) {
    std::size_t at = BeginRecord();
    AppendCp1251(out_, utf8, true);
    EndRecord(at);
}

void RecordWriter::Int(std::int64_t value) {
    std::size_t at = BeginRecord();
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, res.ptr);
    EndRecord(at);
}

void RecordWriter::Figure(double value) {
    // The reader refuses such a figure, so the file would not open again.
    if (!WithinFigureBound(value) && std::isfinite(value))
        throw WriteError(WriteErrorKind::TooLarge, "the figure " + FormatNumber(value) +
                                                       " is beyond the largest a proposal holds (" +
                                                       std::string(kMaxFigureText) + ")");
    Number(value);
}

void RecordWriter::Number(double value) {
    // Whole numbers below 15 digits print the same as FormatNumber and are by far the most common.
    if (value == 0.0 || !std::isfinite(value))
        return Int(0);
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return Int(static_cast<std::int64_t>(value));
    std::size_t at = BeginRecord();
    // The shortest form that reads back exactly equals the 15-digit general form whenever it has
    // at most 15 significant digits and needs no exponent; only the rest pays for FormatNumber.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        int significant = 0;
        bool started = false;
        for (const char* c = buf; c < res.ptr; ++c) {
            if (*c < '0' || *c > '9')
                continue;
            started = started || *c != '0';
            significant += started ? 1 : 0;
        }
        if (res.ec == std::errc() && significant <= 15) {
            out_.append(buf, res.ptr);
            EndRecord(at);
            return;
        }
    }
    out_ += FormatNumber(value);
    EndRecord(at);
}

// Plain decimals of up to 15 digits, the bulk of a file: the digits as an integer divided by an
// exact power of ten is the correctly rounded value, the one from_chars gives too.
std::optional<double> ParseRecordNumber(std::string_view t) {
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

std::string_view RecordReader::Next() {
    const std::uint32_t length = U32();
    if (length > kMaxRecordLength)
        Fail(ReadErrorKind::RecordTooLong,
             "record length " + std::to_string(length) + " above " + std::to_string(kMaxRecordLength));
    std::string_view raw = Bytes(length);
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(kMaxRecordLength);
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
