#pragma once
// Just enough .docx reading for the template tests: the parts of a package, the text of its
// paragraphs, whole-word counts and bookmark names.

#include <pugixml.hpp>
#include <zip.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zova::templates::testing {

// Every entry of the zip archive by name; empty when the bytes are no zip archive.
inline std::map<std::string, std::string> UnzipParts(std::string_view bytes) {
    std::map<std::string, std::string> parts;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return parts;
    }
    for (zip_int64_t i = 0, n = zip_get_num_entries(zip, 0); i < n; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_file_t* file = zip_fopen_index(zip, index, 0);
        if (!file || zip_stat_index(zip, index, 0, &st) != 0) {
            if (file)
                zip_fclose(file);
            continue;
        }
        std::string data(st.size, '\0');
        if (zip_fread(file, data.data(), st.size) == static_cast<zip_int64_t>(st.size))
            parts[st.name] = std::move(data);
        zip_fclose(file);
    }
    zip_close(zip);
    zip_error_fini(&error);
    return parts;
}

// The visible text of each paragraph (w:t text, w:tab as "\t", w:br as "\n"), in document order.
inline std::vector<std::string> ParagraphTexts(const std::string& xml) {
    pugi::xml_document doc;
    doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    std::vector<std::string> texts;
    for (auto p : doc.select_nodes("//w:p")) {
        std::string text;
        // Document order; a nested paragraph (a text box) has an entry of its own.
        for (auto n = p.node().first_child(); n && n != p.node();) {
            std::string_view name = n.name();
            if (name == "w:t")
                text += n.text().get();
            else if (name == "w:tab" && std::string_view(n.parent().name()) == "w:r")
                text += '\t';
            else if (name == "w:br")
                text += '\n';
            if (n.first_child() && name != "w:p" && name != "w:t") {
                n = n.first_child();
                continue;
            }
            while (n != p.node() && !n.next_sibling())
                n = n.parent();
            if (n != p.node())
                n = n.next_sibling();
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

inline bool IsWordByte(char c) {
    auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || u >= 0x80;
}

// Occurrences of `word` that are not part of a longer word ("dov" is not found in "dov1").
inline int CountWholeWord(const std::vector<std::string>& texts, std::string_view word) {
    int count = 0;
    for (const auto& text : texts) {
        for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            bool startOk = at == 0 || !IsWordByte(text[at - 1]) || !IsWordByte(word.front());
            std::size_t end = at + word.size();
            bool endOk = end == text.size() || !IsWordByte(text[end]) || !IsWordByte(word.back());
            count += startOk && endOk;
        }
    }
    return count;
}

inline std::set<std::string> BookmarkNames(const std::string& xml) {
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    std::set<std::string> names;
    for (auto b : doc.select_nodes("//w:bookmarkStart"))
        names.insert(b.node().attribute("w:name").value());
    return names;
}

} // namespace zova::templates::testing
