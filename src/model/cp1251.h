#pragma once
// Windows-1251, the 8-bit code page of proposal files, to and from the UTF-8 texts of the model.

#include <string>
#include <string_view>

namespace zova {

// Appends `utf8` in Windows-1251. A character the code page lacks, and every byte of a malformed
// UTF-8 sequence, becomes "?". With crlf set, a line feed not preceded by a carriage return is
// written as CR LF, so that line breaks keep the form the file has always used.
void AppendCp1251(std::string& out, std::string_view utf8, bool crlf = false);
// AppendCp1251 into memory with room for utf8.size() bytes, twice that with crlf; returns the end
// of what it wrote.
char* WriteCp1251(char* out, std::string_view utf8, bool crlf = false);
// WriteCp1251 with output byte i XOR-ed with key[i]; the key has a byte for every position the
// output can reach and eight more.
char* WriteScrambledCp1251(char* out, std::string_view utf8, bool crlf, const char* key);

// Appends the Windows-1251 bytes `cp` as UTF-8. Every byte maps to one character (0x98, which the
// code page leaves undefined, maps to U+0098 so that it survives a round trip).
void AppendUtf8FromCp1251(std::string& out, std::string_view cp);

std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp);

} // namespace zova
