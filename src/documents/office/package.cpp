/*
 * Holds a zip package as named parts that are read lazily from the archive they came from, edited
 * either as bytes or as pugixml trees, and zipped back. FromBytes or FromFile indexes the
 * archive's entries without inflating any; PartBytes, ReadXml and Xml load a part on demand
 * through LoadBytes and Parse, and Xml marks its tree as edited so that saving serialises it anew.
 * Copy gives a package that shares the read-only Archive, its libzip handle and its cache of
 * inflated parts behind one mutex, while each copy keeps its own entries. CreateXml, RemovePart
 * and AddRelationship keep the content types part and the _rels parts in step with the parts.
 * SaveToBytes checks every part before copying the unchanged ones as they were compressed.
 */
#include "documents/office/package.h"

#include "documents/office/office_error.h"
#include "documents/office/zip_writer.h"
#include "model/durable_file.h"

#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>

namespace zova::office {

// One part of the package. Entries are owned through unique_ptr in entries_, so the raw pointers
// in byName_ stay valid as the vector grows; a removed part keeps its entry with removed set.
struct Package::Entry {
    std::string name;
    std::int64_t sourceIndex = -1; // index in the opened archive; -1 for a new part
    // True once bytes holds the part's content; a new part counts as loaded from the start,
    // holding whatever was set.
    bool bytesLoaded = false;
    // Set when bytes no longer match the archive entry, so SaveToBytes must compress them anew
    // instead of copying the stored data, and ContentKey must key on the bytes.
    bool bytesChanged = false;
    std::string bytes;
    // The parsed tree, built by Parse on first use and kept until SetPartBytes or RemovePart drops
    // it.
    std::unique_ptr<pugi::xml_document> xml;
    // Set once the tree has been handed out by Xml or built by CreateXml; from then on the tree
    // outranks bytes, and PartBytes, Copy and SaveToBytes serialise from it.
    bool xmlChanged = false;
    bool removed = false;
};

// The zip archive a package was read from; a package's copies share it.
struct Package::Archive {
    // Owns the zip data that libzip reads in place, because the source is created without the
    // right to free it; the destructor body discards the zip handle before this member is
    // destroyed.
    std::string bytes;
    std::uint64_t serial = 0; // names these bytes for ContentKey
    zip_t* zip = nullptr;
    std::mutex guard; // libzip is not thread-safe, and copies may live on other threads
    // Parts read for any of the packages sharing the archive, so that each is inflated only once.
    std::map<std::int64_t, std::string> parts;
    // zip_discard closes the read-only archive without writing anything back.
    ~Archive() {
        if (zip != nullptr) {
            zip_discard(zip);
        }
    }
};

namespace {

// Returns libzip's text for the error and finalises the error, so a zip_error_t passed here must
// not be used again.
std::string ZipErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

// Lowers ASCII letters only; other bytes, including UTF-8 sequences, pass unchanged, which is what
// the case-insensitive part name matching here relies on.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

// Example: "word/media/image1.PNG" gives "png"; "word.d/file" gives "" because its last dot lies
// before the last slash, and "x." gives "".
std::string Extension(std::string_view part) {
    const auto slash = part.rfind('/');
    const auto dot = part.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return Lower(part.substr(dot + 1));
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// format_raw adds no indentation or line breaks, so the serialised part holds only what the tree
// holds.
std::string Serialise(const pugi::xml_document& doc) {
    StringWriter writer;
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.out);
}

// A process-wide counter starting at 1, atomic so that archives opened on different threads never
// share a serial, which ContentKey relies on.
std::uint64_t NewArchiveSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Deflate level 1: the parts are small and speed of a whole export matters more than bytes.
constexpr int kDeflateLevel = 1;

// The most memory set aside for a part on the size its entry declares, before its data is read.
constexpr zip_uint64_t kMaxPreallocation = zip_uint64_t{16} << 20;
// Text parts rarely shrink more than this when deflated; a part that does is only read in steps.
constexpr zip_uint64_t kPlausibleRatio = 32;

// Deflated parts of a plausible size are inflated in one call into a buffer of their declared size
// (about twice as fast as reading them through libzip in pieces); the checksum is compared here.
bool CanInflateWhole(const zip_stat_t& stat) {
    // Every field the one-call inflate uses must be reported: the size for the output buffer, the
    // compressed size for the read, the CRC for the check, and an encryption method of none.
    constexpr zip_uint64_t kNeeded =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
    return (stat.valid & kNeeded) == kNeeded && stat.comp_method == ZIP_CM_DEFLATE &&
           stat.encryption_method == ZIP_EM_NONE;
}

bool InflateWhole(zip_t* zip, zip_uint64_t index, const zip_stat_t& stat, std::string& bytes) {
    // One decompressor per thread, created on first use and freed at thread exit, and reused for
    // every part that thread inflates.
    thread_local const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)>
        decompressor(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (decompressor == nullptr) {
        return false;
    }
    // ZIP_FL_COMPRESSED reads the raw deflate stream, so libdeflate, not libzip, inflates it.
    zip_file_t* file = zip_fopen_index(zip, index, ZIP_FL_COMPRESSED);
    if (file == nullptr) {
        return false;
    }
    std::string compressed(stat.comp_size, '\0');
    const zip_int64_t read = zip_fread(file, compressed.data(), stat.comp_size);
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.comp_size) {
        return false;
    }
    // The output buffer is exactly the declared size: a stream that inflates to more fails for
    // lack of room, one that inflates to less fails the size test, and the CRC catches damaged
    // content of the right length.
    bytes.resize(stat.size);
    std::size_t size = 0;
    if (libdeflate_deflate_decompress(decompressor.get(), compressed.data(), compressed.size(), bytes.data(),
                                      bytes.size(), &size) != LIBDEFLATE_SUCCESS ||
        size != stat.size || libdeflate_crc32(0, bytes.data(), bytes.size()) != stat.crc) {
        // Leaves bytes empty on failure; LoadBytes then throws DamagedPart.
        bytes.clear();
        return false;
    }
    return true;
}

// Copies a part that was not changed from the archive it was read from, as it was compressed
// there; false when it cannot be (then the caller compresses its bytes anew).
bool CopyCompressed(zip_t* zip, zip_uint64_t index, const std::string& name, ZipWriter& writer,
                    std::string& buffer) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    // Only stored or deflated, unencrypted entries whose sizes, method and CRC are all known are
    // passed through, because AddCompressed is given that method, CRC and size along with the raw
    // data.
    if (zip_stat_index(zip, index, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded ||
        (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE) ||
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) == 0 || stat.encryption_method != ZIP_EM_NONE) {
        return false;
    }
    zip_file_t* file = zip_fopen_index(zip, index, ZIP_FL_COMPRESSED);
    if (file == nullptr) {
        return false;
    }
    // The buffer is reused across calls from SaveToBytes, so its capacity grows to the largest
    // compressed part instead of being allocated for each part.
    buffer.resize(stat.comp_size);
    const zip_int64_t read = zip_fread(file, buffer.data(), stat.comp_size);
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.comp_size) {
        return false;
    }
    writer.AddCompressed(name, stat.comp_method, stat.crc, stat.size, buffer);
    return true;
}

} // namespace

// A new empty package holds only the content types part, with defaults for the rels and xml
// extensions; CreateXml gets an empty content type here, so it adds no override for the content
// types part itself.
Package::Package() {
    auto& types = CreateXml(std::string(kContentTypesPart), "", "Types",
                            {{"xmlns", "http://schemas.openxmlformats.org/package/2006/content-types"}});
    (void)types;
    EnsureDefaultContentType("rels", kRelationshipsContentType);
    EnsureDefaultContentType("xml", "application/xml");
}

// Starts with no parts at all; FromBytes and Copy fill entries_ themselves.
Package::Package(NoParts) {}

Package::Package(Package&&) noexcept = default;
Package& Package::operator=(Package&&) noexcept = default;
Package::~Package() = default;

// The zip is opened over the buffer in place and its entries are indexed by name only; no part is
// inflated until it is asked for.
Package Package::FromBytes(std::string bytes) {
    Package package{NoParts{}};
    auto archive = std::make_shared<Archive>();
    archive->bytes = std::move(bytes);
    archive->serial = NewArchiveSerial();
    zip_error_t error;
    zip_error_init(&error);
    // A freep of 0 means libzip borrows archive->bytes without freeing them; the Archive keeps
    // them alive as long as the zip handle.
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (source == nullptr) {
        throw OfficeError(OfficeErrorKind::NotAPackage, "cannot read the document: " + ZipErrorText(&error));
    }
    // ZIP_CHECKCONS makes libzip check the archive's consistency while opening, so a damaged
    // central directory is refused here as NotAPackage.
    archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive->zip == nullptr) {
        // When opening fails, libzip has not taken over the source, so it is freed here.
        zip_source_free(source);
        throw OfficeError(OfficeErrorKind::NotAPackage,
                          "the document is not a valid package: " + ZipErrorText(&error));
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // ZIP_FL_ENC_RAW keeps the name's bytes as stored, so part names match the archive
        // exactly.
        const char* name = zip_get_name(archive->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (name == nullptr) {
            continue;
        }
        std::string partName = name;
        if (partName.empty() || partName.back() == '/' || package.byName_.count(partName) != 0) {
            continue; // folders and duplicate names carry no part
        }
        // When a name occurs twice, the first entry wins, because later ones are skipped above.
        Entry& entry = package.Add(partName);
        entry.sourceIndex = i;
    }
    package.source_ = std::move(archive);
    // Only the presence of the content types part is checked; it is not parsed until it is first
    // read.
    if (!package.HasPart(kContentTypesPart)) {
        throw OfficeError(OfficeErrorKind::NotAPackage,
                          "the document is not a valid package: [Content_Types].xml is missing");
    }
    return package;
}

Package Package::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw OfficeError(OfficeErrorKind::CannotReadFile,
                          "cannot open " + path.string() + ": " + std::strerror(errno));
    }
    // Reads the whole file into memory; bad() catches a failed read, while reaching the end of the
    // file is expected.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw OfficeError(OfficeErrorKind::CannotReadFile, "cannot read " + path.string());
    }
    return FromBytes(std::move(bytes));
}

// Entries are copied deeply while the archive is shared; an edited tree is copied as a tree, and
// an unedited tree is dropped, to be parsed again from the copied bytes or from the shared cache
// when asked for.
Package Package::Copy() const {
    Package copy{NoParts{}};
    copy.source_ = source_;
    copy.entries_.reserve(entries_.size());
    for (const auto& entry : entries_) {
        auto twin = std::make_unique<Entry>();
        twin->name = entry->name;
        twin->sourceIndex = entry->sourceIndex;
        twin->removed = entry->removed;
        if (entry->xml && entry->xmlChanged) {
            twin->xml = std::make_unique<pugi::xml_document>();
            twin->xml->reset(*entry->xml);
            twin->xmlChanged = true;
            twin->bytesLoaded = true; // serialised anew whenever its bytes are asked for
            twin->bytesChanged = true;
        } else if (entry->bytesLoaded) {
            twin->bytes = entry->bytes;
            twin->bytesLoaded = true;
            twin->bytesChanged = entry->bytesChanged;
        }
        copy.byName_.emplace(twin->name, twin.get());
        copy.entries_.push_back(std::move(twin));
    }
    return copy;
}

// Example: an unedited part at index 4 of the archive with serial 7 gives "archive 7 4", a cheap
// key that is equal for every copy; an edited or new part gives its full bytes, serialising an
// edited tree first.
std::string Package::ContentKey(const std::string& name) {
    Entry* entry = Find(name);
    if (entry == nullptr || entry->removed) {
        throw OfficeError(OfficeErrorKind::MissingPart, "the document has no part " + name);
    }
    if (entry->sourceIndex >= 0 && !entry->bytesChanged && !(entry->xml && entry->xmlChanged)) {
        // The archive's bytes never change, so its serial and the entry's index name the content.
        return "archive " + std::to_string(source_->serial) + " " + std::to_string(entry->sourceIndex);
    }
    return "bytes " + PartBytes(name);
}

Package::Entry* Package::Find(std::string_view name) {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const Package::Entry* Package::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Returns the existing entry for a name even when it is removed, leaving its state to the caller,
// which is why SetPartBytes and CreateXml reset removed themselves.
Package::Entry& Package::Add(const std::string& name) {
    if (Entry* existing = Find(name)) {
        return *existing;
    }
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    byName_.emplace(name, &ref);
    return ref;
}

// Names come in the order their entries were added: archive order first, then new parts.
std::vector<std::string> Package::PartNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) {
        if (!entry->removed) {
            names.push_back(entry->name);
        }
    }
    return names;
}

bool Package::HasPart(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry != nullptr && !entry->removed;
}

// Loads a part on first use: from the shared cache when a copy already read this index, otherwise
// from the archive, inflating it in one call when CanInflateWhole allows and reading it in 64 KiB
// chunks otherwise. A failed read, or a size other than the declared one, throws DamagedPart.
void Package::LoadBytes(Entry& entry) {
    if (entry.bytesLoaded) {
        return;
    }
    // A new part has no archive data; its bytes are whatever was set.
    if (entry.sourceIndex < 0) {
        entry.bytesLoaded = true;
        return;
    }
    const auto index = static_cast<zip_uint64_t>(entry.sourceIndex);
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = nullptr;
    // The lock is held for the whole read, because libzip and the cache are shared by every copy
    // of the package.
    const std::lock_guard lock(source_->guard);
    if (const auto read = source_->parts.find(entry.sourceIndex); read != source_->parts.end()) {
        entry.bytes = read->second;
        entry.bytesLoaded = true;
        return;
    }
    zip_t* zip = source_->zip;
    if (zip_stat_index(zip, index, 0, &stat) != 0) {
        throw OfficeError(OfficeErrorKind::DamagedPart,
                          "cannot read part " + entry.name + ": " + zip_strerror(zip));
    }
    const bool whole = CanInflateWhole(stat);
    if (!whole && (file = zip_fopen_index(zip, index, 0)) == nullptr) {
        throw OfficeError(OfficeErrorKind::DamagedPart,
                          "cannot read part " + entry.name + ": " + zip_strerror(zip));
    }
    // The declared size is only the file's word: a few bytes may claim gigabytes. Reserve on it no
    // more than kMaxPreallocation, nor more than the compressed data plausibly holds, untouched (a
    // damaged entry costs no zeroed megabytes), and let the data decide how much is read. The read
    // that meets the end is where libzip compares the checksum.
    zip_uint64_t reserve = std::min<zip_uint64_t>(stat.size, kMaxPreallocation);
    // Example: an entry that declares 4 GiB but holds 100 compressed bytes reserves min(16 MiB,
    // 100 × 32 + 4096) = 7296 bytes.
    if ((stat.valid & ZIP_STAT_COMP_SIZE) != 0) {
        reserve = std::min<zip_uint64_t>(reserve, stat.comp_size * kPlausibleRatio + 4096);
    }
    std::string bytes;
    zip_int64_t read = 0;
    if (whole) {
        if (!InflateWhole(zip, index, stat, bytes)) {
            throw OfficeError(OfficeErrorKind::DamagedPart,
                              "cannot read part " + entry.name + ": the data is damaged");
        }
    } else {
        bytes.reserve(static_cast<std::size_t>(reserve));
        char chunk[65536];
        // Reading until zip_fread returns 0 or less lets the data, not the declared size, decide
        // the length; a negative result stays in read and is checked below.
        while ((read = zip_fread(file, chunk, sizeof chunk)) > 0) {
            bytes.append(chunk, static_cast<std::size_t>(read));
        }
        zip_fclose(file);
    }
    // On the one-call path read stays 0, so only the size test applies there, InflateWhole having
    // already compared the CRC.
    if (read < 0 || bytes.size() != stat.size) {
        throw OfficeError(OfficeErrorKind::DamagedPart,
                          "cannot read part " + entry.name + ": the data is damaged");
    }
    // Parts are cached only while another package shares the archive; a lone package keeps a
    // single copy of each part, in its entry.
    if (source_.use_count() > 1) {
        source_->parts.emplace(entry.sourceIndex, bytes); // a copy may ask for it too
    }
    entry.bytes = std::move(bytes);
    entry.bytesLoaded = true;
}

// The returned reference points into the entry and is replaced by the next serialisation,
// SetPartBytes or RemovePart.
const std::string& Package::PartBytes(const std::string& name) {
    Entry* entry = Find(name);
    if (entry == nullptr || entry->removed) {
        throw OfficeError(OfficeErrorKind::MissingPart, "the document has no part " + name);
    }
    // An edited tree is serialised on every call, since its holder may have changed it since the
    // last one.
    if (entry->xml && entry->xmlChanged) {
        entry->bytes = Serialise(*entry->xml);
        entry->bytesLoaded = true;
        entry->bytesChanged = true;
        return entry->bytes; // the tree stays marked as edited: its holder may change it again
    }
    LoadBytes(*entry);
    return entry->bytes;
}

// Creates the part or revives a removed one. No override is written here, so the part's type comes
// from a default on its extension or from a separate SetContentTypeOverride.
void Package::SetPartBytes(const std::string& name, std::string bytes) {
    Entry& entry = Add(name);
    entry.removed = false;
    entry.bytes = std::move(bytes);
    entry.bytesLoaded = true;
    entry.bytesChanged = true;
    // Dropping the tree keeps an older tree from outranking the new bytes in PartBytes and
    // SaveToBytes.
    entry.xml.reset();
    entry.xmlChanged = false;
}

// The content types part is never removed. The entry stays as a tombstone, only the first Override
// whose PartName matches, ignoring ASCII case, is taken out, and relationships that point at the
// part are left as they are.
void Package::RemovePart(const std::string& name) {
    Entry* entry = Find(name);
    if (entry == nullptr || entry->removed || name == kContentTypesPart) {
        return;
    }
    entry->removed = true;
    entry->xml.reset();
    entry->bytes.clear();
    pugi::xml_node types = Xml(std::string(kContentTypesPart)).document_element();
    const std::string partName = Lower("/" + name);
    for (pugi::xml_node node : types.children("Override")) {
        if (Lower(node.attribute("PartName").value()) == partName) {
            types.remove_child(node);
            break;
        }
    }
}

// Parses a part once and keeps the tree; later calls return the same tree until SetPartBytes or
// RemovePart drops it.
pugi::xml_document& Package::Parse(Entry& entry) {
    if (!entry.xml) {
        LoadBytes(entry);
        auto doc = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result result =
            doc->load_buffer(entry.bytes.data(), entry.bytes.size(), kXmlParseFlags, pugi::encoding_utf8);
        if (!result) {
            // The offset counts bytes into the part, which locates the damage.
            throw OfficeError(OfficeErrorKind::BadXml,
                              "part " + entry.name + " is not well-formed XML: " + result.description() +
                                  " at offset " + std::to_string(result.offset));
        }
        entry.xml = std::move(doc);
    }
    return *entry.xml;
}

// Xml marks the part as edited even when its caller only reads, so the part is serialised on save
// and loses the compressed copy; ReadXml is the call for lookups.
pugi::xml_document& Package::Xml(const std::string& name) {
    Entry* entry = Find(name);
    if (entry == nullptr || entry->removed) {
        throw OfficeError(OfficeErrorKind::MissingPart, "the document has no part " + name);
    }
    pugi::xml_document& doc = Parse(*entry);
    entry->xmlChanged = true;
    return doc;
}

const pugi::xml_document& Package::ReadXml(const std::string& name) {
    Entry* entry = Find(name);
    if (entry == nullptr || entry->removed) {
        throw OfficeError(OfficeErrorKind::MissingPart, "the document has no part " + name);
    }
    return Parse(*entry);
}

// Replaces any existing content under the name with a document holding the XML declaration and an
// empty root that carries the given attributes, for example {{"xmlns", uri}}; an empty contentType
// adds no override.
pugi::xml_document& Package::CreateXml(const std::string& name, std::string_view contentType,
                                       std::string_view root,
                                       const std::vector<std::pair<std::string, std::string>>& namespaces) {
    Entry& entry = Add(name);
    entry.removed = false;
    entry.bytes.clear();
    entry.bytesLoaded = true;
    entry.bytesChanged = true;
    entry.xml = std::make_unique<pugi::xml_document>();
    entry.xmlChanged = true;
    auto declaration = entry.xml->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    auto element = entry.xml->append_child(std::string(root).c_str());
    for (const auto& [attribute, uri] : namespaces) {
        element.append_attribute(attribute.c_str()) = uri.c_str();
    }
    if (!contentType.empty()) {
        SetContentTypeOverride(name, contentType);
    }
    return *entry.xml;
}

// Looks for an Override by part name first, then a Default by extension, both ignoring ASCII case,
// and returns "" when neither matches. Example: "word/media/a.PNG" with no override finds the
// Default for "png".
std::string Package::ContentType(const std::string& part) {
    const pugi::xml_node types = ReadXml(std::string(kContentTypesPart)).document_element();
    const std::string partName = Lower("/" + part);
    for (auto node : types.children("Override")) {
        if (Lower(node.attribute("PartName").value()) == partName) {
            return node.attribute("ContentType").value();
        }
    }
    const std::string extension = Extension(part);
    for (auto node : types.children("Default")) {
        if (Lower(node.attribute("Extension").value()) == extension) {
            return node.attribute("ContentType").value();
        }
    }
    return {};
}

void Package::SetContentTypeOverride(const std::string& part, std::string_view type) {
    // Goes through Xml, unlike ContentType, because it writes: the content types part is marked as
    // edited.
    pugi::xml_node types = Xml(std::string(kContentTypesPart)).document_element();
    const std::string partName = "/" + part;
    for (auto node : types.children("Override")) {
        if (Lower(node.attribute("PartName").value()) == Lower(partName)) {
            node.attribute("ContentType").set_value(std::string(type).c_str());
            return;
        }
    }
    auto node = types.append_child("Override");
    node.append_attribute("PartName") = partName.c_str();
    node.append_attribute("ContentType") = std::string(type).c_str();
}

void Package::EnsureDefaultContentType(std::string_view extension, std::string_view type) {
    const std::string wanted = Lower(extension);
    // Checks through ReadXml first, so a default that is already present leaves the content types
    // part unedited and still eligible for the compressed copy on save.
    const pugi::xml_node current = ReadXml(std::string(kContentTypesPart)).document_element();
    for (auto node : current.children("Default")) {
        if (Lower(node.attribute("Extension").value()) == wanted) {
            return;
        }
    }
    pugi::xml_node types = Xml(std::string(kContentTypesPart)).document_element();
    // Defaults precede overrides by convention.
    pugi::xml_node node = types.first_child() ? types.insert_child_before("Default", types.first_child())
                                              : types.append_child("Default");
    node.append_attribute("Extension") = wanted.c_str();
    node.append_attribute("ContentType") = std::string(type).c_str();
}

// Example: "word/document.xml" gives "word/_rels/document.xml.rels", and a source with no slash,
// such as "", gives "_rels/.rels".
std::string Package::RelationshipsPartName(std::string_view source) {
    const auto slash = source.rfind('/');
    if (slash == std::string_view::npos) {
        return "_rels/" + std::string(source) + ".rels";
    }
    return std::string(source.substr(0, slash + 1)) + "_rels/" + std::string(source.substr(slash + 1)) +
           ".rels";
}

// Example: source "word/document.xml" with target "../customXml/item1.xml" gives
// "customXml/item1.xml", and target "/word/media/a.png" gives "word/media/a.png". A ".." above the
// root is dropped, as are "." and empty segments.
std::string Package::ResolveTarget(std::string_view source, std::string_view target) {
    std::vector<std::string> segments;
    std::string_view rest = target;
    if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    } else {
        const auto slash = source.rfind('/');
        std::string_view folder =
            slash == std::string_view::npos ? std::string_view{} : source.substr(0, slash);
        while (!folder.empty()) {
            const auto next = folder.find('/');
            segments.emplace_back(folder.substr(0, next));
            folder = next == std::string_view::npos ? std::string_view{} : folder.substr(next + 1);
        }
    }
    while (!rest.empty()) {
        const auto next = rest.find('/');
        const std::string_view segment = rest.substr(0, next);
        if (segment == "..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            segments.emplace_back(segment);
        }
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    std::string out;
    for (const auto& segment : segments) {
        if (!out.empty()) {
            out += '/';
        }
        out += segment;
    }
    return out;
}

// Example: from "word/document.xml", "word/media/a.png" gives "media/a.png" and
// "docProps/core.xml" gives "/docProps/core.xml"; a source with no folder returns the part
// unchanged.
std::string Package::RelativeTarget(std::string_view source, std::string_view part) {
    const auto slash = source.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : source.substr(0, slash + 1);
    if (part.substr(0, folder.size()) == folder) {
        return std::string(part.substr(folder.size()));
    }
    return "/" + std::string(part);
}

// Lists relationships in document order; a source without a relationships part has none.
std::vector<Relationship> Package::Relationships(const std::string& source) {
    std::vector<Relationship> out;
    const std::string relsName = RelationshipsPartName(source);
    if (!HasPart(relsName)) {
        return out;
    }
    for (auto node : ReadXml(relsName).document_element().children("Relationship")) {
        out.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                       node.attribute("Target").value(),
                       std::string_view(node.attribute("TargetMode").value()) == "External"});
    }
    return out;
}

std::string Package::AddRelationship(const std::string& source, std::string_view type,
                                     std::string_view target, bool external) {
    const std::string relsName = RelationshipsPartName(source);
    if (!HasPart(relsName)) {
        // The content types default for rels is ensured too, in case it was taken out of a package
        // that was read.
        CreateXml(relsName, "", "Relationships", {{"xmlns", std::string(kRelationshipsNamespace)}});
        EnsureDefaultContentType("rels", kRelationshipsContentType);
    }
    pugi::xml_node root = Xml(relsName).document_element();
    // The next id is one past the highest rIdN. Example: rId1, rId9 and rIdX give rId10. A suffix
    // with a non-digit, or a number that would pass the cap, yields -1 and so leaves the next id
    // as it was, and the cap keeps the arithmetic within int.
    int next = 1;
    for (auto node : root.children("Relationship")) {
        const std::string_view id = node.attribute("Id").value();
        if (id.substr(0, 3) == "rId") {
            int number = 0;
            for (char c : id.substr(3)) {
                if (c < '0' || c > '9' || number > 100000000) {
                    number = -1;
                    break;
                }
                number = number * 10 + (c - '0');
            }
            next = std::max(next, number + 1);
        }
    }
    const std::string id = "rId" + std::to_string(next);
    auto node = root.append_child("Relationship");
    node.append_attribute("Id") = id.c_str();
    node.append_attribute("Type") = std::string(type).c_str();
    node.append_attribute("Target") = std::string(target).c_str();
    if (external) {
        node.append_attribute("TargetMode") = "External";
    }
    return id;
}

namespace {

bool IsExternal(pugi::xml_node relationship) {
    return std::string_view(relationship.attribute("TargetMode").value()) == "External";
}

} // namespace

// These two are asked for often (every merge, every styles or settings lookup): they read the
// relationships in place instead of listing them first.
std::string Package::RelationshipTarget(const std::string& source, std::string_view id) {
    const std::string relsName = RelationshipsPartName(source);
    if (!HasPart(relsName)) {
        return {};
    }
    for (auto node : ReadXml(relsName).document_element().children("Relationship")) {
        if (id == node.attribute("Id").value()) {
            // An external target is not a part, so it yields "", the same as an unknown id.
            return IsExternal(node) ? std::string{} : ResolveTarget(source, node.attribute("Target").value());
        }
    }
    return {};
}

std::string Package::RelatedPart(const std::string& source, std::string_view type) {
    const std::string relsName = RelationshipsPartName(source);
    if (!HasPart(relsName)) {
        return {};
    }
    for (auto node : ReadXml(relsName).document_element().children("Relationship")) {
        if (type == node.attribute("Type").value() && !IsExternal(node)) {
            // The first internal relationship of that type wins.
            return ResolveTarget(source, node.attribute("Target").value());
        }
    }
    return {};
}

// Example: stem "word/media/image" and extension ".png" with image1.png present give
// "word/media/image2.png". The test ignores ASCII case and removed parts, and sorting once allows
// a binary search for each number tried.
std::string Package::UniquePartName(std::string_view stem, std::string_view extension) const {
    std::vector<std::string> lowered;
    for (const auto& entry : entries_) {
        if (!entry->removed) {
            lowered.push_back(Lower(entry->name));
        }
    }
    std::sort(lowered.begin(), lowered.end());
    for (int n = 1;; ++n) {
        std::string name = std::string(stem) + std::to_string(n) + std::string(extension);
        if (!std::binary_search(lowered.begin(), lowered.end(), Lower(name))) {
            return name;
        }
    }
}

std::string Package::SaveToBytes() {
    // Every part is read before the archive is begun, so that a damaged one, even one copied as it
    // came, is refused by name instead of passed on.
    std::vector<Entry*> order;
    if (Entry* types = Find(kContentTypesPart); types != nullptr && !types->removed) {
        order.push_back(types); // conventionally the first entry
    }
    for (const auto& entry : entries_) {
        if (!entry->removed && entry->name != kContentTypesPart) {
            order.push_back(entry.get());
        }
    }
    // Edited trees are serialised and every other part is loaded, so a checksum or size failure
    // throws DamagedPart before any output exists.
    for (Entry* entry : order) {
        if (entry->xml && entry->xmlChanged) {
            entry->bytes = Serialise(*entry->xml);
            entry->bytesLoaded = true;
            entry->bytesChanged = true;
        }
        LoadBytes(*entry);
    }

    ZipWriter writer(kDeflateLevel);
    std::string compressed;
    for (Entry* entry : order) {
        // An unchanged archive part goes over as it was stored; if that is refused, its loaded
        // bytes are compressed anew below.
        if (!entry->bytesChanged && entry->sourceIndex >= 0) {
            // The archive is shared with the package's copies.
            const std::lock_guard lock(source_->guard);
            if (CopyCompressed(source_->zip, static_cast<zip_uint64_t>(entry->sourceIndex), entry->name,
                               writer, compressed)) {
                continue;
            }
        }
        writer.Add(entry->name, entry->bytes);
    }
    return writer.Finish();
}

void Package::SaveToFile(const std::filesystem::path& path) {
    // The whole archive is built before the file is touched, so a failure while packing leaves the
    // file as it was.
    WriteFileDurably(path, SaveToBytes());
}

} // namespace zova::office
