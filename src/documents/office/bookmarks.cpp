// Filling and repeating what the templates mark with bookmarks.

#include "documents/office/word_document.h"
#include "documents/office/word_xml.h"

#include <cstring>
#include <unordered_map>

namespace zova::office {
namespace {

// Shorthand for NameIs, used for every element-name test in this file.
bool Is(pugi::xml_node node, const char* name) {
    return NameIs(node, name);
}

// A depth-first search of the whole body. When two bookmarks share a name, the first in document
// order is returned. The name is copied into a std::string so it can be compared with the
// attribute's C string.
pugi::xml_node FindBookmarkStart(pugi::xml_node body, std::string_view name) {
    const std::string wanted(name);
    return body.find_node([&](pugi::xml_node node) {
        return Is(node, "w:bookmarkStart") && wanted == node.attribute("w:name").value();
    });
}

// Pairs the end with the start by w:id, not by name. It scans the start's later siblings first and
// searches the whole body only when the end lies elsewhere, e.g. in a later paragraph or table
// cell. A null node means no end was found.
pugi::xml_node FindBookmarkEnd(pugi::xml_node body, pugi::xml_node start) {
    const std::string id = start.attribute("w:id").value();
    // Most bookmarks end in their own paragraph, soon after they start.
    for (pugi::xml_node node = start.next_sibling(); node; node = node.next_sibling()) {
        if (Is(node, "w:bookmarkEnd") && id == node.attribute("w:id").value()) {
            return node;
        }
    }
    return body.find_node([&](pugi::xml_node node) {
        return Is(node, "w:bookmarkEnd") && id == node.attribute("w:id").value();
    });
}

// Skips text, whitespace and other non-element nodes; PreviousElement below does the same in the
// other direction.
pugi::xml_node NextElement(pugi::xml_node node) {
    node = node.next_sibling();
    while (node && node.type() != pugi::node_element) {
        node = node.next_sibling();
    }
    return node;
}

pugi::xml_node PreviousElement(pugi::xml_node node) {
    node = node.previous_sibling();
    while (node && node.type() != pugi::node_element) {
        node = node.previous_sibling();
    }
    return node;
}

// The paragraph a bookmark mark belongs to: its own, or for a mark between paragraphs the
// paragraph after it (a start) or before it (an end).
pugi::xml_node MarkParagraph(pugi::xml_node mark, bool start) {
    // First climbs from the mark to an enclosing w:p. It stops at the body or a table cell, so a
    // mark placed directly in a cell never resolves to a paragraph outside that cell.
    for (pugi::xml_node node = mark; node; node = node.parent()) {
        if (Is(node, "w:p")) {
            return node;
        }
        if (Is(node, "w:body") || Is(node, "w:tc")) {
            break;
        }
    }
    // A start looks forward and an end looks backward, so the range covers the blocks between the
    // two marks; a w:tbl also counts as a block.
    for (pugi::xml_node node = start ? NextElement(mark) : PreviousElement(mark); node;
         node = start ? NextElement(node) : PreviousElement(node)) {
        if (Is(node, "w:p") || Is(node, "w:tbl")) {
            return node;
        }
    }
    return {};
}

// The top-level blocks (children of one container) that the bookmark's paragraphs belong to.
bool BlockRange(pugi::xml_node body, std::string_view name, pugi::xml_node& first, pugi::xml_node& last) {
    pugi::xml_node start = FindBookmarkStart(body, name);
    if (!start) {
        return false;
    }
    pugi::xml_node end = FindBookmarkEnd(body, start);
    first = MarkParagraph(start, true);
    // A bookmark without an end covers only its first block.
    last = end ? MarkParagraph(end, false) : first;
    if (!first || !last) {
        return false;
    }
    // Climb to siblings of one container (a bookmark may span from a paragraph into a table).
    while (first.parent() != last.parent()) {
        if (first.parent() == body || Is(first.parent(), "w:tc")) {
            last = last.parent();
        } else {
            first = first.parent();
        }
        // Climbing past the root gives a null node, which ends the loop with a failure.
        if (!first || !last) {
            return false;
        }
    }
    return true;
}

void DropBookmarks(pugi::xml_node root) {
    // Searches again from the top after each removal, so nothing is removed while find_node is
    // walking; the loop ends when no mark is left.
    while (pugi::xml_node mark = root.find_node([](pugi::xml_node node) {
        return Is(node, "w:bookmarkStart") || Is(node, "w:bookmarkEnd");
    })) {
        mark.parent().remove_child(mark);
    }
}

// Writes `text` where the bookmark that starts at `start` stands (see SetBookmarkText).
bool FillBookmark(pugi::xml_node body, pugi::xml_node start, std::string_view text,
                  const ReplaceOptions& options) {
    pugi::xml_node end = FindBookmarkEnd(body, start);
    // When the start sits directly in a paragraph, the text goes right after it. Otherwise it goes
    // into the paragraph after the start, behind its w:pPr, or at the front when there is no
    // w:pPr.
    pugi::xml_node paragraph = start.parent();
    pugi::xml_node before = start; // the new run goes after this node
    if (!Is(paragraph, "w:p")) {
        paragraph = MarkParagraph(start, true);
        if (!paragraph || !Is(paragraph, "w:p")) {
            return false;
        }
        before = paragraph.child("w:pPr");
    }
    std::vector<pugi::xml_node> enclosed;
    pugi::xml_node previousRun;
    // The run just before the start supplies the formatting when the bookmark encloses no run.
    for (pugi::xml_node node = start.previous_sibling(); node; node = node.previous_sibling()) {
        if (Is(node, "w:r")) {
            previousRun = node;
            break;
        }
    }
    // Only runs that are siblings of the start and come before the end are replaced. When the end
    // is in another paragraph, every later run of this paragraph is collected.
    if (Is(start.parent(), "w:p")) {
        for (pugi::xml_node node = start.next_sibling(); node && node != end; node = node.next_sibling()) {
            if (Is(node, "w:r")) {
                enclosed.push_back(node);
            }
        }
    }
    // Formatting comes from the first enclosed run, else from the run before the bookmark, else
    // from the paragraph mark's run properties.
    pugi::xml_node properties;
    if (!enclosed.empty()) {
        properties = enclosed.front().child("w:rPr");
    } else if (previousRun) {
        properties = previousRun.child("w:rPr");
    } else {
        properties = paragraph.child("w:pPr").child("w:rPr");
    }
    pugi::xml_node run =
        before ? paragraph.insert_child_after("w:r", before) : paragraph.prepend_child("w:r");
    if (properties) {
        pugi::xml_node copy = run.append_copy(properties);
        copy.set_name("w:rPr");
        // A paragraph mark's properties may record its own revisions; a run must not.
        for (const char* revision : {"w:rPrChange", "w:ins", "w:del", "w:moveFrom", "w:moveTo"}) {
            copy.remove_child(revision);
        }
    }
    AppendRunContent(run, text);
    ApplyRunOptions(run, options);
    // The enclosed runs are removed only after their formatting was copied into the new run.
    for (pugi::xml_node old : enclosed) {
        paragraph.remove_child(old);
    }
    return true;
}

} // namespace

bool WordDocument::SetBookmarkText(std::string_view name, std::string_view text,
                                   const ReplaceOptions& options) {
    pugi::xml_node body = Body();
    pugi::xml_node start = FindBookmarkStart(body, name);
    if (!start) {
        return false;
    }
    // Drops the main part's cached text ahead of the change, as each editing method in this file
    // does.
    InvalidateText(mainPart_);
    return FillBookmark(body, start, text, options);
}

int WordDocument::SetBookmarkTexts(const std::vector<std::pair<std::string, std::string>>& values,
                                   const ReplaceOptions& options) {
    pugi::xml_node body = Body();
    // Keyed by string_view into `values`, which outlives the map. A name listed twice shares one
    // entry, so that bookmark is filled twice.
    std::unordered_map<std::string_view, pugi::xml_node> starts;
    for (const auto& value : values) {
        starts.emplace(value.first, pugi::xml_node());
    }
    // One walk finds them all; the first bookmark of a name counts, as for SetBookmarkText.
    body.find_node([&](pugi::xml_node node) {
        if (Is(node, "w:bookmarkStart")) {
            const auto found = starts.find(node.attribute("w:name").value());
            if (found != starts.end() && !found->second) {
                found->second = node;
            }
        }
        // Returning false keeps find_node walking the whole body, so every name is matched in a
        // single pass.
        return false;
    });
    InvalidateText(mainPart_);
    int filled = 0;
    for (const auto& [name, text] : values) {
        const pugi::xml_node start = starts[name];
        // Adds 1 for each name whose bookmark exists and was filled; missing names are skipped
        // without error.
        filled += start && FillBookmark(body, start, text, options);
    }
    return filled;
}

bool WordDocument::RemoveBookmarkedParagraphs(std::string_view name) {
    pugi::xml_node first;
    pugi::xml_node last;
    if (!BlockRange(Body(), name, first, last)) {
        return false;
    }
    InvalidateText(mainPart_);
    pugi::xml_node parent = first.parent();
    // next is read before the node is removed, and the loop stops at last, so the blocks after the
    // range stay.
    for (pugi::xml_node node = first; node;) {
        pugi::xml_node next = node.next_sibling();
        const bool done = node == last;
        parent.remove_child(node);
        if (done) {
            break;
        }
        node = next;
    }
    return true;
}

bool WordDocument::RepeatBookmarkedParagraphs(std::string_view name, int copies) {
    pugi::xml_node first;
    pugi::xml_node last;
    if (!BlockRange(Body(), name, first, last)) {
        return false;
    }
    InvalidateText(mainPart_);
    std::vector<pugi::xml_node> block;
    // The block is collected before copying; otherwise the copies inserted after last would be
    // walked too.
    for (pugi::xml_node node = first; node; node = node.next_sibling()) {
        block.push_back(node);
        if (node == last) {
            break;
        }
    }
    // Each copy goes after the previous one. With copies = 2 and blocks A, B this gives A B A' B'
    // A'' B''. The originals keep the bookmark, while DropBookmarks strips it from the copies so
    // the name still finds the original; copies <= 0 adds nothing.
    pugi::xml_node after = last;
    for (int copy = 0; copy < copies; ++copy) {
        for (pugi::xml_node node : block) {
            after = after.parent().insert_copy_after(node, after);
            DropBookmarks(after);
        }
    }
    return true;
}

// The two bookmarks only mark the boundaries: the blocks strictly between the begin mark's block
// and the end mark's block are repeated, and the copies go after the end mark's block.
bool WordDocument::RepeatBlock(std::string_view begin, std::string_view end, int copies) {
    pugi::xml_node body = Body();
    pugi::xml_node beginMark = FindBookmarkStart(body, begin);
    pugi::xml_node endMark = FindBookmarkStart(body, end);
    if (!beginMark || !endMark) {
        return false;
    }
    pugi::xml_node first = MarkParagraph(beginMark, true);
    pugi::xml_node last = MarkParagraph(endMark, true);
    // Both marks must resolve to blocks under one parent, e.g. both in the body; unlike
    // BlockRange, nothing climbs here.
    if (!first || !last || first.parent() != last.parent()) {
        return false;
    }
    InvalidateText(mainPart_);
    std::vector<pugi::xml_node> block;
    for (pugi::xml_node node = first.next_sibling(); node && node != last; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) {
            block.push_back(node);
        }
    }
    pugi::xml_node after = last;
    for (int copy = 0; copy < copies; ++copy) {
        for (pugi::xml_node node : block) {
            after = after.parent().insert_copy_after(node, after);
            DropBookmarks(after);
        }
    }
    return true;
}

} // namespace zova::office
