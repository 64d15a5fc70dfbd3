// Inserting another document's body: its content comes over with everything it refers to.

#include "documents/office/content.h"
#include "documents/office/ooxml_names.h"
#include "documents/office/word_document.h"
#include "documents/office/word_xml.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace zova::office {
namespace {

// A thin wrapper over NameIs for single-name tests, used in RenameParagraphStyles and in the
// lambda that finds picture bullet references.
bool Is(pugi::xml_node node, const char* name) {
    return NameIs(node, name);
}

// The elements the merge acts on. A merge looks at every element of the inserted body, so each
// name is classified once, by its length and bytes, instead of compared with every name in turn.
enum class Kind {
    Other,
    Paragraph,
    ParagraphProperties,
    SectionProperties,
    // One kind for three names: w:commentRangeStart, w:commentRangeEnd and w:commentReference.
    CommentMark,
    FootnoteReference,
    EndnoteReference,
    // Covers w:pStyle, w:rStyle and w:tblStyle; each carries the style id in w:val.
    StyleReference,
    NumberingId,
    NumberingProperties,
    // The wp:docPr element of a drawing, whose "id" attribute RenumberIds rewrites.
    DrawingProperties,
    BookmarkStart,
    BookmarkEnd,
};

// Switches on the length of the part after "w:" and then compares one or two candidates. For
// example, "w:pStyle" leaves "pStyle", length 6, which gives StyleReference. An empty name or "w"
// stops at the first or second character test, so nothing is read past the terminator.
Kind Classify(const char* name) {
    if (name[0] == 'w' && name[1] == ':') {
        const std::string_view local(name + 2);
        switch (local.size()) {
        case 1:
            return local == "p" ? Kind::Paragraph : Kind::Other;
        case 3:
            return local == "pPr" ? Kind::ParagraphProperties : Kind::Other;
        case 5:
            return local == "numId"   ? Kind::NumberingId
                   : local == "numPr" ? Kind::NumberingProperties
                                      : Kind::Other;
        case 6:
            return local == "sectPr"                        ? Kind::SectionProperties
                   : local == "pStyle" || local == "rStyle" ? Kind::StyleReference
                                                            : Kind::Other;
        case 8:
            return local == "tblStyle" ? Kind::StyleReference : Kind::Other;
        case 11:
            return local == "bookmarkEnd" ? Kind::BookmarkEnd : Kind::Other;
        case 13:
            return local == "bookmarkStart" ? Kind::BookmarkStart : Kind::Other;
        case 15:
            return local == "commentRangeEnd" ? Kind::CommentMark : Kind::Other;
        case 16:
            return local == "commentReference"   ? Kind::CommentMark
                   : local == "endnoteReference" ? Kind::EndnoteReference
                                                 : Kind::Other;
        case 17:
            return local == "commentRangeStart"   ? Kind::CommentMark
                   : local == "footnoteReference" ? Kind::FootnoteReference
                                                  : Kind::Other;
        default:
            return Kind::Other;
        }
    }
    // Only names without the "w:" prefix get here, and of those only wp:docPr is of interest.
    return std::strcmp(name, "wp:docPr") == 0 ? Kind::DrawingProperties : Kind::Other;
}

// A pugixml writer that gathers the output in memory, so a node can be turned into a string.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Copies the node into its own document and removes w:default from the copied top element only, so
// two styles that differ just in being the default give the same text. The output is raw, with no
// declaration, so the string can serve as a map key (mergedStyles_) and be compared with
// StyleMemo::DefaultXml.
std::string Serialised(pugi::xml_node node) {
    pugi::xml_document copy;
    pugi::xml_node element = copy.append_copy(node);
    element.remove_attribute("w:default");
    StringWriter out;
    copy.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return std::move(out.out);
}

// Whether the two would be written alike (what Serialised compares) without writing them.
bool SameXml(pugi::xml_node a, pugi::xml_node b, bool top = true) {
    if (a.type() != b.type() || std::strcmp(a.name(), b.name()) != 0 ||
        std::strcmp(a.value(), b.value()) != 0) {
        return false;
    }
    pugi::xml_attribute x = a.first_attribute();
    pugi::xml_attribute y = b.first_attribute();
    for (;; x = x.next_attribute(), y = y.next_attribute()) {
        // The skip is redone on every step because w:default may sit anywhere in the attribute
        // list, not only first.
        while (top && x && std::strcmp(x.name(), "w:default") == 0) {
            x = x.next_attribute();
        }
        while (top && y && std::strcmp(y.name(), "w:default") == 0) {
            y = y.next_attribute();
        }
        if (!x || !y) {
            break;
        }
        if (std::strcmp(x.name(), y.name()) != 0 || std::strcmp(x.value(), y.value()) != 0) {
            return false;
        }
    }
    // One side still has attributes left once the other has run out, so the lists differ in
    // length.
    if (x || y) {
        return false;
    }
    pugi::xml_node i = a.first_child();
    pugi::xml_node j = b.first_child();
    for (; i && j; i = i.next_sibling(), j = j.next_sibling()) {
        if (!SameXml(i, j, false)) {
            return false;
        }
    }
    // Equal only when both child lists end together; a trailing extra child on either side makes
    // the nodes differ.
    return !i && !j;
}

// A missing attribute reads as 0, so an empty target starts counting from the floor each caller
// sets.
int IntValue(pugi::xml_attribute attribute) {
    return attribute.as_int(0);
}

// Builds eight uppercase hex digits, each from the low four bits of one random_device draw. A
// copied abstract numbering definition gets this value as its own w:nsid.
std::string RandomNsid() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::random_device random;
    std::string out;
    for (int i = 0; i < 8; ++i) {
        out += kDigits[random() & 15];
    }
    return out;
}

// One instance serves one merge. Run copies the source body in front of the anchor paragraph, then
// records what the copies refer to in a single walk. The later steps work only from those records.
// mergedStyles_, styleMemos_ and ids_ belong to the caller and outlive the instance, so successive
// merges into one target build on each other.
class BodyMerger {
public:
    // Holds only references, so both documents and the three shared containers must outlive the
    // merger.
    BodyMerger(WordDocument& target, WordDocument& source, std::map<std::string, std::string>& mergedStyles,
               std::map<std::string, StyleMemo, std::less<>>& styleMemos, std::optional<BodyIds>& ids)
        : target_(target), source_(source), tp_(target.GetPackage()), sp_(source.GetPackage()),
          mergedStyles_(mergedStyles), styleMemos_(styleMemos), ids_(ids) {}

    // The order of the steps matters. MergeStyles must run before MergeNumbering, because
    // numbering reads the style copies and the style map. Notes sit in a scratch document until
    // AppendNotes, so their style, numbering, relationship and id rewrites must all happen before
    // they are copied into the target. NotesPart must exist before the notes' relationships can be
    // added to it.
    void Run(pugi::xml_node anchorParagraph) {
        // The target's ids as they are before the body comes in: what comes in gets new ones.
        if (!ids_) {
            FindIds(target_.Body(), ids_.emplace());
        }
        // The body is copied once, into its place, and adapted there.
        target_.MainXml();
        pugi::xml_node parent = anchorParagraph.parent();
        std::vector<pugi::xml_node> inserted;
        // Each top-level element is inserted before the anchor, so the source order is kept ahead
        // of the anchor paragraph. Text and other non-element nodes are not copied. The body's
        // closing w:sectPr is also left out, so the target keeps its own final section settings.
        for (pugi::xml_node child :
             sp_.ReadXml(source_.MainPart()).document_element().child("w:body").children()) {
            if (child.type() == pugi::node_element && Classify(child.name()) != Kind::SectionProperties) {
                inserted.push_back(parent.insert_copy_before(child, anchorParagraph));
            }
        }
        // One walk finds everything the body refers to; the steps below work on what it found.
        for (pugi::xml_node node : inserted) {
            // The parent is passed so that top-level comment marks can be removed. body=true means
            // footnote and endnote references are collected and their relationships go to
            // bodyRelationships_.
            Take(parent, node, Kind::Other, true, bodyRelationships_);
        }
        // Holds the copied notes outside any part until AppendNotes copies them into the target.
        // It is destroyed when Run returns, so kind.holder is valid only during Run.
        pugi::xml_document scratch;
        pugi::xml_node all = scratch.append_child("all");
        // Index 0 is footnotes and index 1 is endnotes, matching the index Visit uses for
        // references.
        for (NoteKind& kind : kinds_) {
            kind.holder = all.append_child("notes");
            CollectNotes(kind);
        }
        for (NoteKind& kind : kinds_) {
            // Notes are walked with body=false, so section breaks and comment marks inside them
            // stay and note references inside notes are not collected. Their styles, numbering,
            // drawing and bookmark ids are still recorded, and their r: attributes go to the
            // kind's own list, because those resolve against the notes part.
            Walk(kind.holder, Kind::Other, false, kind.relationships);
        }
        MergeStyles();
        MergeNumbering();
        MergeRelationships(bodyRelationships_, source_.MainPart(), target_.MainPart());
        for (NoteKind& kind : kinds_) {
            // Only kinds that kept at least one note get a target part. A body whose references
            // all pointed at missing notes creates none.
            if (kind.holder.first_child()) {
                kind.targetPart = NotesPart(kind);
                MergeRelationships(kind.relationships, kind.sourcePart, kind.targetPart);
            }
        }
        // Prefixes declared on the source root are added to the target root when missing, so the
        // copied elements and attributes keep a declared namespace.
        MergeNamespaces(source_.MainPart(), target_.MainXml());
        // Must come before AppendNotes, because drawing and bookmark nodes inside notes are
        // rewritten in the scratch copies that AppendNotes then copies.
        RenumberIds();
        for (NoteKind& kind : kinds_) {
            if (kind.holder.first_child()) {
                MergeNamespaces(kind.sourcePart, tp_.Xml(kind.targetPart));
                AppendNotes(kind);
            }
        }
        target_.InvalidateText();
    }

private:
    // Describes one of the two note types. The four name fields and the relationship and content
    // type are fixed; sourcePart, targetPart, holder and the two vectors are filled during Run.
    struct NoteKind {
        const char* element;  // w:footnote
        const char* root;     // w:footnotes
        const char* settings; // w:footnotePr
        const char* stem;     // footnotes
        std::string_view relationship;
        std::string_view contentType;
        std::string sourcePart;
        std::string targetPart;
        // The w:notes child of the scratch document that collects this kind's copied notes, one
        // per distinct source id.
        pugi::xml_node holder;
        std::vector<pugi::xml_node> references;         // in the body
        std::vector<pugi::xml_attribute> relationships; // of the copied notes
    };

    // A drawing or bookmark node whose id RenumberIds rewrites; kind tells which of the three it
    // is.
    struct IdNode {
        pugi::xml_node node;
        Kind kind;
    };

    // The next sibling is read before Take runs, because Take may remove the child, and a removed
    // node can no longer lead to its sibling.
    void Walk(pugi::xml_node parent, Kind parentKind, bool body,
              std::vector<pugi::xml_attribute>& relationships) {
        for (pugi::xml_node child = parent.first_child(); child;) {
            const pugi::xml_node next = child.next_sibling();
            if (child.type() == pugi::node_element) {
                Take(parent, child, parentKind, body, relationships);
            }
            child = next;
        }
    }

    // In the body, only a w:sectPr inside w:pPr is dropped, which is a section break within the
    // text; the body-level one was skipped in Run. A removed node's subtree is never visited, so
    // nothing inside it is recorded.
    void Take(pugi::xml_node parent, pugi::xml_node node, Kind parentKind, bool body,
              std::vector<pugi::xml_attribute>& relationships) {
        const Kind kind = Classify(node.name());
        // Section breaks would split the target's sections; comments live in a part we do not carry
        // over, so their marks would dangle.
        if (body && ((kind == Kind::SectionProperties && parentKind == Kind::ParagraphProperties) ||
                     kind == Kind::CommentMark)) {
            parent.remove_child(node);
            return;
        }
        Visit(node, kind, parentKind, body, relationships);
        Walk(node, kind, body, relationships);
    }

    // Records the node in whichever list its kind calls for. Every attribute with the "r:" prefix
    // is kept whatever its element, since each one holds a relationship id of the part being
    // copied.
    void Visit(pugi::xml_node node, Kind kind, Kind parentKind, bool body,
               std::vector<pugi::xml_attribute>& relationships) {
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            if (name[0] == 'r' && name[1] == ':') {
                relationships.push_back(attribute);
            }
        }
        switch (kind) {
        case Kind::Paragraph:
            // child() on a missing w:pPr returns an empty node, so a paragraph without properties
            // also counts as unstyled. Paragraphs nested in tables or notes are included too.
            if (!node.child("w:pPr").child("w:pStyle")) {
                unstyled_.push_back(node);
            }
            break;
        case Kind::StyleReference:
            styleReferences_.push_back(node);
            break;
        case Kind::NumberingId:
            // Only a w:numId directly inside w:numPr is a list reference.
            if (parentKind == Kind::NumberingProperties) {
                numberingReferences_.push_back(node);
            }
            break;
        case Kind::DrawingProperties:
        case Kind::BookmarkStart:
        case Kind::BookmarkEnd:
            idNodes_.push_back({node, kind});
            break;
        case Kind::FootnoteReference:
        case Kind::EndnoteReference:
            if (body) {
                // References are gathered only from the body, so CollectNotes copies just the
                // notes the body points at.
                kinds_[kind == Kind::FootnoteReference ? 0 : 1].references.push_back(node);
            }
            break;
        default:
            break;
        }
    }

    // Copies the notes the body refers to; a reference to a note that does not exist is dropped.
    void CollectNotes(NoteKind& kind) {
        if (kind.references.empty()) {
            return;
        }
        kind.sourcePart = sp_.RelatedPart(source_.MainPart(), kind.relationship);
        pugi::xml_node notes;
        if (!kind.sourcePart.empty() && sp_.HasPart(kind.sourcePart)) {
            notes = sp_.ReadXml(kind.sourcePart).document_element();
        }
        std::vector<pugi::xml_node> kept;
        std::set<std::string> copied;
        for (pugi::xml_node reference : kind.references) {
            // Copied into a string because it is used after the reference may have been removed.
            const std::string id = reference.attribute("w:id").value();
            pugi::xml_node note =
                notes ? notes.find_child_by_attribute(kind.element, "w:id", id.c_str()) : pugi::xml_node();
            if (!note) {
                // The reference element itself is removed; the run that contained it stays.
                reference.parent().remove_child(reference);
                continue;
            }
            kept.push_back(reference);
            if (copied.insert(id).second) {
                kind.holder.append_copy(note);
            }
        }
        kind.references = std::move(kept);
    }
    // The target's notes part, created with the separator notes the word processor expects.
    std::string NotesPart(const NoteKind& kind) {
        std::string part = tp_.RelatedPart(target_.MainPart(), kind.relationship);
        if (!part.empty() && tp_.HasPart(part)) {
            return part;
        }
        part = tp_.UniquePartName(std::string("word/") + kind.stem, ".xml");
        pugi::xml_node root =
            tp_.CreateXml(part, kind.contentType, kind.root, {{"xmlns:w", std::string(ooxml::kWordNs)}})
                .document_element();
        pugi::xml_node special = target_.Settings().document_element();
        pugi::xml_node properties = special.child(kind.settings);
        if (!properties) {
            // Children of settings have a fixed order, so the new properties element is placed by
            // OrderedChild against the listed sibling names instead of being appended.
            properties = OrderedChild(special, kind.settings,
                                      {"w:hdrShapeDefaults",
                                       "w:footnotePr",
                                       "w:endnotePr",
                                       "w:compat",
                                       "w:docVars",
                                       "w:rsids",
                                       "m:mathPr",
                                       "w:attachedSchema",
                                       "w:themeFontLang",
                                       "w:clrSchemeMapping",
                                       "w:doNotIncludeSubdocsInStats",
                                       "w:doNotAutoCompressPictures",
                                       "w:forceUpgrade",
                                       "w:captions",
                                       "w:readModeInkLockDown",
                                       "w:smartTagType",
                                       "sl:schemaLibrary",
                                       "w:shapeDefaults",
                                       "w:doNotEmbedSmartTags",
                                       "w:decimalSymbol",
                                       "w:listSeparator"});
        }
        const std::pair<const char*, const char*> separators[] = {{"separator", "-1"},
                                                                  {"continuationSeparator", "0"}};
        for (const auto& [type, id] : separators) {
            pugi::xml_node note = root.append_child(kind.element);
            note.append_attribute("w:type") = type;
            note.append_attribute("w:id") = id;
            pugi::xml_node paragraph = note.append_child("w:p");
            pugi::xml_node spacing = paragraph.append_child("w:pPr").append_child("w:spacing");
            spacing.append_attribute("w:after") = "0";
            spacing.append_attribute("w:line") = "240";
            spacing.append_attribute("w:lineRule") = "auto";
            paragraph.append_child("w:r").append_child((std::string("w:") + type).c_str());
            // The settings properties list the same ids as the notes part.
            properties.append_child(kind.element).append_attribute("w:id") = id;
        }
        tp_.AddRelationship(target_.MainPart(), kind.relationship,
                            Package::RelativeTarget(target_.MainPart(), part));
        return part;
    }

    // Appends the collected notes under new ids and points the body's references at them.
    void AppendNotes(const NoteKind& kind) {
        pugi::xml_node root = tp_.Xml(kind.targetPart).document_element();
        int next = 1;
        for (pugi::xml_node note : root.children(kind.element)) {
            next = std::max(next, IntValue(note.attribute("w:id")) + 1);
        }
        std::map<std::string, std::string> ids;
        for (pugi::xml_node note : kind.holder.children()) {
            pugi::xml_node copy = root.append_copy(note);
            ids[note.attribute("w:id").value()] = std::to_string(next);
            copy.attribute("w:id").set_value(next++);
        }
        for (pugi::xml_node reference : kind.references) {
            // Every kept reference has an entry here, because CollectNotes dropped those whose
            // note was not copied.
            reference.attribute("w:id").set_value(ids[reference.attribute("w:id").value()].c_str());
        }
    }

    // Runs only when the source has a styles part. It brings in the styles the body and notes use,
    // closed over w:basedOn, w:next and w:link. A style absent from the target keeps its id. One
    // identical to the target's, apart from w:default, maps to it. One that clashes gets a new id.
    // It then rewrites the references and stores a memo keyed by the content of the source styles
    // part.
    void MergeStyles() {
        const std::string sourcePart = sp_.RelatedPart(source_.MainPart(), ooxml::kRelStyles);
        if (sourcePart.empty() || !sp_.HasPart(sourcePart)) {
            return;
        }
        // The same styles merged again (one page per person or organisation) map as they did the
        // first time: the target only ever gains styles, so every earlier decision still holds.
        const std::string memoKey = sp_.ContentKey(sourcePart);
        // When ReuseStyles returns false it has changed nothing, so the full merge starts from an
        // untouched body.
        if (const auto memo = styleMemos_.find(memoKey);
            memo != styleMemos_.end() && ReuseStyles(memo->second)) {
            return;
        }
        pugi::xml_node sourceStyles = sp_.ReadXml(sourcePart).document_element();
        std::map<std::string, pugi::xml_node> sourceById;
        std::string defaultParagraphStyle;
        for (pugi::xml_node style : sourceStyles.children("w:style")) {
            // If two source styles share an id, the later one wins.
            sourceById[style.attribute("w:styleId").value()] = style;
            if (std::strcmp(style.attribute("w:type").value(), "paragraph") == 0 &&
                (std::strcmp(style.attribute("w:default").value(), "1") == 0 ||
                 std::strcmp(style.attribute("w:default").value(), "true") == 0)) {
                // A paragraph-type style with w:default "1" or "true"; if there are several, the
                // last one counts.
                defaultParagraphStyle = style.attribute("w:styleId").value();
            }
        }
        pugi::xml_node targetStyles = TargetStyles();
        std::map<std::string, pugi::xml_node> targetById;
        std::set<std::string> targetNames;
        for (pugi::xml_node style : targetStyles.children("w:style")) {
            targetById[style.attribute("w:styleId").value()] = style;
            // Display names are kept as well, because copied styles must not show a name the
            // target already uses.
            targetNames.insert(style.child("w:name").attribute("w:val").value());
        }
        StyleMemo memo;
        if (!defaultParagraphStyle.empty()) {
            memo.DefaultParagraphStyle = defaultParagraphStyle;
            // Stored for ReuseStyles, which compares it with the target's style of the same id on
            // later merges.
            memo.DefaultXml = Serialised(sourceById[defaultParagraphStyle]);
            // Paragraphs without a style take the source's default; keep that look explicitly when
            // the target's default paragraph style is a different one.
            const auto same = targetById.find(defaultParagraphStyle);
            if (same == targetById.end() || !SameXml(same->second, sourceById[defaultParagraphStyle])) {
                StyleUnstyledParagraphs(defaultParagraphStyle);
            }
        }
        // Collects the closure of the referenced ids. For example, a reference to Heading1, which
        // is basedOn and next Normal, pushes Normal twice. The second Normal is skipped by used.
        // Ids that are not in the source are remembered as absent and never copied.
        std::vector<std::string> pending;
        for (pugi::xml_node reference : styleReferences_) {
            pending.emplace_back(reference.attribute("w:val").value());
        }
        std::set<std::string> used;
        while (!pending.empty()) {
            const std::string id = pending.back();
            pending.pop_back();
            const auto it = sourceById.find(id);
            if (it == sourceById.end()) {
                memo.Styles[id].InSource = false;
                continue;
            }
            if (!used.insert(id).second) {
                continue;
            }
            StyleMemo::Style& remembered = memo.Styles[id];
            remembered.InSource = true;
            for (const char* link : {"w:basedOn", "w:next", "w:link"}) {
                if (pugi::xml_node reference = it->second.child(link)) {
                    pending.emplace_back(reference.attribute("w:val").value());
                    // The links are kept in the memo so that ReuseStyles can rebuild the same
                    // closure without reading the source styles.
                    remembered.Links.emplace_back(reference.attribute("w:val").value());
                }
            }
        }
        // Ids that stay as they are first, so a renamed style never takes one of them.
        std::set<std::string> taken;
        for (const auto& entry : targetById) {
            taken.insert(entry.first);
        }
        std::vector<std::string> clashing;
        // Ids absent from the target are handled first and added to taken, so the later renames in
        // the clashing loop cannot pick one of them.
        for (const std::string& id : used) {
            const auto clash = targetById.find(id);
            if (clash == targetById.end()) {
                styleMap_[id] = id;
                taken.insert(id);
                // Keyed by serialised XML, so a later merge that meets the same style under a
                // clashing id can map to this id instead of copying it again.
                mergedStyles_[Serialised(sourceById[id])] = id;
                copiedStyles_.push_back(sourceById[id]);
            } else if (SameXml(clash->second, sourceById[id])) {
                styleMap_[id] = id;
            } else {
                clashing.push_back(id);
            }
        }
        for (const std::string& id : clashing) {
            // A page merged again (one per organisation) reuses the copy made the first time.
            const std::string key = Serialised(sourceById[id]);
            if (const auto earlier = mergedStyles_.find(key);
                earlier != mergedStyles_.end() && targetById.count(earlier->second) != 0) {
                styleMap_[id] = earlier->second;
                continue;
            }
            std::string newId = id;
            // Adds the lowest free suffix. If the target has Heading1 and Heading1_1, a clashing
            // Heading1 becomes Heading1_2.
            for (int n = 1; taken.count(newId) != 0; ++n) {
                newId = id + "_" + std::to_string(n);
            }
            taken.insert(newId);
            styleMap_[id] = newId;
            mergedStyles_[key] = newId;
            copiedStyles_.push_back(sourceById[id]);
        }
        if (!copiedStyles_.empty()) {
            target_.Styles(); // the part is about to change
        }
        // Each copy drops w:default, so the target's own defaults stay in charge. It takes its
        // mapped id.
        for (const pugi::xml_node style : copiedStyles_) {
            pugi::xml_node copy = targetStyles.append_copy(style);
            copy.remove_attribute("w:default");
            copy.attribute("w:styleId").set_value(styleMap_[style.attribute("w:styleId").value()].c_str());
            if (pugi::xml_node name = copy.child("w:name")) {
                std::string value = name.attribute("w:val").value();
                if (targetNames.count(value) != 0) {
                    // A display name already in the target gets " (n)" with the lowest free n. For
                    // example, "Heading 1" becomes "Heading 1 (1)", or "Heading 1 (2)" if that is
                    // also used.
                    for (int n = 1; targetNames.count(value) != 0; ++n) {
                        value = std::string(name.attribute("w:val").value()) + " (" + std::to_string(n) + ")";
                    }
                    name.attribute("w:val").set_value(value.c_str());
                }
                targetNames.insert(value);
            }
            // Links follow the renamed ids. A link to a style that is not in the map, such as one
            // missing from the source, is removed so it cannot point at an unrelated target style.
            for (const char* link : {"w:basedOn", "w:next", "w:link"}) {
                if (pugi::xml_node reference = copy.child(link)) {
                    const auto mapped = styleMap_.find(reference.attribute("w:val").value());
                    if (mapped != styleMap_.end()) {
                        reference.attribute("w:val").set_value(mapped->second.c_str());
                    } else {
                        copy.remove_child(reference);
                    }
                }
            }
            // Kept so that MergeNumbering can find the list references inside copied styles.
            targetStyleCopies_.push_back(copy);
        }
        // Every mapped id gets its target id. Ids that were never in the source have no target id
        // here, and ReuseStyles skips them through InSource.
        for (const auto& [id, targetId] : styleMap_) {
            memo.Styles[id].TargetId = targetId;
        }
        RenameStyleReferences();
        styleMemos_[memoKey] = std::move(memo);
    }

    // Maps the styles as an earlier merge of the same styles did; false when the body refers to a
    // style that merge did not meet (then the full merge runs).
    bool ReuseStyles(const StyleMemo& memo) {
        bool styleUnstyled = false;
        if (!memo.DefaultParagraphStyle.empty() && !unstyled_.empty()) {
            pugi::xml_node same; // the last of equal ids counts, as in a full merge
            for (pugi::xml_node style : TargetStyles().children("w:style")) {
                if (memo.DefaultParagraphStyle == style.attribute("w:styleId").value()) {
                    same = style;
                }
            }
            // The default look must be made explicit when the target no longer has that id, or has
            // it with different XML than the source default had.
            styleUnstyled = !same || Serialised(same) != memo.DefaultXml;
        }
        // The views point into attribute values and memo strings, which do not change until the
        // loop has finished.
        std::vector<std::string_view> pending;
        for (pugi::xml_node reference : styleReferences_) {
            pending.emplace_back(reference.attribute("w:val").value());
        }
        if (styleUnstyled) {
            pending.emplace_back(memo.DefaultParagraphStyle);
        }
        std::map<std::string, std::string> styleMap;
        while (!pending.empty()) {
            const std::string_view id = pending.back();
            pending.pop_back();
            const auto it = memo.Styles.find(id);
            if (it == memo.Styles.end()) {
                return false;
            }
            // An id already mapped, or one the source lacked, is not followed further, so cycles
            // through w:next or w:link end.
            if (!it->second.InSource || !styleMap.emplace(it->first, it->second.TargetId).second) {
                continue;
            }
            for (const std::string& link : it->second.Links) {
                pending.emplace_back(link);
            }
        }
        if (styleUnstyled) {
            StyleUnstyledParagraphs(memo.DefaultParagraphStyle);
        }
        styleMap_ = std::move(styleMap);
        RenameStyleReferences();
        return true;
    }

    // The target's styles for reading: merging styles that are there already leaves the part as it
    // was, to be copied into the saved package unchanged. A target without styles gets them here.
    pugi::xml_node TargetStyles() {
        const std::string part = tp_.RelatedPart(target_.MainPart(), ooxml::kRelStyles);
        if (part.empty() || !tp_.HasPart(part)) {
            return target_.Styles().document_element();
        }
        return tp_.ReadXml(part).document_element();
    }

    // Gives each recorded unstyled paragraph a w:pStyle with the given id. The new element is
    // added to styleReferences_, so the rename pass maps it like any other reference.
    void StyleUnstyledParagraphs(const std::string& style) {
        for (pugi::xml_node paragraph : unstyled_) {
            pugi::xml_node reference = ParagraphProperty(ParagraphProperties(paragraph), "w:pStyle");
            SetAttribute(reference, "w:val", style);
            styleReferences_.push_back(reference);
        }
    }

    // References whose id is not in the map, such as styles the source lacked, keep their value.
    void RenameStyleReferences() {
        for (pugi::xml_node reference : styleReferences_) {
            const auto mapped = styleMap_.find(reference.attribute("w:val").value());
            if (mapped != styleMap_.end()) {
                reference.attribute("w:val").set_value(mapped->second.c_str());
            }
        }
    }

    // Used on copied abstract numbering definitions, where a level's w:pStyle ties it to a
    // paragraph style. It rewrites every w:pStyle in the subtree through styleMap_, so it needs
    // MergeStyles to have run.
    void RenameParagraphStyles(pugi::xml_node root) {
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (Is(child, "w:pStyle")) {
                const auto mapped = styleMap_.find(child.attribute("w:val").value());
                if (mapped != styleMap_.end()) {
                    child.attribute("w:val").set_value(mapped->second.c_str());
                }
            }
            RenameParagraphStyles(child);
        }
    }

    // The same rule as in Visit: only a w:numId directly inside w:numPr counts. rootKind carries
    // the parent's kind down the recursion.
    static void CollectNumberingIds(pugi::xml_node root, Kind rootKind, std::vector<pugi::xml_node>& out) {
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            const Kind kind = Classify(child.name());
            if (kind == Kind::NumberingId && rootKind == Kind::NumberingProperties) {
                out.push_back(child);
            }
            CollectNumberingIds(child, kind, out);
        }
    }

    // Every list reference from the body, notes and copied styles is redirected to copies of its
    // source w:num and w:abstractNum under new ids. For example, a target with nums 1 to 3 and
    // abstracts 0 and 1 gives source numId 5 the num 4, pointing at abstract 2. A source id met
    // again reuses its first copy.
    void MergeNumbering() {
        std::vector<pugi::xml_node> references = numberingReferences_;
        for (pugi::xml_node style : targetStyleCopies_) {
            CollectNumberingIds(style, Kind::Other, references);
        }
        if (references.empty()) {
            return;
        }
        const std::string sourcePart = sp_.RelatedPart(source_.MainPart(), ooxml::kRelNumbering);
        if (sourcePart.empty() || !sp_.HasPart(sourcePart)) {
            return;
        }
        pugi::xml_node sourceNumbering = sp_.ReadXml(sourcePart).document_element();
        pugi::xml_node targetNumbering = target_.Numbering().document_element();
        // Num ids start at 1 and abstract ids at 0, each one above the highest in the target.
        int nextNum = 1;
        int nextAbstract = 0;
        for (pugi::xml_node num : targetNumbering.children("w:num")) {
            nextNum = std::max(nextNum, IntValue(num.attribute("w:numId")) + 1);
        }
        for (pugi::xml_node abstract : targetNumbering.children("w:abstractNum")) {
            nextAbstract = std::max(nextAbstract, IntValue(abstract.attribute("w:abstractNumId")) + 1);
        }
        std::map<std::string, std::string> numMap;
        std::map<std::string, std::string> abstractMap;
        for (pugi::xml_node reference : references) {
            const std::string id = reference.attribute("w:val").value();
            // The value 0 is left untouched, and no definition is looked up for it.
            if (id == "0") {
                continue;
            }
            if (numMap.count(id) == 0) {
                pugi::xml_node num = sourceNumbering.find_child_by_attribute("w:num", "w:numId", id.c_str());
                // A reference whose num or abstract definition is missing in the source keeps its
                // value, and nothing is copied for it.
                if (!num) {
                    continue;
                }
                const std::string abstractId = num.child("w:abstractNumId").attribute("w:val").value();
                if (abstractMap.count(abstractId) == 0) {
                    pugi::xml_node abstract = sourceNumbering.find_child_by_attribute(
                        "w:abstractNum", "w:abstractNumId", abstractId.c_str());
                    if (!abstract) {
                        continue;
                    }
                    const std::string newAbstract = std::to_string(nextAbstract++);
                    abstractMap[abstractId] = newAbstract;
                    // Definitions precede the list instances.
                    pugi::xml_node before = targetNumbering.child("w:num");
                    if (!before) {
                        before = targetNumbering.child("w:numIdMacAtCleanup");
                    }
                    pugi::xml_node copy = before ? targetNumbering.insert_copy_before(abstract, before)
                                                 : targetNumbering.append_copy(abstract);
                    copy.attribute("w:abstractNumId").set_value(newAbstract.c_str());
                    // The copy keeps the source nsid unless it is replaced, and the comment below
                    // gives the reason.
                    if (pugi::xml_node nsid = copy.child("w:nsid")) {
                        // A shared nsid would make the word processor join the two lists.
                        nsid.attribute("w:val").set_value(RandomNsid().c_str());
                    }
                    RenameParagraphStyles(copy);
                    // Picture bullet ids refer to pictures that are not copied, so every such
                    // reference is removed.
                    while (pugi::xml_node picture = copy.find_node(
                               [](pugi::xml_node node) { return Is(node, "w:lvlPicBulletId"); })) {
                        picture.parent().remove_child(picture);
                    }
                    // remove_child by name removes only the first child of that name.
                    copy.remove_child("w:numStyleLink");
                    copy.remove_child("w:styleLink");
                }
                const std::string newNum = std::to_string(nextNum++);
                numMap[id] = newNum;
                // List instances go after all definitions, but before w:numIdMacAtCleanup when
                // that element exists.
                pugi::xml_node before = targetNumbering.child("w:numIdMacAtCleanup");
                pugi::xml_node copy = before ? targetNumbering.insert_copy_before(num, before)
                                             : targetNumbering.append_copy(num);
                copy.attribute("w:numId").set_value(newNum.c_str());
                copy.child("w:abstractNumId").attribute("w:val").set_value(abstractMap[abstractId].c_str());
            }
            reference.attribute("w:val").set_value(numMap[id].c_str());
        }
    }

    // Returns the target name for a source part and copies it only once. The name is stored before
    // the part's relationships are followed, so parts that refer to each other do not recurse
    // without end. On a name clash, the extension and trailing digits are stripped and
    // UniquePartName picks a free name. For example, word/media/image1.png gives the stem
    // word/media/image with the extension .png.
    std::string CopyPart(const std::string& part) {
        if (const auto done = copiedParts_.find(part); done != copiedParts_.end()) {
            return done->second;
        }
        std::string newName = part;
        if (tp_.HasPart(newName)) {
            const auto dot = part.rfind('.');
            const auto slash = part.rfind('/');
            // A dot counts as an extension only after the last slash, so word/media.d/file has
            // none.
            std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                                   ? part
                                   : part.substr(0, dot);
            // When no extension was found, stem still equals part, which leaves the extension
            // empty.
            const std::string extension = stem.size() == part.size() ? std::string{} : part.substr(dot);
            while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') {
                stem.pop_back();
            }
            newName = tp_.UniquePartName(stem, extension);
        }
        copiedParts_[part] = newName;
        tp_.SetPartBytes(newName, sp_.PartBytes(part));
        const std::string type = sp_.ContentType(part);
        // Nothing changes when the source gives no type or the target already gives this name the
        // same type.
        if (!type.empty() && tp_.ContentType(newName) != type) {
            const auto dot = newName.rfind('.');
            const auto slash = newName.rfind('/');
            const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
            // Media go by extension as the word processor writes them; XML parts get an override.
            if (hasExtension && !IsXmlType(type) && tp_.ContentType(newName).empty()) {
                tp_.EnsureDefaultContentType(newName.substr(dot + 1), type);
            }
            // Also covers an extension default that already exists in the target with another
            // type.
            if (tp_.ContentType(newName) != type) {
                tp_.SetContentTypeOverride(newName, type);
            }
        }
        // External targets are kept as they are. Internal targets are copied in turn and pointed
        // at relative to the new name.
        for (const Relationship& relationship : sp_.Relationships(part)) {
            const std::string target =
                relationship.External
                    ? relationship.Target
                    : Package::RelativeTarget(newName,
                                              CopyPart(Package::ResolveTarget(part, relationship.Target)));
            AddRelationshipWithId(newName, relationship, target);
        }
        return newName;
    }

    // True for types ending in "+xml"; "image/png" and "application/xml" both give false.
    static bool IsXmlType(std::string_view type) {
        return type.size() >= 4 && type.substr(type.size() - 4) == "+xml";
    }

    // Keeps the source relationship's Id rather than generating one. The relationships part is
    // created with its namespace when it is absent.
    void AddRelationshipWithId(const std::string& source, const Relationship& relationship,
                               const std::string& target) {
        const std::string relsName = Package::RelationshipsPartName(source);
        if (!tp_.HasPart(relsName)) {
            tp_.CreateXml(relsName, "", "Relationships", {{"xmlns", std::string(kRelationshipsNamespace)}});
        }
        pugi::xml_node node = tp_.Xml(relsName).document_element().append_child("Relationship");
        node.append_attribute("Id") = relationship.Id.c_str();
        node.append_attribute("Type") = relationship.Type.c_str();
        node.append_attribute("Target") = target.c_str();
        if (relationship.External) {
            node.append_attribute("TargetMode") = "External";
        }
    }

    // Rewrites each collected r: attribute to a relationship of targetPart. An id missing from the
    // source relationships, or whose internal part is missing, leaves the attribute unchanged.
    // Repeated ids share one new relationship, so two images on rId5 point at a single copied
    // part.
    void MergeRelationships(const std::vector<pugi::xml_attribute>& attributes, const std::string& sourcePart,
                            const std::string& targetPart) {
        if (attributes.empty()) {
            return;
        }
        std::map<std::string, Relationship> sourceRels;
        for (const Relationship& relationship : sp_.Relationships(sourcePart)) {
            sourceRels[relationship.Id] = relationship;
        }
        std::map<std::string, std::string> idMap;
        for (pugi::xml_attribute attribute : attributes) {
            const std::string id = attribute.value();
            auto mapped = idMap.find(id);
            if (mapped == idMap.end()) {
                const auto relationship = sourceRels.find(id);
                if (relationship == sourceRels.end()) {
                    continue;
                }
                const Relationship& rel = relationship->second;
                std::string newId;
                if (rel.External) {
                    newId = tp_.AddRelationship(targetPart, rel.Type, rel.Target, true);
                } else {
                    const std::string part = Package::ResolveTarget(sourcePart, rel.Target);
                    if (!sp_.HasPart(part)) {
                        continue;
                    }
                    const std::string copy = CopyPart(part);
                    newId =
                        tp_.AddRelationship(targetPart, rel.Type, Package::RelativeTarget(targetPart, copy));
                }
                mapped = idMap.emplace(id, newId).first;
            }
            attribute.set_value(mapped->second.c_str());
        }
    }

    // Only prefixes the target root lacks are added; a prefix the target already declares stays as
    // the target has it.
    void MergeNamespaces(const std::string& sourcePart, pugi::xml_document& targetDoc) {
        pugi::xml_node targetRoot = targetDoc.document_element();
        for (pugi::xml_attribute attribute : sp_.ReadXml(sourcePart).document_element().attributes()) {
            if (std::strncmp(attribute.name(), "xmlns:", 6) == 0 && !targetRoot.attribute(attribute.name())) {
                targetRoot.append_attribute(attribute.name()) = attribute.value();
            }
        }
    }

    // The counters and the name set live in ids_, so they carry over to the next merge. Every
    // drawing takes the next id. A bookmark start named "_GoBack", or with a name already used, is
    // removed, and so is every end with its source id. Otherwise the bookmark takes the next id,
    // and its ends follow it. For example, if the target already holds a bookmark "A" and
    // NextBookmark is 5, an incoming "A" is dropped and an incoming "C" becomes 5.
    void RenumberIds() {
        int& nextDrawing = ids_->NextDrawing;
        int& nextBookmark = ids_->NextBookmark;
        std::set<std::string>& bookmarkNames = ids_->BookmarkNames;
        std::map<std::string, std::string> bookmarkIds;
        std::set<std::string> dropped;
        for (const IdNode& entry : idNodes_) {
            pugi::xml_node node = entry.node;
            if (entry.kind == Kind::DrawingProperties) {
                node.attribute("id").set_value(nextDrawing++);
            } else if (entry.kind == Kind::BookmarkStart) {
                const std::string name = node.attribute("w:name").value();
                const std::string id = node.attribute("w:id").value();
                if (name == "_GoBack" || bookmarkNames.count(name) != 0) {
                    dropped.insert(id);
                    node.parent().remove_child(node);
                } else {
                    // Names from this merge join the set, so a second bookmark with the same name
                    // later in the same body is dropped too.
                    bookmarkNames.insert(name);
                    bookmarkIds[id] = std::to_string(nextBookmark++);
                    node.attribute("w:id").set_value(bookmarkIds[id].c_str());
                }
            } else {
                const std::string id = node.attribute("w:id").value();
                if (dropped.count(id) != 0) {
                    node.parent().remove_child(node);
                } else if (const auto mapped = bookmarkIds.find(id); mapped != bookmarkIds.end()) {
                    node.attribute("w:id").set_value(mapped->second.c_str());
                }
            }
        }
    }

    // Searches the whole subtree, not just the top level, so drawings and bookmarks inside tables
    // and other containers count too.
    static void FindIds(pugi::xml_node root, BodyIds& found) {
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            switch (Classify(child.name())) {
            case Kind::DrawingProperties:
                found.NextDrawing = std::max(found.NextDrawing, IntValue(child.attribute("id")) + 1);
                break;
            case Kind::BookmarkStart:
                found.NextBookmark = std::max(found.NextBookmark, IntValue(child.attribute("w:id")) + 1);
                found.BookmarkNames.insert(child.attribute("w:name").value());
                break;
            default:
                break;
            }
            FindIds(child, found);
        }
    }

    WordDocument& target_;
    WordDocument& source_;
    Package& tp_;
    Package& sp_;
    // The order must stay footnotes first, then endnotes, because Visit picks the entry by that
    // index.
    NoteKind kinds_[2] = {
        {"w:footnote",
         "w:footnotes",
         "w:footnotePr",
         "footnotes",
         ooxml::kRelFootnotes,
         ooxml::kTypeFootnotes,
         {},
         {},
         {},
         {},
         {}},
        {"w:endnote",
         "w:endnotes",
         "w:endnotePr",
         "endnotes",
         ooxml::kRelEndnotes,
         ooxml::kTypeEndnotes,
         {},
         {},
         {},
         {},
         {}},
    };
    // What the walk found, in document order.
    std::vector<pugi::xml_attribute> bodyRelationships_;
    std::vector<pugi::xml_node> unstyled_; // paragraphs without a style of their own
    // The w:pStyle, w:rStyle and w:tblStyle elements from the body and notes, plus those added by
    // StyleUnstyledParagraphs.
    std::vector<pugi::xml_node> styleReferences_;
    std::vector<pugi::xml_node> numberingReferences_;
    // Drawing and bookmark nodes from the body and then the notes, rewritten by RenumberIds.
    std::vector<IdNode> idNodes_;

    // Maps a source style id to the id it has in the target; filled by MergeStyles or ReuseStyles.
    std::map<std::string, std::string> styleMap_;
    // Source style nodes that still have to be copied into the target.
    std::vector<pugi::xml_node> copiedStyles_;
    // The copies as they sit in the target styles part.
    std::vector<pugi::xml_node> targetStyleCopies_;
    // Maps a source part name to its target name; CopyPart uses it for reuse and to stop cycles.
    std::map<std::string, std::string> copiedParts_;
    std::map<std::string, std::string>& mergedStyles_; // source style XML -> its renamed copy
    // Keyed by the content of the source styles part, so the same styles merged again skip the
    // full merge.
    std::map<std::string, StyleMemo, std::less<>>& styleMemos_;
    std::optional<BodyIds>& ids_;
};

} // namespace

// The merger is built for this one call. The style maps it is given are the document's own, so a
// later merge of the same source can reuse what this one decided.
void Anchor::AddDocumentBody(WordDocument& source) {
    // The merge invalidates the target's text, which drops the ids; they stay valid after it.
    std::optional<BodyIds> ids = std::move(document_->mergeIds_);
    BodyMerger(*document_, source, document_->mergedStyles_, document_->styleMemos_, ids).Run(paragraph_);
    document_->mergeIds_ = std::move(ids);
}

} // namespace zova::office
