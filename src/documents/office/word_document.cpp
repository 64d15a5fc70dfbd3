/*
 * Implements WordDocument, which opens the main document part of a package and finds, counts and
 * replaces placeholder text in it and in its headers and footers. SearchParts caches the ordered
 * list of searched parts, with the main part at index 0, then headers, then footers. A Match is a
 * triple of an index into that list, a paragraph index within the part, and a character offset in
 * that paragraph's text. Each part's paragraphs are read lazily into a PartIndex by ReadUpTo, only
 * as far as a search needs. Edits fetch the part with package_.Xml before changing it. They then
 * either re-read the edited paragraph or call InvalidateText, so the cached text and part list
 * follow the XML.
 */
#include "documents/office/word_document.h"

#include "documents/office/office_error.h"
#include "documents/office/ooxml_names.h"
#include "documents/office/word_xml.h"
#include "documents/office/xml_text.h"

#include <algorithm>
#include <cstring>

namespace zova::office {
namespace {

// Descends only into w:body, w:p and w:pPr. It gathers the r:id of each `referenceName` child of
// every w:sectPr it meets, so section breaks held in paragraph properties and the body's final
// section are both found, in document order. Tables and other elements are not entered.
void CollectReferences(pugi::xml_node node, const char* referenceName, std::vector<std::string>& ids) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "w:sectPr") == 0) {
            for (pugi::xml_node reference : child.children(referenceName)) {
                ids.emplace_back(reference.attribute("r:id").value());
            }
        } else if (std::strcmp(child.name(), "w:p") == 0 || std::strcmp(child.name(), "w:pPr") == 0 ||
                   std::strcmp(child.name(), "w:body") == 0) {
            CollectReferences(child, referenceName, ids);
        }
    }
}

// Length of `text` as the paragraph index counts it (a line break is one character).
std::size_t IndexedLength(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "\r\n" pair counts once: for "a\r\nb" the \r is skipped and the length is 3, not 4.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        ++length;
    }
    return length;
}

} // namespace

void ApplyRunOptions(pugi::xml_node run, const ReplaceOptions& options) {
    // When the options ask for nothing (not bold, italic kept, no colour, no size), the run's
    // properties are left untouched.
    if (!options.Bold && options.KeepItalic && options.Color.empty() && !options.HalfPoints) {
        return;
    }
    pugi::xml_node rPr = RunProperties(run);
    if (options.Bold) {
        pugi::xml_node bold = RunProperty(rPr, "w:b");
        // A w:b with no w:val means bold on, so removing a copied w:val="0" ensures the option
        // takes effect.
        bold.remove_attribute("w:val");
    }
    if (!options.KeepItalic) {
        // Italic is switched off with an explicit "0" rather than removed, so that it also
        // overrides italic coming from a style. w:iCs is set only when the run already has one.
        SetAttribute(RunProperty(rPr, "w:i"), "w:val", "0");
        if (pugi::xml_node complex = rPr.child("w:iCs")) {
            SetAttribute(complex, "w:val", "0");
        }
    }
    if (!options.Color.empty()) {
        SetAttribute(RunProperty(rPr, "w:color"), "w:val", options.Color);
    }
    if (options.HalfPoints) {
        // The size is in half-points, so 24 gives 12pt; the complex-script size is kept equal.
        SetAttribute(RunProperty(rPr, "w:sz"), "w:val", std::to_string(*options.HalfPoints));
        SetAttribute(RunProperty(rPr, "w:szCs"), "w:val", std::to_string(*options.HalfPoints));
    }
}

// The main part is the target of the package-level office-document relationship. A missing target,
// a target that is not a part, or a document without w:body each throws NotAWordDocument.
WordDocument::WordDocument(Package package) : package_(std::move(package)) {
    mainPart_ = package_.RelatedPart("", ooxml::kRelOfficeDocument);
    if (mainPart_.empty() || !package_.HasPart(mainPart_)) {
        throw OfficeError(OfficeErrorKind::NotAWordDocument, "the package holds no Word document");
    }
    if (!MainXml().document_element().child("w:body")) {
        throw OfficeError(OfficeErrorKind::NotAWordDocument, "the Word document has no body");
    }
}

// Does not check the main part. Copy uses it with a main part that was already checked.
WordDocument::WordDocument(Package package, std::string mainPart)
    : package_(std::move(package)), mainPart_(std::move(mainPart)) {}

// The paragraph index text_ is not carried over, so the copy builds its own from its own package
// when it first reads text.
WordDocument WordDocument::Copy() const {
    WordDocument copy(package_.Copy(), mainPart_);
    copy.searchParts_ = searchParts_;
    copy.mergedStyles_ = mergedStyles_;
    copy.styleMemos_ = styleMemos_;
    copy.mergeIds_ = mergeIds_;
    return copy;
}

WordDocument WordDocument::FromBytes(std::string bytes) {
    return WordDocument(Package::FromBytes(std::move(bytes)));
}

WordDocument WordDocument::FromFile(const std::filesystem::path& path) {
    return WordDocument(Package::FromFile(path));
}

pugi::xml_document& WordDocument::MainXml() {
    return package_.Xml(mainPart_);
}

pugi::xml_node WordDocument::Body() {
    return MainXml().document_element().child("w:body");
}

// Parts referenced from section properties come first, in document order, followed by any other
// internal relationships of `type` that resolve to existing parts. Ids with no target or no part,
// and parts already listed, are skipped, so each part appears once.
std::vector<std::string> WordDocument::RelatedParts(const char* referenceName, std::string_view type) {
    std::vector<std::string> ids;
    CollectReferences(package_.ReadXml(mainPart_).document_element(), referenceName, ids);
    std::vector<std::string> parts;
    for (const auto& id : ids) {
        const std::string part = package_.RelationshipTarget(mainPart_, id);
        if (!part.empty() && package_.HasPart(part) &&
            std::find(parts.begin(), parts.end(), part) == parts.end()) {
            parts.push_back(part);
        }
    }
    for (const auto& relationship : package_.Relationships(mainPart_)) {
        if (relationship.Type == type && !relationship.External) {
            // Relationship targets are relative to the main part and are resolved against it
            // before the part lookup.
            const std::string part = Package::ResolveTarget(mainPart_, relationship.Target);
            if (package_.HasPart(part) && std::find(parts.begin(), parts.end(), part) == parts.end()) {
                parts.push_back(part);
            }
        }
    }
    return parts;
}

std::vector<std::string> WordDocument::HeaderParts() {
    return RelatedParts("w:headerReference", ooxml::kRelHeader);
}

std::vector<std::string> WordDocument::FooterParts() {
    return RelatedParts("w:footerReference", ooxml::kRelFooter);
}

// Returns the part that the main part already relates with `type`. Otherwise it creates one at
// "word/<stem>.xml", or under a unique name when that name is taken by an unrelated part, and
// relates it. For styles that is normally "word/styles.xml" with root w:styles.
pugi::xml_document& WordDocument::RelatedXml(std::string_view type, std::string_view contentType,
                                             std::string_view stem, std::string_view root) {
    std::string part = package_.RelatedPart(mainPart_, type);
    if (!part.empty() && package_.HasPart(part)) {
        return package_.Xml(part);
    }
    part = "word/" + std::string(stem) + ".xml";
    if (package_.HasPart(part)) {
        part = package_.UniquePartName("word/" + std::string(stem), ".xml");
    }
    pugi::xml_document& doc =
        package_.CreateXml(part, contentType, root, {{"xmlns:w", std::string(ooxml::kWordNs)}});
    package_.AddRelationship(mainPart_, type, Package::RelativeTarget(mainPart_, part));
    return doc;
}

pugi::xml_document& WordDocument::Styles() {
    return RelatedXml(ooxml::kRelStyles, ooxml::kTypeStyles, "styles", "w:styles");
}

pugi::xml_document& WordDocument::Numbering() {
    return RelatedXml(ooxml::kRelNumbering, ooxml::kTypeNumbering, "numbering", "w:numbering");
}

pugi::xml_document& WordDocument::Settings() {
    return RelatedXml(ooxml::kRelSettings, ooxml::kTypeSettings, "settings", "w:settings");
}

// An empty `part` clears every index and the part list; a named part drops only its own index.
// mergeIds_ is reset in both cases.
void WordDocument::InvalidateText(const std::string& part) {
    mergeIds_.reset();
    if (part.empty()) {
        text_.clear();
        searchParts_.reset();
    } else {
        text_.erase(part);
    }
}

// Match.part indexes this list, and FindAnchor relies on index 0 being the main part.
const std::vector<std::string>& WordDocument::SearchParts() {
    if (!searchParts_) {
        std::vector<std::string> parts{mainPart_};
        for (auto& header : HeaderParts()) {
            parts.push_back(std::move(header));
        }
        for (auto& footer : FooterParts()) {
            parts.push_back(std::move(footer));
        }
        searchParts_ = std::move(parts);
    }
    return *searchParts_;
}

// A new index starts with nothing read and Next at the part's root, so the first ReadUpTo begins
// the walk at the top.
WordDocument::PartIndex& WordDocument::Index(const std::string& part) {
    auto it = text_.find(part);
    if (it == text_.end()) {
        PartIndex index;
        index.Root = package_.ReadXml(part).document_element();
        index.Next = index.Root;
        it = text_.emplace(part, std::move(index)).first;
    }
    return it->second;
}

namespace {

// Skips text, comment and other non-element siblings; returns null when no element follows.
pugi::xml_node ElementFrom(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) {
        node = node.next_sibling();
    }
    return node;
}

// The element after `node` and everything in it, within `root`.
pugi::xml_node ElementAfter(pugi::xml_node node, pugi::xml_node root) {
    // Climbs ancestors until one has a following element sibling, and stops at `root` so the walk
    // never leaves the part's tree. Null means the end of the part.
    for (; node && node != root; node = node.parent()) {
        if (pugi::xml_node next = ElementFrom(node.next_sibling())) {
            return next;
        }
    }
    return {};
}

} // namespace

bool WordDocument::ReadUpTo(PartIndex& index, std::size_t count) {
    // Paragraphs in document order, nested ones after their container, as ReadParagraphs has them.
    while (index.Paragraphs.size() < count && index.Next) {
        // The walk resumes from the last paragraph read, looking inside it first, so nested
        // paragraphs such as those in text boxes come right after their container.
        pugi::xml_node node = ElementFrom(index.Next.first_child());
        if (!node) {
            node = ElementAfter(index.Next, index.Root);
        }
        while (node && !NameIs(node, "w:p")) {
            // mc:Fallback is not entered, so content that also appears as an alternate is not read
            // twice.
            pugi::xml_node inside =
                NameIs(node, "mc:Fallback") ? pugi::xml_node() : ElementFrom(node.first_child());
            node = inside ? inside : ElementAfter(node, index.Root);
        }
        if (node) {
            index.Paragraphs.push_back(ReadParagraph(node));
        }
        // At the end of the part Next becomes null, and later calls return at once with what was
        // read.
        index.Next = node;
    }
    return index.Paragraphs.size() >= count;
}

std::vector<ParagraphText>& WordDocument::PartText(const std::string& part) {
    PartIndex& index = Index(part);
    // The largest size_t as the count means reading to the end of the part.
    ReadUpTo(index, static_cast<std::size_t>(-1));
    return index.Paragraphs;
}

// Only the starting paragraph is searched from `from.begin`; later paragraphs and parts start at
// 0. Paragraphs are read only until a match is found, so an early match leaves the rest of the
// part unread.
std::optional<WordDocument::Match> WordDocument::FindFrom(std::string_view placeholder, const Match& from) {
    const auto& parts = SearchParts();
    for (std::size_t p = from.part; p < parts.size(); ++p) {
        PartIndex& index = Index(parts[p]);
        const std::size_t firstParagraph = p == from.part ? from.paragraph : 0;
        for (std::size_t i = firstParagraph; ReadUpTo(index, i + 1); ++i) {
            const std::size_t start = (p == from.part && i == from.paragraph) ? from.begin : 0;
            const std::size_t at = FindWholeWord(index.Paragraphs[i].text, placeholder, start);
            if (at != std::string::npos) {
                return Match{p, i, at};
            }
        }
    }
    return std::nullopt;
}

std::size_t WordDocument::ReplaceAt(const Match& match, std::string_view placeholder, std::string_view text,
                                    const ReplaceOptions& options) {
    // IsolateRuns splits runs so that the returned ones cover exactly the placeholder's
    // characters.
    const std::string part = SearchParts()[match.part];
    package_.Xml(part); // the part is about to change
    ParagraphText& paragraph = PartText(part)[match.paragraph];
    const std::vector<pugi::xml_node> runs =
        IsolateRuns(paragraph, match.begin, match.begin + placeholder.size());
    if (runs.empty()) {
        // With no runs to change, the position just past the placeholder is returned so that
        // ReplaceAll moves on instead of finding the same text again.
        return match.begin + placeholder.size();
    }
    std::size_t written = placeholder.size();
    // The keep-placeholder value leaves the text as it is and only applies the run options, so the
    // position advances by the placeholder's length.
    if (text == kKeepPlaceholderText) {
        for (pugi::xml_node run : runs) {
            ApplyRunOptions(run, options);
        }
    } else {
        pugi::xml_node first = runs.front();
        if (!text.empty()) {
            // The replacement run goes before the first isolated run and copies its properties, so
            // the new text keeps the placeholder's formatting.
            pugi::xml_node run = first.parent().insert_child_before("w:r", first);
            if (pugi::xml_node properties = first.child("w:rPr")) {
                run.append_copy(properties);
            }
            AppendRunContent(run, text);
            ApplyRunOptions(run, options);
        }
        for (pugi::xml_node old : runs) {
            old.parent().remove_child(old);
        }
        // The returned position must match the re-read paragraph text. The sanitized replacement
        // is therefore measured with CRLF counted once: "{name}" at 5 replaced by "Ann" returns 8.
        written = IndexedLength(SanitizeXmlText(text));
    }
    // The value is in twips (1440 per inch), so 720 gives a half-inch left indent. w:start is
    // removed, and automatic spacing before and after is switched off.
    if (options.LeftIndentTwips) {
        pugi::xml_node pPr = ParagraphProperties(paragraph.paragraph);
        pugi::xml_node spacing = ParagraphProperty(pPr, "w:spacing");
        SetAttribute(spacing, "w:beforeAutospacing", "0");
        SetAttribute(spacing, "w:afterAutospacing", "0");
        pugi::xml_node indent = ParagraphProperty(pPr, "w:ind");
        indent.remove_attribute("w:start");
        SetAttribute(indent, "w:left", std::to_string(*options.LeftIndentTwips));
    }
    // Re-reading the edited paragraph keeps its cached text in step with its runs without
    // rebuilding the part's index.
    paragraph = ReadParagraph(paragraph.paragraph);
    return match.begin + written;
}

bool WordDocument::Replace(std::string_view placeholder, std::string_view text,
                           const ReplaceOptions& options) {
    const auto match = FindFrom(placeholder, Match{});
    if (!match) {
        return false;
    }
    ReplaceAt(*match, placeholder, text, options);
    return true;
}

int WordDocument::ReplaceAll(std::string_view placeholder, std::string_view text,
                             const ReplaceOptions& options, int limit) {
    int count = 0;
    Match from;
    while (count < limit) {
        const auto match = FindFrom(placeholder, from);
        if (!match) {
            break;
        }
        from = *match;
        from.begin = ReplaceAt(*match, placeholder, text, options);
        ++count;
    }
    return count;
}

int WordDocument::Count(std::string_view placeholder) {
    int count = 0;
    for (const auto& part : SearchParts()) {
        for (const auto& paragraph : PartText(part)) {
            // Each search restarts after the end of the previous match, so occurrences are counted
            // without overlap. Every searched part is read in full.
            for (std::size_t at = FindWholeWord(paragraph.text, placeholder); at != std::string::npos;
                 at = FindWholeWord(paragraph.text, placeholder, at + placeholder.size())) {
                ++count;
            }
        }
    }
    return count;
}

// A body bookmark with this name wins. When there is none, placeholder text is looked for, and it
// is used only when found in the main part; that text is removed. A first match in a header or
// footer gives no anchor.
std::optional<Anchor> WordDocument::FindAnchor(std::string_view name) {
    pugi::xml_node body = Body();
    const std::string wanted(name);
    pugi::xml_node bookmark = body.find_node([&](pugi::xml_node node) {
        return NameIs(node, "w:bookmarkStart") && wanted == node.attribute("w:name").value();
    });
    if (bookmark) {
        pugi::xml_node paragraph = bookmark;
        while (paragraph && !NameIs(paragraph, "w:p")) {
            paragraph = paragraph.parent();
        }
        // A bookmark outside any paragraph marks the next w:p among its following siblings; with
        // none, the text search below is tried.
        if (!paragraph) {
            // A bookmark between paragraphs marks the paragraph after it.
            for (pugi::xml_node next = bookmark.next_sibling(); next; next = next.next_sibling()) {
                if (std::strcmp(next.name(), "w:p") == 0) {
                    paragraph = next;
                    break;
                }
            }
        }
        if (paragraph) {
            return Anchor(*this, paragraph); // what the anchor adds drops the text it changes
        }
    }
    const auto match = FindFrom(name, Match{});
    if (!match || match->part != 0) {
        return std::nullopt;
    }
    // The paragraph node is taken before ReplaceAt, which removes only the placeholder's runs and
    // keeps the paragraph.
    pugi::xml_node paragraph = PartText(mainPart_)[match->paragraph].paragraph;
    ReplaceAt(*match, name, "", {}); // keeps the paragraph's text up to date
    return Anchor(*this, paragraph);
}

int WordDocument::FormatParagraphs(std::string_view text, const ParagraphFormat& format) {
    int changed = 0;
    for (const auto& part : SearchParts()) {
        bool touched = false;
        for (const auto& paragraph : PartText(part)) {
            if (FindWholeWord(paragraph.text, text) != std::string::npos) {
                // A part is fetched for change only once it has a match; parts without one are
                // only read.
                if (!touched) {
                    package_.Xml(part);
                    touched = true;
                }
                ApplyParagraphFormat(ParagraphProperties(paragraph.paragraph), format);
                ++changed;
            }
        }
    }
    return changed;
}

// Finds the first occurrence of the placeholder in any searched part and climbs to its enclosing
// w:tr. A placeholder outside a table gives a null node. The part's index is dropped because the
// callers add and remove rows.
pugi::xml_node WordDocument::TableRowForEdit(std::string_view placeholder) {
    const auto match = FindFrom(placeholder, Match{});
    if (!match) {
        return {};
    }
    const std::string part = SearchParts()[match->part];
    pugi::xml_node row = PartText(part)[match->paragraph].paragraph;
    while (row && std::strcmp(row.name(), "w:tr") != 0) {
        row = row.parent();
    }
    if (row) {
        package_.Xml(part);
        InvalidateText(part);
    }
    return row;
}

bool WordDocument::RepeatTableRow(std::string_view placeholder, int count) {
    const pugi::xml_node row = TableRowForEdit(placeholder);
    if (!row) {
        return false;
    }
    pugi::xml_node last = row;
    // Each copy goes after the previous one, so count 3 leaves the row and two copies in order.
    // Count 1 leaves the table unchanged, and count 0 or less removes the row.
    for (int copy = 1; copy < count; ++copy) {
        last = row.parent().insert_copy_after(row, last);
    }
    if (count <= 0) {
        row.parent().remove_child(row);
    }
    return true;
}

namespace {

// Empties the cell down to its first paragraph and writes `text` there in the formatting of the
// cell's first run.
void SetCellText(pugi::xml_node cell, std::string_view text) {
    pugi::xml_node paragraph = cell.child("w:p");
    if (!paragraph) {
        paragraph = cell.append_child("w:p");
    }
    // Only the cell's first paragraph survives.
    while (pugi::xml_node extra = paragraph.next_sibling("w:p")) {
        cell.remove_child(extra);
    }
    pugi::xml_document runFormat;
    // The first run's properties are kept in a separate document because the run itself is deleted
    // below; the paragraph mark's properties inside w:pPr do not match.
    if (pugi::xml_node rPr = paragraph.find_node([](pugi::xml_node node) {
            return std::strcmp(node.name(), "w:rPr") == 0 && std::strcmp(node.parent().name(), "w:r") == 0;
        })) {
        runFormat.append_copy(rPr);
    }
    // Everything but w:pPr is removed, so paragraph formatting stays while old runs, bookmarks and
    // fields go.
    for (pugi::xml_node child = paragraph.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        if (std::strcmp(child.name(), "w:pPr") != 0) {
            paragraph.remove_child(child);
        }
        child = next;
    }
    // Empty text leaves the cell with its single paragraph and no run.
    if (text.empty()) {
        return;
    }
    pugi::xml_node run = paragraph.append_child("w:r");
    if (runFormat.first_child()) {
        run.append_copy(runFormat.first_child());
    }
    AppendRunContent(run, text);
}

} // namespace

// Works on top-level paragraphs and tables of the body. The section starts after a paragraph whose
// text equals `sectionHeading` exactly, and ends before one equal to `sectionEnd`, or at the
// body's end when that is empty. A paragraph whose text begins with any of `blockStarts` opens a
// block, and units before the first block are left alone. Every paragraph in a block gets
// keepLines, and all but the block's last get keepNext. With units [start, paragraph, 3-paragraph
// table, start], the first two units and the table's first two paragraphs get keepNext, and 2 is
// returned.
int WordDocument::KeepBlocksTogether(std::string_view sectionHeading,
                                     std::initializer_list<std::string_view> blockStarts,
                                     std::string_view sectionEnd) {
    const auto textOf = [](pugi::xml_node node) {
        std::string text;
        // A node's text is the plain concatenation of its w:t elements, so tabs and breaks add
        // nothing to the comparison.
        for (auto t : node.select_nodes(".//w:t")) {
            text += t.node().text().get();
        }
        return text;
    };
    const auto startsBlock = [&](std::string_view text) {
        return std::any_of(blockStarts.begin(), blockStarts.end(),
                           [&](std::string_view start) { return text.substr(0, start.size()) == start; });
    };
    // The section's paragraphs and tables, and whether each begins a block.
    std::vector<pugi::xml_node> units;
    std::vector<bool> starts;
    bool inSection = false;
    for (pugi::xml_node node = Body().first_child(); node; node = node.next_sibling()) {
        const bool paragraph = std::strcmp(node.name(), "w:p") == 0;
        if (!paragraph && std::strcmp(node.name(), "w:tbl") != 0) {
            continue;
        }
        const std::string text = textOf(node);
        if (!inSection) {
            inSection = paragraph && text == sectionHeading;
            continue;
        }
        if (paragraph && !sectionEnd.empty() && text == sectionEnd) {
            break;
        }
        units.push_back(node);
        starts.push_back(paragraph && startsBlock(text));
    }
    int blocks = 0;
    bool inBlock = false;
    for (std::size_t i = 0; i < units.size(); ++i) {
        blocks += starts[i] ? 1 : 0;
        inBlock = inBlock || starts[i];
        if (!inBlock) {
            continue;
        }
        const bool lastOfBlock = i + 1 == units.size() || starts[i + 1];
        std::vector<pugi::xml_node> paragraphs;
        if (std::strcmp(units[i].name(), "w:p") == 0) {
            paragraphs.push_back(units[i]);
        } else {
            for (auto p : units[i].select_nodes(".//w:p")) {
                paragraphs.push_back(p.node());
            }
        }
        for (std::size_t k = 0; k < paragraphs.size(); ++k) {
            pugi::xml_node pPr = ParagraphProperties(paragraphs[k]);
            // The last paragraph of a table still ties the table to what follows it in the block.
            if (!lastOfBlock || (k + 1 < paragraphs.size() && std::strcmp(units[i].name(), "w:tbl") == 0)) {
                ParagraphProperty(pPr, "w:keepNext");
            }
            ParagraphProperty(pPr, "w:keepLines");
        }
    }
    // Paragraph properties of the main part changed, so its index is dropped.
    package_.Xml(mainPart_);
    InvalidateText(mainPart_);
    return blocks;
}

// The template row is copied before itself once per entry of `rows`, keeping their order, and is
// then removed. Missing columns get empty cells and extra texts are ignored. An empty `rows` just
// removes the template row.
bool WordDocument::FillTableRows(std::string_view placeholder,
                                 const std::vector<std::vector<std::string>>& rows) {
    const pugi::xml_node row = TableRowForEdit(placeholder);
    if (!row) {
        return false;
    }
    pugi::xml_node table = row.parent();
    for (const auto& texts : rows) {
        pugi::xml_node copy = table.insert_copy_before(row, row);
        std::size_t column = 0;
        for (pugi::xml_node cell : copy.children("w:tc")) {
            SetCellText(cell, column < texts.size() ? std::string_view(texts[column]) : std::string_view());
            ++column;
        }
    }
    table.remove_child(row);
    return true;
}

void WordDocument::AlignAllParagraphs(Alignment alignment) {
    ParagraphFormat format;
    format.Align = alignment;
    // The index includes nested paragraphs, such as those in tables and text boxes, so they are
    // aligned too; headers and footers are not.
    for (const auto& paragraph : PartText(mainPart_)) {
        ApplyParagraphFormat(ParagraphProperties(paragraph.paragraph), format);
    }
    package_.Xml(mainPart_);
}

std::string WordDocument::MainText() {
    std::string out;
    // Each paragraph, nested ones included after their container, is followed by one newline.
    for (const auto& paragraph : PartText(mainPart_)) {
        out += paragraph.text;
        out += '\n';
    }
    return out;
}

} // namespace zova::office
