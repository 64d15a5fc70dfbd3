/*
 * Builds small Word packages in memory for tests and returns their bytes as a string. MakeDocx
 * turns a DocxSpec into the package: it grows the content-types list, the document's relationships
 * and the section properties together as it adds headers, footers, styles, numbering and extra
 * parts. It then hands the named entries to ZipEntries, which packs them into a zip archive kept
 * in a string. P and Escape build body paragraphs from plain text, and TinyPng supplies image
 * bytes that a spec can carry as an extra part.
 */
#include "documents/office_fixtures/docx_builder.h"

#include <zip.h>

#include <stdexcept>

namespace zova::office::fixtures {

// Every root element below declares these prefixes, so the fragments a spec supplies can use w:,
// r:, wp:, a: and pic: without declaring them.
const char* const kMainNamespaces =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
    R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
    R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")";

// Only <, > and & are replaced, so "a<b & c" becomes "a&lt;b &amp; c". Quotes pass through
// unchanged, so the result is meant for element text, as P uses it, and not for attribute values.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

constexpr const char* kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr const char* kWordMl = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
constexpr const char* kRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

} // namespace

// One paragraph with a single run. xml:space="preserve" keeps leading and trailing spaces of the
// text, which Word would otherwise drop.
std::string P(const std::string& text) {
    return R"(<w:p><w:r><w:t xml:space="preserve">)" + Escape(text) + "</w:t></w:r></w:p>";
}

// Writes the entries into a growable memory buffer in the given order and returns the archive's
// bytes. Each zip_source_buffer only refers to its entry's bytes, so `entries` must stay alive
// until zip_close has read them, which it does as a const reference held by the caller.
std::string ZipEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        throw std::runtime_error("zip");
    }
    // zip_close frees the archive together with its source. The extra reference taken here keeps
    // the buffer alive afterwards, so the finished archive can be read back out of it and freed at
    // the end.
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* data = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
            throw std::runtime_error("zip add " + name);
        }
    }
    if (zip_close(zip) != 0) {
        throw std::runtime_error("zip close");
    }
    zip_stat_t stat;
    // After zip_close the buffer holds the complete archive, and its stat size is the length to
    // copy.
    zip_source_stat(buffer, &stat);
    std::string out(stat.size, '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, out.data(), stat.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    return out;
}

// The package and document relationships, the settings part and the document part are always
// written. Headers, footers, styles, numbering and extras add a content-type override, a
// relationship and a part each, and headers and footers also add a reference in the section
// properties.
std::string MakeDocx(const DocxSpec& layout) {
    std::string types =
        std::string(kDeclaration) +
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Default Extension="png" ContentType="image/png"/>)"
        R"(<Override PartName="/word/document.xml" ContentType=")" +
        kWordMl + R"(document.main+xml"/>)" + R"(<Override PartName="/word/settings.xml" ContentType=")" +
        kWordMl + R"(settings+xml"/>)";
    std::string rels =
        std::string(kDeclaration) +
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
        R"(<Relationship Id="rIdSettings" Type=")" + kRelType + R"(settings" Target="settings.xml"/>)";
    std::string sectPr = "<w:sectPr>";
    std::vector<std::pair<std::string, std::string>> parts;
    // Header and footer i take these types in turn: with four headers they are default, first,
    // even and default again, with ids rIdH1 to rIdH4.
    const char* kinds[] = {"default", "first", "even"};
    for (std::size_t i = 0; i < layout.Headers.size(); ++i) {
        const std::string name = "header" + std::to_string(i + 1) + ".xml";
        types += R"(<Override PartName="/word/)" + name + R"(" ContentType=")" + kWordMl + R"(header+xml"/>)";
        rels += R"(<Relationship Id="rIdH)" + std::to_string(i + 1) + R"(" Type=")" + kRelType +
                R"(header" Target=")" + name + R"("/>)";
        sectPr += R"(<w:headerReference w:type=")" + std::string(kinds[i % 3]) + R"(" r:id="rIdH)" +
                  std::to_string(i + 1) + R"("/>)";
        parts.emplace_back("word/" + name, std::string(kDeclaration) + "<w:hdr " + kMainNamespaces + ">" +
                                               layout.Headers[i] + "</w:hdr>");
    }
    for (std::size_t i = 0; i < layout.Footers.size(); ++i) {
        const std::string name = "footer" + std::to_string(i + 1) + ".xml";
        types += R"(<Override PartName="/word/)" + name + R"(" ContentType=")" + kWordMl + R"(footer+xml"/>)";
        rels += R"(<Relationship Id="rIdF)" + std::to_string(i + 1) + R"(" Type=")" + kRelType +
                R"(footer" Target=")" + name + R"("/>)";
        sectPr += R"(<w:footerReference w:type=")" + std::string(kinds[i % 3]) + R"(" r:id="rIdF)" +
                  std::to_string(i + 1) + R"("/>)";
        parts.emplace_back("word/" + name, std::string(kDeclaration) + "<w:ftr " + kMainNamespaces + ">" +
                                               layout.Footers[i] + "</w:ftr>");
    }
    // The page size and margins close sectPr, so every header and footer reference comes before
    // them inside it.
    sectPr +=
        R"(<w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1134" w:right="850" w:bottom="1134" w:left="1418" w:header="708" w:footer="708" w:gutter="0"/></w:sectPr>)";
    if (!layout.Styles.empty()) {
        types += R"(<Override PartName="/word/styles.xml" ContentType=")" + std::string(kWordMl) +
                 R"(styles+xml"/>)";
        rels += R"(<Relationship Id="rIdStyles" Type=")" + std::string(kRelType) +
                R"(styles" Target="styles.xml"/>)";
        parts.emplace_back("word/styles.xml", std::string(kDeclaration) + "<w:styles " + kMainNamespaces +
                                                  ">" + layout.Styles + "</w:styles>");
    }
    if (!layout.Numbering.empty()) {
        types += R"(<Override PartName="/word/numbering.xml" ContentType=")" + std::string(kWordMl) +
                 R"(numbering+xml"/>)";
        rels += R"(<Relationship Id="rIdNumbering" Type=")" + std::string(kRelType) +
                R"(numbering" Target="numbering.xml"/>)";
        parts.emplace_back("word/numbering.xml", std::string(kDeclaration) + "<w:numbering " +
                                                     kMainNamespaces + ">" + layout.Numbering +
                                                     "</w:numbering>");
    }
    // An extra with an empty ContentType gets no override and relies on the Default entries by
    // extension, such as png.
    for (const auto& extra : layout.Extras) {
        if (!extra.ContentType.empty()) {
            types +=
                R"(<Override PartName="/)" + extra.Name + R"(" ContentType=")" + extra.ContentType + R"("/>)";
        }
        // Targets in word/_rels/document.xml.rels are resolved from word/. "word/media/a.png"
        // therefore becomes "media/a.png", while a part outside word/, such as "custom/x.xml",
        // gets the absolute "/custom/x.xml".
        const std::string target =
            extra.Name.rfind("word/", 0) == 0 ? extra.Name.substr(5) : "/" + extra.Name;
        rels += R"(<Relationship Id=")" + extra.RelationshipId + R"(" Type=")" + kRelType +
                extra.RelationshipType + R"(" Target=")" + target + R"("/>)";
        parts.emplace_back(extra.Name, extra.Bytes);
    }
    // The spec's extra content types and relationships are appended verbatim, just before the
    // closing tags.
    types += layout.ExtraContentTypes + "</Types>";
    rels += layout.ExtraRelationships + "</Relationships>";
    // Raw parts are zipped as given, with no content type, relationship or escaping added.
    for (const auto& part : layout.RawParts) {
        parts.push_back(part);
    }
    std::vector<std::pair<std::string, std::string>> entries;
    // The entries go into the archive in this order: content types first, then the package
    // relationships, the document and its relationships, settings, and finally the collected
    // parts.
    entries.emplace_back("[Content_Types].xml", types);
    entries.emplace_back(
        "_rels/.rels",
        std::string(kDeclaration) +
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type=")" +
            kRelType + R"(officeDocument" Target="word/document.xml"/></Relationships>)");
    entries.emplace_back("word/document.xml", std::string(kDeclaration) + "<w:document " + kMainNamespaces +
                                                  "><w:body>" + layout.Body + sectPr +
                                                  "</w:body></w:document>");
    entries.emplace_back("word/_rels/document.xml.rels", rels);
    entries.emplace_back("word/settings.xml", std::string(kDeclaration) + "<w:settings " + kMainNamespaces +
                                                  ">" + layout.Settings + "</w:settings>");
    for (auto& part : parts) {
        entries.push_back(std::move(part));
    }
    return ZipEntries(entries);
}

std::string TinyPng() {
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
        0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xC9, 0xFE, 0x92,
        0xEF, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // An explicit size is given because the array contains zero bytes, which a C-string
    // constructor would stop at.
    return std::string(reinterpret_cast<const char*>(kPng), sizeof(kPng));
}

} // namespace zova::office::fixtures
