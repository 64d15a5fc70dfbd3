#pragma once
// Internal to the workbook writer: XML written straight into a string, with no tree, no printf and
// nothing that depends on the locale.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zova::office::xlsx {

inline constexpr std::string_view kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
inline constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kOfficeRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kRelTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

void AppendInt(std::string& out, long long value);
// The shortest form that reads back as the same double. Callers keep non-finite values out.
void AppendNumber(std::string& out, double value);
// "AB" for column 28; "AB5", "$AB$5".
void AppendColumn(std::string& out, int column);
void AppendCell(std::string& out, int row, int column);
void AppendAbsoluteCell(std::string& out, int row, int column);
// `digits` upper-case hexadecimal digits of `value`.
void AppendHex(std::string& out, std::uint32_t value, int digits);
// Text for element content or an attribute value: markup as entities, what XML cannot hold
// dropped. `text` is valid UTF-8.
void AppendXml(std::string& out, std::string_view text);
// A cell's text: as AppendXml, but the characters XML cannot hold (and the carriage return) as
// "_xHHHH_", which spreadsheet readers decode, and an underscore that would start such an escape
// as "_x005F_". `text` is valid UTF-8.
void AppendCellText(std::string& out, std::string_view text);
// Characters as a spreadsheet counts them: UTF-16 units of valid UTF-8.
std::size_t Utf16Length(std::string_view text);

} // namespace zova::office::xlsx
