/*
 * Adds a rotated, half-transparent red text watermark to the headers of a Word document.
 * AddWatermark first makes sure the first section has a default header, creating an empty header
 * part and its relationship when it lacks one. It then visits every header part and declares the
 * shape prefixes on that header's root. Into each header's first paragraph it appends a picture
 * run holding a copy of the preset text-path shape type and a shape that uses it. A counter runs
 * across all headers, so each header's shape gets its own spid.
 */
#include "documents/office/ooxml_names.h"
#include "documents/office/word_document.h"
#include "documents/office/word_xml.h"
#include "documents/office/xml_text.h"

#include <cstring>

namespace zova::office {
namespace {

// The preset text-path shape that word processors use for watermarks.
constexpr const char* kTextPathShapeType =
    R"(<v:shapetype id="_x0000_t136" coordsize="21600,21600" o:spt="136" adj="10800" path="m@7,l@8,m@5,21600l@6,21600e">)"
    R"(<v:formulas><v:f eqn="sum #0 0 10800"/><v:f eqn="prod #0 2 1"/><v:f eqn="sum 21600 0 @1"/>)"
    R"(<v:f eqn="sum 0 0 @2"/><v:f eqn="sum 21600 0 @3"/><v:f eqn="if @0 @3 0"/><v:f eqn="if @0 21600 @1"/>)"
    R"(<v:f eqn="if @0 0 @2"/><v:f eqn="if @0 @4 21600"/><v:f eqn="mid @5 @6"/><v:f eqn="mid @8 @5"/>)"
    R"(<v:f eqn="mid @7 @8"/><v:f eqn="mid @6 @7"/><v:f eqn="sum @6 0 @5"/></v:formulas>)"
    R"(<v:path textpathok="t" o:connecttype="custom" o:connectlocs="@9,0;@10,10800;@11,21600;@12,10800")"
    R"( o:connectangles="270,180,90,0"/><v:textpath on="t" fitshape="t"/>)"
    R"(<v:handles><v:h position="#0,bottomRight" xrange="6629,14971"/></v:handles>)"
    R"(<o:lock v:ext="edit" text="t" shapetype="t"/></v:shapetype>)";

// Builds a w:r holding a w:pict with the shape type and a shape that refers to it by
// "#_x0000_t136". `number` goes into the shape id, and `shapeIndex` offsets the spid from 2049:
// index 0 gives "_x0000_s2049" and index 2 gives "_x0000_s2051".
void AppendWatermarkRun(pugi::xml_node paragraph, std::string_view text, int number, int shapeIndex) {
    pugi::xml_node run = paragraph.append_child("w:r");
    RunProperty(RunProperties(run), "w:noProof");
    pugi::xml_node pict = run.append_child("w:pict");
    pugi::xml_document shapeType;
    // The shape type markup is parsed into a temporary document so that its root element can be
    // copied into this picture.
    shapeType.load_string(kTextPathShapeType);
    pict.append_copy(shapeType.first_child());
    const std::string id = "PowerPlusWaterMarkObject" + std::to_string(number);
    pugi::xml_node shape = pict.append_child("v:shape");
    shape.append_attribute("id") = id.c_str();
    shape.append_attribute("o:spid") = ("_x0000_s" + std::to_string(2049 + shapeIndex)).c_str();
    shape.append_attribute("type") = "#_x0000_t136";
    // The negative z-index places the shape behind the text, and the centre and margin settings
    // keep it centred on the page margins whatever the paragraph's position.
    shape.append_attribute("style") =
        "position:absolute;margin-left:0;margin-top:0;width:480pt;height:165pt;rotation:315;z-index:-"
        "251654144;"
        "mso-position-horizontal:center;mso-position-horizontal-relative:margin;"
        "mso-position-vertical:center;mso-position-vertical-relative:margin";
    shape.append_attribute("o:allowincell") = "f";
    shape.append_attribute("fillcolor") = "red";
    shape.append_attribute("stroked") = "f";
    pugi::xml_node fill = shape.append_child("v:fill");
    fill.append_attribute("opacity") = ".5";
    pugi::xml_node path = shape.append_child("v:textpath");
    path.append_attribute("style") = "font-family:\"Times New Roman\";font-size:1pt";
    // The text is sanitized before it becomes an attribute value, so characters that XML cannot
    // hold do not reach the header.
    path.append_attribute("string") = SanitizeXmlText(text).c_str();
    pugi::xml_node wrap = shape.append_child("w10:wrap");
    wrap.append_attribute("anchorx") = "margin";
    wrap.append_attribute("anchory") = "margin";
}

// The run's elements use the v, o and w10 prefixes, so the header root must declare them before
// the run is appended.
void DeclareShapeNamespaces(pugi::xml_document& doc) {
    EnsureNamespace(doc, "v", ooxml::kVmlNs);
    EnsureNamespace(doc, "o", ooxml::kOfficeNs);
    EnsureNamespace(doc, "w10", ooxml::kWord10Ns);
    EnsureNamespace(doc, "r", ooxml::kRelNs);
}

// Returns the first child that is neither a header nor a footer reference, so that a new header
// reference lands after the existing references. A null node, when the section holds only
// references or nothing, makes the caller append instead.
pugi::xml_node SectionHeaderSlot(pugi::xml_node sectPr) {
    // References come first in a section's properties.
    for (pugi::xml_node child = sectPr.first_child(); child; child = child.next_sibling()) {
        if (std::strcmp(child.name(), "w:headerReference") != 0 &&
            std::strcmp(child.name(), "w:footerReference") != 0) {
            return child;
        }
    }
    return {};
}

// Only a reference typed "default" counts; a section with only a first-page or even-page header
// still gets a default header.
bool HasDefaultHeader(pugi::xml_node sectPr) {
    for (pugi::xml_node reference : sectPr.children("w:headerReference")) {
        if (std::strcmp(reference.attribute("w:type").value(), "default") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// find_node searches depth first, so the first w:sectPr in document order is found, whether it
// sits in a paragraph's properties or at the end of the body.
void WordDocument::AddWatermark(std::string_view text, int number) {
    pugi::xml_node body = Body();
    // A section without its own default header inherits the previous one, so only the first section
    // needs a header of its own for every page to carry the watermark.
    pugi::xml_node firstSection =
        body.find_node([](pugi::xml_node node) { return std::strcmp(node.name(), "w:sectPr") == 0; });
    if (!firstSection) {
        firstSection = body.append_child("w:sectPr");
    }
    if (!HasDefaultHeader(firstSection)) {
        const std::string part = package_.UniquePartName("word/header", ".xml");
        pugi::xml_document& header =
            package_.CreateXml(part, ooxml::kTypeHeader, "w:hdr", {{"xmlns:w", std::string(ooxml::kWordNs)}});
        // The empty paragraph gives the loop below a w:p to append the watermark run to.
        header.document_element().append_child("w:p");
        const std::string id =
            package_.AddRelationship(mainPart_, ooxml::kRelHeader, Package::RelativeTarget(mainPart_, part));
        // The new w:headerReference carries r:id, so the main part must declare the r prefix.
        EnsureNamespace(MainXml(), "r", ooxml::kRelNs);
        pugi::xml_node slot = SectionHeaderSlot(firstSection);
        pugi::xml_node reference = slot ? firstSection.insert_child_before("w:headerReference", slot)
                                        : firstSection.append_child("w:headerReference");
        reference.append_attribute("w:type") = "default";
        reference.append_attribute("r:id") = id.c_str();
        // The cached list of searched parts was built without the new header, so it is dropped and
        // rebuilt on next use.
        searchParts_.reset();
    }
    int shapeIndex = 0;
    // HeaderParts lists both the headers referenced from section properties and any other header
    // relationships of the main part, so each of them gets a watermark.
    for (const std::string& part : HeaderParts()) {
        pugi::xml_document& header = package_.Xml(part);
        DeclareShapeNamespaces(header);
        pugi::xml_node root = header.document_element();
        pugi::xml_node paragraph = root.child("w:p");
        if (!paragraph) {
            paragraph = root.append_child("w:p");
        }
        AppendWatermarkRun(paragraph, text, number, shapeIndex++);
        // The cached paragraph text of the header no longer matches its XML, so it is discarded.
        InvalidateText(part);
    }
}

} // namespace zova::office
