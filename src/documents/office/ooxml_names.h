/*
 * String constants for reading and building WordprocessingML packages: the XML namespaces of the
 * parts' elements, relationship Type strings, and content types. The kRel values are of the kind
 * Package::RelatedPart matches against a Relationship's Type attribute and
 * Package::AddRelationship writes. The kType values are of the kind
 * Package::SetContentTypeOverride records for a part. Each value is a string_view over a literal,
 * so the constants need no storage at run time beyond the text.
 */
#pragma once
// Namespaces, relationship types and content types of WordprocessingML packages.

#include <string_view>

namespace zova::office::ooxml {

// The namespace of the document, header, footer, styles, numbering and settings elements.
inline constexpr std::string_view kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// The namespace of attributes such as r:id in part XML, which is not the namespace of the
// relationships parts themselves.
inline constexpr std::string_view kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The urn namespaces of VML drawings and their two older extension vocabularies, which some
// documents still carry.
inline constexpr std::string_view kVmlNs = "urn:schemas-microsoft-com:vml";
inline constexpr std::string_view kOfficeNs = "urn:schemas-microsoft-com:office:office";
inline constexpr std::string_view kWord10Ns = "urn:schemas-microsoft-com:office:word";

// The common prefix of every kRel constant below; each one is this prefix plus a last segment,
// such as "header".
inline constexpr std::string_view kRelTypeBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// The type that links the package root to its main document part.
inline constexpr std::string_view kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kRelHeader =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr std::string_view kRelFooter =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr std::string_view kRelStyles =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kRelNumbering =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr std::string_view kRelSettings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";

// The footnote and endnote relationship types pair with kTypeFootnotes and kTypeEndnotes below.
inline constexpr std::string_view kRelFootnotes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes";
inline constexpr std::string_view kRelEndnotes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/endnotes";

// Content types are exact strings compared as they stand, so a single changed character makes a
// part unrecognised.
inline constexpr std::string_view kTypeFootnotes =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml";
inline constexpr std::string_view kTypeEndnotes =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml";
// The content type of the main document part, the one that holds the body.
inline constexpr std::string_view kTypeDocument =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr std::string_view kTypeHeader =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
inline constexpr std::string_view kTypeFooter =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
inline constexpr std::string_view kTypeStyles =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline constexpr std::string_view kTypeNumbering =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
inline constexpr std::string_view kTypeSettings =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";

} // namespace zova::office::ooxml
