#pragma once
// An Open Packaging container: named parts (bytes, or XML parsed on first use), their content
// types and relationships. Zipping happens only in the constructor and in Save*; everything else
// works on the parts, so a part can be built and tested without a zip file.

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zova::office {

inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kRelationshipsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";

struct Relationship {
    std::string Id;
    std::string Type;
    std::string Target; // as written: relative to the source part's folder, or a URI when external
    bool External = false;
};

class Package {
public:
    // An empty package holding only an empty [Content_Types].xml.
    Package();
    // Throws OfficeError (NotAPackage) when the bytes are not a readable zip archive.
    static Package FromBytes(std::string bytes);
    // As FromBytes; OfficeError (CannotReadFile) when the file cannot be read.
    static Package FromFile(const std::filesystem::path& path);

    // An independent package with the same parts (edited ones as edited), for using one template
    // several times. It shares the archive, so that a part is inflated once for all copies; the
    // copies may be used on different threads.
    Package Copy() const;

    Package(Package&&) noexcept;
    Package& operator=(Package&&) noexcept;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    ~Package();

    // Part names without a leading "/", in package order (new parts last).
    std::vector<std::string> PartNames() const;
    bool HasPart(std::string_view name) const;
    // The part's bytes (serialising its XML if it was edited). Throws OfficeError when missing.
    const std::string& PartBytes(const std::string& name);
    void SetPartBytes(const std::string& name, std::string bytes);
    // Removes the part and its content type override (relationships to it are the caller's).
    void RemovePart(const std::string& name);

    // The part parsed as XML for editing; it is written back on save. Throws OfficeError when the
    // part is missing or not well-formed.
    pugi::xml_document& Xml(const std::string& name);
    // The part parsed as XML for reading only: the part's stored bytes stay as they were.
    const pugi::xml_document& ReadXml(const std::string& name);
    // A new XML part holding `root` (a qualified name) with the given namespace declarations.
    pugi::xml_document& CreateXml(const std::string& name, std::string_view contentType,
                                  std::string_view root,
                                  const std::vector<std::pair<std::string, std::string>>& namespaces);

    // A key that two parts share only when they hold the same bytes: the archive and entry for a
    // part as it was read (kept by Copy), the bytes themselves for one written since. Throws
    // OfficeError when the part is missing.
    std::string ContentKey(const std::string& name);

    // Content type of a part by its override, else by the default of its extension; "" if none.
    std::string ContentType(const std::string& part);
    void SetContentTypeOverride(const std::string& part, std::string_view type);
    void EnsureDefaultContentType(std::string_view extension, std::string_view type);

    // Relationships of `source` ("" is the package itself).
    std::vector<Relationship> Relationships(const std::string& source);
    // Adds a relationship and returns its new id ("rIdN", unique in the source's relationships).
    std::string AddRelationship(const std::string& source, std::string_view type, std::string_view target,
                                bool external = false);
    // The part that an internal relationship of `source` points to; "" when there is none.
    std::string RelationshipTarget(const std::string& source, std::string_view id);
    // The first part that `source` relates to with `type`; "" when there is none.
    std::string RelatedPart(const std::string& source, std::string_view type);

    // A part name "<stem><n><extension>" that no part has yet (n counts from 1).
    std::string UniquePartName(std::string_view stem, std::string_view extension) const;

    std::string SaveToBytes();
    // Writes the package through WriteFileDurably (model/durable_file.h): a failure never leaves a
    // half-written document behind. Throws OfficeError (CannotPack) when the package cannot be
    // zipped and WriteError when the file cannot be written.
    void SaveToFile(const std::filesystem::path& path);

    static std::string RelationshipsPartName(std::string_view source);
    // Resolves a relationship target written in `source` to a part name.
    static std::string ResolveTarget(std::string_view source, std::string_view target);
    // The target to write in `source` for a relationship to `part`.
    static std::string RelativeTarget(std::string_view source, std::string_view part);

private:
    struct Entry;
    struct Archive;
    struct NoParts {};
    // A package without even [Content_Types].xml, for FromBytes to fill.
    explicit Package(NoParts);
    Entry* Find(std::string_view name);
    const Entry* Find(std::string_view name) const;
    Entry& Add(const std::string& name);
    void LoadBytes(Entry& entry);
    pugi::xml_document& Parse(Entry& entry);

    std::shared_ptr<Archive> source_; // shared with copies
    std::vector<std::unique_ptr<Entry>> entries_;
    std::map<std::string, Entry*, std::less<>> byName_;
};

// Parse flags for every part: keeps whitespace-only text such as a single blank in a run.
inline constexpr unsigned kXmlParseFlags =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

} // namespace zova::office
