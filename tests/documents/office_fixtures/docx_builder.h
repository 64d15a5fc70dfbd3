#pragma once
// Tiny .docx packages for tests, zipped directly with libzip so that they do not depend on the
// package code under test.

#include <string>
#include <utility>
#include <vector>

namespace zova::office::fixtures {

struct DocxSpec {
    std::string Body;                 // inner XML of w:body, without the final w:sectPr
    std::vector<std::string> Headers; // inner XML of each w:hdr
    std::vector<std::string> Footers; // inner XML of each w:ftr
    std::string Styles;               // inner XML of w:styles; no part when empty
    std::string Numbering;            // inner XML of w:numbering; no part when empty
    std::string Settings = "<w:zoom w:percent=\"100\"/><w:defaultTabStop w:val=\"720\"/>";
    // Extra parts related to the main document: name, content type (override), relationship id,
    // relationship type suffix (e.g. "image") and bytes.
    struct Extra {
        std::string Name;
        std::string ContentType;
        std::string RelationshipId;
        std::string RelationshipType;
        std::string Bytes;
    };
    std::vector<Extra> Extras;
    std::string ExtraRelationships;                            // raw Relationship elements of the main part
    std::string ExtraContentTypes;                             // raw Default/Override elements
    std::vector<std::pair<std::string, std::string>> RawParts; // further entries, related by nobody here
};

// The package bytes of the layout.
std::string MakeDocx(const DocxSpec& layout);

// A zip archive of the given entries, in order.
std::string ZipEntries(const std::vector<std::pair<std::string, std::string>>& entries);

// Text with the XML specials escaped.
std::string Escape(const std::string& text);

// A paragraph of one run, the text XML-escaped.
std::string P(const std::string& text);

// The namespace declarations used by the main document fixture.
extern const char* const kMainNamespaces;

// A 1x1 red PNG.
std::string TinyPng();

} // namespace zova::office::fixtures
