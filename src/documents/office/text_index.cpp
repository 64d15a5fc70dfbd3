/*
 * Builds the visible text of each w:p paragraph of a WordprocessingML part and can split runs so
 * that a piece of that text becomes whole runs. ReadParagraphs walks the tree and hands each
 * paragraph to ReadParagraph, which uses Collect to append every w:t, w:tab and w:br/w:cr to one
 * string, recording a TextAtom (node, byte offset, byte length) for each. FindWholeWord searches
 * that string. IsolateRuns uses the atoms to cut w:t nodes and runs at the range bounds, then
 * re-reads the paragraph, because the cuts make the old atoms stale. Callers must use the
 * refreshed entry after each IsolateRuns call.
 */
#include "documents/office/text_index.h"

#include "documents/office/word_xml.h"
#include "documents/office/xml_text.h"

#include <cstring>

namespace zova::office {
namespace {

bool Is(pugi::xml_node node, const char* name) {
    return NameIs(node, name);
}

// The names the index looks at; every element of a part is classified, once, by its first bytes.
enum class Name { Other, Paragraph, Run, Text, Tab, Break, Fallback };

// Reads only as many bytes as the switch needs. For example, "w:tab" has 't' at index 2 and "ab"
// after it, so it is a Tab, while "w:tbl" is Other. "w:br" and "w:cr" both become Break.
Name Classify(const char* name) {
    if (name[0] == 'w' && name[1] == ':') {
        switch (name[2]) {
        case 'p':
            return name[3] == 0 ? Name::Paragraph : Name::Other;
        case 'r':
            return name[3] == 0 ? Name::Run : Name::Other;
        case 't':
            return name[3] == 0 ? Name::Text : std::strcmp(name + 3, "ab") == 0 ? Name::Tab : Name::Other;
        case 'b':
        case 'c':
            return name[3] == 'r' && name[4] == 0 ? Name::Break : Name::Other;
        default:
            return Name::Other;
        }
    }
    return std::strcmp(name, "mc:Fallback") == 0 ? Name::Fallback : Name::Other;
}

// A w:t adds its text wherever it sits under the paragraph. A tab or break counts only as a direct
// child of a w:r, so a w:tab outside a run, such as a tab stop in paragraph properties, adds
// nothing. Other elements are descended into, with inRun true only for a run's own children.
void Collect(pugi::xml_node node, bool inRun, ParagraphText& out) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const Name name = Classify(child.name());
        if (name == Name::Paragraph || name == Name::Fallback) {
            continue; // a nested paragraph has its own entry; a fallback repeats its choice
        }
        if (name == Name::Text) {
            const std::string_view value = child.text().get();
            out.atoms.push_back({child, out.text.size(), value.size()});
            out.text += value;
        } else if (name == Name::Tab && inRun) {
            out.atoms.push_back({child, out.text.size(), 1});
            out.text += '\t';
        } else if (name == Name::Break && inRun) {
            out.atoms.push_back({child, out.text.size(), 1});
            out.text += '\n';
        } else {
            Collect(child, name == Name::Run, out);
        }
    }
}

// After a paragraph is pushed, the walk still descends into it, so paragraphs nested inside it
// (text boxes) follow their container in the result.
void CollectParagraphs(pugi::xml_node node, std::vector<ParagraphText>& out) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const Name name = Classify(child.name());
        // Skipping mc:Fallback keeps text that an alternate-content block holds in both its
        // branches from being read twice.
        if (name == Name::Fallback) {
            continue;
        }
        if (name == Name::Paragraph) {
            out.push_back(ReadParagraph(child));
        }
        CollectParagraphs(child, out);
    }
}

// Any element other than the run's properties counts as content that a split has to carry over.
bool IsRunContent(pugi::xml_node node) {
    return node.type() == pugi::node_element && !Is(node, "w:rPr");
}

// Moves `node` and the run content after it into a new run (same properties) right after the run.
void SplitRunBefore(pugi::xml_node node) {
    pugi::xml_node run = node.parent();
    // When only w:rPr (or nothing) precedes `node`, the run already begins at `node` and is left
    // alone.
    bool first = true;
    for (pugi::xml_node sibling = node.previous_sibling(); sibling; sibling = sibling.previous_sibling()) {
        if (IsRunContent(sibling)) {
            first = false;
            break;
        }
    }
    if (first) {
        return;
    }
    // The new run gets the old run's attributes and a copy of its w:rPr, so the moved content
    // keeps its formatting.
    pugi::xml_node copy = run.parent().insert_child_after("w:r", run);
    for (pugi::xml_attribute attribute : run.attributes()) {
        copy.append_copy(attribute);
    }
    if (pugi::xml_node properties = run.child("w:rPr")) {
        copy.append_copy(properties);
    }
    for (pugi::xml_node moving = node; moving;) {
        pugi::xml_node next = moving.next_sibling();
        copy.append_move(moving);
        moving = next;
    }
}

// Splits a w:t at byte `offset` into two w:t nodes of the same run; returns the second.
pugi::xml_node SplitText(pugi::xml_node text, std::size_t offset) {
    // `offset` is a byte offset into the UTF-8 value: "Hello" cut at 2 leaves "He" in `text` and
    // puts "llo" in the new node.
    const std::string value = text.text().get();
    pugi::xml_node second = text.parent().insert_child_after("w:t", text);
    SetText(text, value.substr(0, offset));
    SetText(second, value.substr(offset));
    return second;
}

// A linear scan. An empty w:t (length 0) never matches any offset, so an offset always maps to an
// atom that holds text.
const TextAtom* AtomAt(const ParagraphText& paragraph, std::size_t offset) {
    for (const auto& atom : paragraph.atoms) {
        if (offset >= atom.begin && offset < atom.begin + atom.length) {
            return &atom;
        }
    }
    return nullptr;
}

} // namespace

ParagraphText ReadParagraph(pugi::xml_node paragraph) {
    ParagraphText out;
    out.paragraph = paragraph;
    Collect(paragraph, false, out);
    return out;
}

std::vector<ParagraphText> ReadParagraphs(pugi::xml_node root) {
    std::vector<ParagraphText> out;
    CollectParagraphs(root, out);
    return out;
}

// A word boundary is demanded only on a side where the needle's own edge byte is a word byte. A
// needle that starts or ends with a non-word byte may touch anything on that side. The search
// resumes at at + 1, so overlapping occurrences are tried too.
std::size_t FindWholeWord(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty()) {
        return std::string_view::npos;
    }
    const bool wordStart = IsWordByte(static_cast<unsigned char>(needle.front()));
    const bool wordEnd = IsWordByte(static_cast<unsigned char>(needle.back()));
    for (std::size_t at = text.find(needle, from); at != std::string_view::npos;
         at = text.find(needle, at + 1)) {
        const std::size_t end = at + needle.size();
        if (wordStart && at > 0 && IsWordByte(static_cast<unsigned char>(text[at - 1]))) {
            continue;
        }
        if (wordEnd && end < text.size() && IsWordByte(static_cast<unsigned char>(text[end]))) {
            continue;
        }
        return at;
    }
    return std::string_view::npos;
}

std::vector<pugi::xml_node> IsolateRuns(ParagraphText& paragraph, std::size_t begin, std::size_t end) {
    std::vector<pugi::xml_node> runs;
    if (begin >= end) {
        return runs;
    }
    // Both bounds must fall inside atoms that sit directly in a w:r; otherwise nothing is split
    // and the result is empty.
    const TextAtom* first = AtomAt(paragraph, begin);
    const TextAtom* last = AtomAt(paragraph, end - 1);
    if (first == nullptr || last == nullptr || !Is(first->node.parent(), "w:r") ||
        !Is(last->node.parent(), "w:r")) {
        return runs;
    }
    // Cut after the end first, so the start atom's node stays valid.
    const TextAtom endAtom = *last;
    const TextAtom startAtom = *first;
    // Only a w:t can be cut here. For a one-character tab or break atom, end - 1 inside it forces
    // end to equal its end. Example: an atom at 10 of length 6 with end 13 is cut 3 bytes in, and
    // "…" from byte 13 on moves to a new run.
    if (end < endAtom.begin + endAtom.length) {
        SplitRunBefore(SplitText(endAtom.node, end - endAtom.begin));
    } else {
        // The end falls on an atom's end, so the run is cut before the next content element, if
        // there is one.
        for (pugi::xml_node next = endAtom.node.next_sibling(); next; next = next.next_sibling()) {
            if (IsRunContent(next)) {
                SplitRunBefore(next);
                break;
            }
        }
    }
    // When both bounds lie in one w:t, that node now holds only the text before `end`, so begin -
    // startAtom.begin still points into it.
    if (begin > startAtom.begin) {
        SplitRunBefore(SplitText(startAtom.node, begin - startAtom.begin));
    } else {
        SplitRunBefore(startAtom.node);
    }
    // The splits added nodes, so the paragraph is re-read. A run is then kept for each atom that
    // starts inside [begin, end), with consecutive atoms of one run collapsed into one entry.
    paragraph = ReadParagraph(paragraph.paragraph);
    for (const auto& atom : paragraph.atoms) {
        if (atom.begin >= begin && atom.begin < end) {
            pugi::xml_node run = atom.node.parent();
            if (runs.empty() || runs.back() != run) {
                runs.push_back(run);
            }
        }
    }
    return runs;
}

} // namespace zova::office
