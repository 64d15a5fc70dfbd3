/*
 * Checks an OPC package (such as .docx or .xlsx) and compares two packages, returning readable
 * messages instead of throwing. ValidatePackage works in stages: it opens the package, checks each
 * part's content type, and parses the parts that look like XML. Once [Content_Types].xml parses,
 * it also checks the Override entries, the relationships parts (their source, ids and internal
 * targets), and, through ScopeChecker, the namespace prefixes and relationship ids used in every
 * other well-formed part. ComparePackages matches part names, compares XML parts structurally with
 * XmlComparer under the CompareOptions, and compares the other parts byte for byte.
 */
#include "documents/office/validate.h"

#include "documents/office/office_error.h"
#include "documents/office/ooxml_names.h"
#include "documents/office/package.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace zova::office {
namespace {

// Decides by the part name's extension or the content type's suffix, such as "application/xml" or
// one ending in "+xml". ComparePackages passes an empty type, so there only the name decides.
bool LooksLikeXml(const std::string& name, const std::string& type) {
    const auto endsWith = [](std::string_view text, std::string_view tail) {
        return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
    };
    return endsWith(name, ".xml") || endsWith(name, ".rels") || endsWith(type, "+xml") ||
           endsWith(type, "/xml");
}

// "w:p" gives "w"; an unprefixed name such as "Id" gives an empty prefix.
std::string_view PrefixOf(std::string_view qualified) {
    const auto colon = qualified.find(':');
    return colon == std::string_view::npos ? std::string_view{} : qualified.substr(0, colon);
}

// Walks one part's element tree, keeping a stack of the prefix declarations in force. The
// references point at the caller's id set and problem list, and one checker serves one part.
struct ScopeChecker {
    const std::string& part;
    const std::set<std::string>& relationshipIds;
    bool checkIds;
    std::vector<std::string>& problems;
    std::vector<std::pair<std::string_view, std::string_view>> scope; // prefix, uri
    std::set<std::string> reported;

    // Searching from the newest entry lets an inner redeclaration shadow an outer one. An
    // undeclared prefix, or one bound to an empty URI, yields an empty view.
    std::string_view Lookup(std::string_view prefix) const {
        for (auto it = scope.rbegin(); it != scope.rend(); ++it) {
            if (it->first == prefix) {
                return it->second;
            }
        }
        return {};
    }

    // `reported` keeps a message that repeats across many elements of the part from being listed
    // more than once.
    void Report(const std::string& problem) {
        if (reported.insert(problem).second) {
            problems.push_back(problem);
        }
    }

    // Declarations on this element are pushed before its own name is checked, so an element may
    // use a prefix it declares itself. The resize at the end pops them after the subtree, so they
    // do not leak to its siblings. A default "xmlns" has no colon and is not pushed, and
    // unprefixed names always pass.
    void Check(pugi::xml_node element) {
        const std::size_t mark = scope.size();
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            if (name.substr(0, 6) == "xmlns:") {
                scope.emplace_back(name.substr(6), attribute.value());
            }
        }
        const auto declared = [&](std::string_view prefix) {
            return prefix.empty() || prefix == "xml" || prefix == "xmlns" || !Lookup(prefix).empty();
        };
        if (!declared(PrefixOf(element.name()))) {
            Report(part + ": namespace prefix \"" + std::string(PrefixOf(element.name())) +
                   "\" is not declared");
        }
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view prefix = PrefixOf(attribute.name());
            if (!declared(prefix)) {
                Report(part + ": namespace prefix \"" + std::string(prefix) + "\" is not declared");
            } else if (checkIds && !prefix.empty() && Lookup(prefix) == ooxml::kRelNs &&
                       relationshipIds.count(attribute.value()) == 0) {
                Report(part + ": relationship id \"" + attribute.value() + "\" is not defined");
            }
        }
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                Check(child);
            }
        }
        scope.resize(mark);
    }
};

// The part that a relationships part belongs to; "" for the package's own.
std::string RelationshipSource(const std::string& relsPart) {
    const auto folder = relsPart.rfind("_rels/");
    std::string source = relsPart.substr(0, folder) + relsPart.substr(folder + 6);
    return source.substr(0, source.size() - 5);
}

bool IsRelationshipsPart(const std::string& name) {
    return name.size() > 5 && name.substr(name.size() - 5) == ".rels" &&
           (name.rfind("_rels/", 0) == 0 || name.find("/_rels/") != std::string::npos);
}

} // namespace

// A package that cannot be opened yields one problem. A failure to get a content type stops the
// whole check, while a part that fails to parse is only recorded. [Content_Types].xml has no
// content type of its own, so its name alone sends it to the parser.
std::vector<std::string> ValidatePackage(std::string_view bytes) {
    std::vector<std::string> problems;
    Package package;
    try {
        package = Package::FromBytes(std::string(bytes));
    } catch (const OfficeError& error) {
        problems.emplace_back(error.what());
        return problems;
    }
    const std::vector<std::string> parts = package.PartNames();
    std::set<std::string> wellFormed;
    for (const std::string& part : parts) {
        std::string type;
        if (part != kContentTypesPart) {
            try {
                type = package.ContentType(part);
            } catch (const OfficeError& error) {
                problems.emplace_back(error.what());
                return problems;
            }
            if (type.empty()) {
                problems.push_back(part + ": no content type");
            }
        }
        if (LooksLikeXml(part, type)) {
            try {
                package.ReadXml(part);
                wellFormed.insert(part);
            } catch (const OfficeError& error) {
                problems.emplace_back(error.what());
            }
        }
    }
    // The later checks read the content types and the relationships parts, so without a
    // well-formed [Content_Types].xml they are skipped.
    if (wellFormed.count(std::string(kContentTypesPart)) == 0) {
        return problems;
    }
    // Override PartNames are absolute ("/word/document.xml"), so each part name gets a leading
    // slash, and both sides are lowercased to compare without letter case.
    std::set<std::string> lowered;
    for (const std::string& part : parts) {
        std::string name = "/" + part;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        lowered.insert(name);
    }
    for (pugi::xml_node node :
         package.ReadXml(std::string(kContentTypesPart)).document_element().children("Override")) {
        std::string name = node.attribute("PartName").value();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lowered.count(name) == 0) {
            problems.push_back(std::string("[Content_Types].xml: override for missing part ") +
                               node.attribute("PartName").value());
        }
    }
    // Relationship ids are gathered per source part ("" for the package's own) for the
    // ScopeChecker pass. Only well-formed relationships parts are read, and each one's ids must be
    // non-empty and unique within it.
    std::map<std::string, std::set<std::string>> idsByPart;
    for (const std::string& rels : parts) {
        if (!IsRelationshipsPart(rels) || wellFormed.count(rels) == 0) {
            continue;
        }
        const std::string source = RelationshipSource(rels);
        if (!source.empty() && !package.HasPart(source)) {
            problems.push_back(rels + ": its source part " + source + " does not exist");
        }
        std::set<std::string>& ids = idsByPart[source];
        for (pugi::xml_node node : package.ReadXml(rels).document_element().children("Relationship")) {
            const std::string id = node.attribute("Id").value();
            if (id.empty()) {
                problems.push_back(rels + ": a relationship has no id");
            } else if (!ids.insert(id).second) {
                problems.push_back(rels + ": duplicate relationship id " + id);
            }
            // External targets, such as web links, are not parts, so their existence is not
            // checked.
            if (std::strcmp(node.attribute("TargetMode").value(), "External") == 0) {
                continue;
            }
            const std::string target = Package::ResolveTarget(source, node.attribute("Target").value());
            if (!package.HasPart(target)) {
                problems.push_back(rels + ": relationship " + id + " points to missing part " + target);
            }
        }
    }
    // Runs last, after every relationships part has been read. A part with no relationships part
    // gets the empty kNone set, so any relationship id it uses is reported.
    for (const std::string& part : parts) {
        if (wellFormed.count(part) == 0 || IsRelationshipsPart(part) || part == kContentTypesPart) {
            continue;
        }
        const auto ids = idsByPart.find(part);
        static const std::set<std::string> kNone;
        ScopeChecker checker{part, ids == idsByPart.end() ? kNone : ids->second, true, problems, {}, {}};
        checker.Check(package.ReadXml(part).document_element());
    }
    return problems;
}

namespace {

// Compares two parsed XML trees and stops at the first difference in a part, recording one message
// with a path such as "/w:document/w:body[1]/w:p[3]". The index counts the kept children of the
// parent, not only same-named siblings.
struct XmlComparer {
    const CompareOptions& options;
    std::string part;
    std::vector<std::string>& differences;

    // Ignored attributes are given as "element@attribute" keys, for example "w:p@w:rsidR".
    bool IgnoredAttribute(std::string_view element, std::string_view attribute) const {
        const std::string key = std::string(element) + "@" + std::string(attribute);
        return std::find(options.IgnoredAttributes.begin(), options.IgnoredAttributes.end(), key) !=
               options.IgnoredAttributes.end();
    }

    // The creation and modification timestamps of docProps/core.xml are always skipped, whatever
    // the options say.
    bool IgnoredElement(pugi::xml_node node) const {
        return part == "docProps/core.xml" && (std::strcmp(node.name(), "dcterms:created") == 0 ||
                                               std::strcmp(node.name(), "dcterms:modified") == 0);
    }

    // Comments, processing instructions and text that is only whitespace are dropped, so
    // indentation and layout differences do not count.
    std::vector<pugi::xml_node> Children(pugi::xml_node node) const {
        std::vector<pugi::xml_node> out;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element && !IgnoredElement(child)) {
                out.push_back(child);
            } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                       std::string_view(child.value()).find_first_not_of(" \t\r\n") !=
                           std::string_view::npos) {
                out.push_back(child);
            }
        }
        return out;
    }

    // Elements are compared by name, then by attribute maps (order-insensitive, with ignored keys
    // removed), then by children in pairs. Pairs are compared up to the shorter list before the
    // counts, so a mismatching child is reported rather than a bare count difference.
    bool Compare(pugi::xml_node a, pugi::xml_node b, const std::string& path) {
        if (a.type() != b.type()) {
            differences.push_back(part + " " + path + ": element and text differ");
            return false;
        }
        if (a.type() != pugi::node_element) {
            if (std::strcmp(a.value(), b.value()) != 0) {
                differences.push_back(part + " " + path + ": text \"" + a.value() + "\" became \"" +
                                      b.value() + "\"");
                return false;
            }
            return true;
        }
        if (std::strcmp(a.name(), b.name()) != 0) {
            differences.push_back(part + " " + path + ": element " + a.name() + " became " + b.name());
            return false;
        }
        std::map<std::string, std::string> attributesA;
        std::map<std::string, std::string> attributesB;
        for (pugi::xml_attribute attribute : a.attributes()) {
            if (!IgnoredAttribute(a.name(), attribute.name())) {
                attributesA[attribute.name()] = attribute.value();
            }
        }
        for (pugi::xml_attribute attribute : b.attributes()) {
            if (!IgnoredAttribute(b.name(), attribute.name())) {
                attributesB[attribute.name()] = attribute.value();
            }
        }
        if (attributesA != attributesB) {
            differences.push_back(part + " " + path + ": attributes differ");
            return false;
        }
        const auto childrenA = Children(a);
        const auto childrenB = Children(b);
        for (std::size_t i = 0; i < std::min(childrenA.size(), childrenB.size()); ++i) {
            const std::string childPath =
                path + "/" + (childrenA[i].type() == pugi::node_element ? childrenA[i].name() : "text()") +
                "[" + std::to_string(i + 1) + "]";
            if (!Compare(childrenA[i], childrenB[i], childPath)) {
                return false;
            }
        }
        if (childrenA.size() != childrenB.size()) {
            differences.push_back(part + " " + path + ": " + std::to_string(childrenA.size()) +
                                  " children became " + std::to_string(childrenB.size()));
            return false;
        }
        return true;
    }
};

} // namespace

// Either package failing to open gives one message and no further comparison. Missing and
// unexpected parts are found with binary_search, which is why both name lists are sorted first.
std::vector<std::string> ComparePackages(std::string_view expected, std::string_view actual,
                                         const CompareOptions& options) {
    std::vector<std::string> differences;
    Package a;
    Package b;
    try {
        a = Package::FromBytes(std::string(expected));
        b = Package::FromBytes(std::string(actual));
    } catch (const OfficeError& error) {
        differences.emplace_back(error.what());
        return differences;
    }
    const auto ignored = [&](const std::string& part) {
        return std::find(options.IgnoredParts.begin(), options.IgnoredParts.end(), part) !=
               options.IgnoredParts.end();
    };
    std::vector<std::string> namesA = a.PartNames();
    std::vector<std::string> namesB = b.PartNames();
    std::sort(namesA.begin(), namesA.end());
    std::sort(namesB.begin(), namesB.end());
    for (const std::string& name : namesA) {
        if (!ignored(name) && !std::binary_search(namesB.begin(), namesB.end(), name)) {
            differences.push_back(name + ": missing");
        }
    }
    for (const std::string& name : namesB) {
        if (!ignored(name) && !std::binary_search(namesA.begin(), namesA.end(), name)) {
            differences.push_back(name + ": unexpected");
        }
    }
    for (const std::string& name : namesA) {
        if (ignored(name) || !std::binary_search(namesB.begin(), namesB.end(), name)) {
            continue;
        }
        // These parts are parsed locally rather than through Package::ReadXml, so a malformed part
        // does not throw. When either side fails to parse, a difference is reported only if the
        // raw bytes differ.
        if (LooksLikeXml(name, "")) {
            pugi::xml_document docA;
            pugi::xml_document docB;
            const std::string& bytesA = a.PartBytes(name);
            const std::string& bytesB = b.PartBytes(name);
            if (!docA.load_buffer(bytesA.data(), bytesA.size(),
                                  pugi::parse_default | pugi::parse_ws_pcdata_single) ||
                !docB.load_buffer(bytesB.data(), bytesB.size(),
                                  pugi::parse_default | pugi::parse_ws_pcdata_single)) {
                if (bytesA != bytesB) {
                    differences.push_back(name + ": differs (not well-formed)");
                }
                continue;
            }
            XmlComparer comparer{options, name, differences};
            comparer.Compare(docA.document_element(), docB.document_element(),
                             std::string("/") + docA.document_element().name());
        } else if (a.PartBytes(name) != b.PartBytes(name)) {
            differences.push_back(name + ": bytes differ");
        }
    }
    return differences;
}

} // namespace zova::office
