/*
 * Turns the plain value descriptions of content.h into WordprocessingML through pugixml and
 * inserts them at an Anchor. Paragraph and Cell build one-run specs. BuildTable writes the table
 * properties, grid, rows and cells, and calls BuildParagraph for each cell paragraph;
 * BuildParagraph applies ApplyParagraphFormat and then ApplyRunFormat for each run. TableProperty
 * and CellProperty hand OrderedChild the child order of their property elements. Every Anchor
 * insertion passes through Insert, which marks the main part edited and drops its cached text
 * before placing the new node ahead of the anchor paragraph.
 */
#include "documents/office/content.h"

#include "documents/office/word_document.h"
#include "documents/office/word_xml.h"

#include <cstring>
#include <numeric>

namespace zova::office {
namespace {

// Justify maps to the value "both"; a value outside the enum falls back to "left", as do the tab
// and leader mappings below.
const char* AlignmentValue(Alignment align) {
    switch (align) {
    case Alignment::Left:
        return "left";
    case Alignment::Center:
        return "center";
    case Alignment::Right:
        return "right";
    case Alignment::Justify:
        return "both";
    }
    return "left";
}

const char* TabValue(TabAlignment align) {
    switch (align) {
    case TabAlignment::Left:
        return "left";
    case TabAlignment::Center:
        return "center";
    case TabAlignment::Right:
        return "right";
    case TabAlignment::Decimal:
        return "decimal";
    case TabAlignment::Clear:
        return "clear";
    }
    return "left";
}

const char* LeaderValue(TabLeader leader) {
    switch (leader) {
    case TabLeader::None:
        return "none";
    case TabLeader::Dot:
        return "dot";
    case TabLeader::Hyphen:
        return "hyphen";
    case TabLeader::Underscore:
        return "underscore";
    }
    return "none";
}

// A run with no formatting set gets no w:rPr at all, not even an empty one.
void ApplyRunFormat(pugi::xml_node run, const TextRun& layout) {
    if (!layout.Bold && !layout.Italic && !layout.Underline && layout.Color.empty() && !layout.HalfPoints) {
        return;
    }
    pugi::xml_node rPr = RunProperties(run);
    if (layout.Bold) {
        RunProperty(rPr, "w:b");
    }
    if (layout.Italic) {
        RunProperty(rPr, "w:i");
    }
    if (!layout.Color.empty()) {
        SetAttribute(RunProperty(rPr, "w:color"), "w:val", layout.Color);
    }
    // Sets both w:sz and w:szCs to the same half-point value, e.g. 24 for 12 point.
    if (layout.HalfPoints) {
        SetAttribute(RunProperty(rPr, "w:sz"), "w:val", std::to_string(*layout.HalfPoints));
        SetAttribute(RunProperty(rPr, "w:szCs"), "w:val", std::to_string(*layout.HalfPoints));
    }
    if (layout.Underline) {
        SetAttribute(RunProperty(rPr, "w:u"), "w:val", "single");
    }
}

void SetShading(pugi::xml_node shd, const std::string& fill, const std::string& pattern,
                const std::string& patternColor) {
    // Empty arguments fall back to "clear" and "auto", so a fill alone gives a plain background
    // colour.
    SetAttribute(shd, "w:val", pattern.empty() ? "clear" : pattern);
    SetAttribute(shd, "w:color", patternColor.empty() ? "auto" : patternColor);
    SetAttribute(shd, "w:fill", fill.empty() ? "auto" : fill);
}

pugi::xml_node TableProperty(pugi::xml_node tblPr, const char* name) {
    // The list gives the order of w:tblPr children, so properties may be requested here in any
    // order.
    return OrderedChild(tblPr, name,
                        {"w:tblStyle", "w:tblpPr", "w:tblOverlap", "w:bidiVisual", "w:tblStyleRowBandSize",
                         "w:tblStyleColBandSize", "w:tblW", "w:jc", "w:tblCellSpacing", "w:tblInd",
                         "w:tblBorders", "w:shd", "w:tblLayout", "w:tblCellMar", "w:tblLook"});
}

pugi::xml_node CellProperty(pugi::xml_node tcPr, const char* name) {
    return OrderedChild(tcPr, name,
                        {"w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd",
                         "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark"});
}

} // namespace

ParagraphSpec Paragraph(std::string text, bool bold) {
    ParagraphSpec layout;
    TextRun run;
    run.Text = std::move(text);
    run.Bold = bold;
    layout.Runs.push_back(std::move(run));
    return layout;
}

TableCell Cell(std::string text, bool bold, std::optional<Alignment> align) {
    TableCell cell;
    cell.Paragraphs.push_back(Paragraph(std::move(text), bold));
    // With align nullopt the paragraph gets no w:jc and keeps whatever its style sets.
    cell.Paragraphs.back().Format.Align = align;
    return cell;
}

void ApplyParagraphFormat(pugi::xml_node pPr, const ParagraphFormat& format) {
    if (!format.Style.empty()) {
        SetAttribute(ParagraphProperty(pPr, "w:pStyle"), "w:val", format.Style);
    }
    if (format.KeepWithNext) {
        ParagraphProperty(pPr, "w:keepNext");
    }
    if (!format.Tabs.empty()) {
        pugi::xml_node tabs = ParagraphProperty(pPr, "w:tabs");
        for (const TabStop& stop : format.Tabs) {
            // A stop at the same position is replaced, so formatting twice adds nothing.
            tabs.remove_child(
                tabs.find_child_by_attribute("w:tab", "w:pos", std::to_string(stop.PositionTwips).c_str()));
            pugi::xml_node tab = tabs.append_child("w:tab");
            tab.append_attribute("w:val") = TabValue(stop.Align);
            if (stop.Leader != TabLeader::None) {
                tab.append_attribute("w:leader") = LeaderValue(stop.Leader);
            }
            // The position is in twips, e.g. 1440 for one inch, and is written after w:val and
            // w:leader.
            tab.append_attribute("w:pos") = stop.PositionTwips;
        }
    }
    // The optional values are tested for presence, so an explicit 0 still writes its attribute.
    if (format.NoAutoSpacing || format.SpaceBeforeTwips || format.SpaceAfterTwips) {
        pugi::xml_node spacing = ParagraphProperty(pPr, "w:spacing");
        if (format.SpaceBeforeTwips) {
            SetAttribute(spacing, "w:before", std::to_string(*format.SpaceBeforeTwips));
        }
        if (format.SpaceAfterTwips) {
            SetAttribute(spacing, "w:after", std::to_string(*format.SpaceAfterTwips));
        }
        if (format.NoAutoSpacing) {
            SetAttribute(spacing, "w:beforeAutospacing", "0");
            SetAttribute(spacing, "w:afterAutospacing", "0");
        }
    }
    if (format.LeftIndentTwips) {
        pugi::xml_node indent = ParagraphProperty(pPr, "w:ind");
        // Removes w:start so that only w:left carries the left indent.
        indent.remove_attribute("w:start");
        SetAttribute(indent, "w:left", std::to_string(*format.LeftIndentTwips));
    }
    if (format.HangingTwips) {
        pugi::xml_node indent = ParagraphProperty(pPr, "w:ind");
        // A first-line and a hanging indent exclude each other, so w:firstLine is removed before
        // w:hanging is set.
        indent.remove_attribute("w:firstLine");
        SetAttribute(indent, "w:hanging", std::to_string(*format.HangingTwips));
    }
    if (format.Align) {
        SetAttribute(ParagraphProperty(pPr, "w:jc"), "w:val", AlignmentValue(*format.Align));
    }
}

void BuildParagraph(pugi::xml_node paragraph, const ParagraphSpec& layout) {
    pugi::xml_node pPr = ParagraphProperties(paragraph);
    ApplyParagraphFormat(pPr, layout.Format);
    if (layout.PageBreakBefore) {
        ParagraphProperty(pPr, "w:pageBreakBefore");
    }
    // An empty w:pPr, left by a spec with no settings, is removed.
    if (!pPr.first_child()) {
        paragraph.remove_child(pPr);
    }
    for (const TextRun& spec_run : layout.Runs) {
        pugi::xml_node run = paragraph.append_child("w:r");
        ApplyRunFormat(run, spec_run);
        AppendRunContent(run, spec_run.Text);
    }
}

void BuildTable(pugi::xml_node table, const TableSpec& layout) {
    pugi::xml_node tblPr = table.append_child("w:tblPr");
    if (!layout.Style.empty()) {
        SetAttribute(TableProperty(tblPr, "w:tblStyle"), "w:val", layout.Style);
    }
    pugi::xml_node width = TableProperty(tblPr, "w:tblW");
    // The table width is the sum of the column widths, e.g. 2000 + 3000 = 5000 twips.
    width.append_attribute("w:w") =
        std::accumulate(layout.ColumnWidthsTwips.begin(), layout.ColumnWidthsTwips.end(), 0);
    width.append_attribute("w:type") = "dxa";
    // Both "" and "none" leave out w:tblBorders. Any other value gives all six edges the same
    // style and width.
    if (!layout.Border.empty() && layout.Border != "none") {
        pugi::xml_node borders = TableProperty(tblPr, "w:tblBorders");
        for (const char* edge : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
            pugi::xml_node line = borders.append_child(edge);
            line.append_attribute("w:val") = layout.Border.c_str();
            line.append_attribute("w:sz") = layout.BorderEighths;
            line.append_attribute("w:space") = 0;
            line.append_attribute("w:color") = "auto";
        }
    }
    // A fixed layout keeps the columns at the given widths instead of fitting them to their
    // content.
    SetAttribute(TableProperty(tblPr, "w:tblLayout"), "w:type", "fixed");
    pugi::xml_node grid = table.append_child("w:tblGrid");
    for (int column : layout.ColumnWidthsTwips) {
        grid.append_child("w:gridCol").append_attribute("w:w") = column;
    }
    for (std::size_t r = 0; r < layout.Rows.size(); ++r) {
        // The first HeaderRows rows get w:tblHeader so they repeat on each page, and every run in
        // them is forced to bold below.
        const bool header = static_cast<int>(r) < layout.HeaderRows;
        pugi::xml_node row = table.append_child("w:tr");
        if (header) {
            row.append_child("w:trPr").append_child("w:tblHeader");
        }
        std::size_t column = 0;
        for (const TableCell& cellSpec : layout.Rows[r]) {
            pugi::xml_node cell = row.append_child("w:tc");
            pugi::xml_node tcPr = cell.append_child("w:tcPr");
            int cellWidth = 0;
            // A cell's width is the sum of the columns it spans, counted from a running column
            // index. Example: widths 1000, 2000, 3000 and a first cell with span 2 give 3000 to
            // that cell and 3000 to the next. Spans past the last column are cut off.
            for (int span = 0; span < cellSpec.GridSpan && column < layout.ColumnWidthsTwips.size(); ++span) {
                cellWidth += layout.ColumnWidthsTwips[column++];
            }
            pugi::xml_node tcW = CellProperty(tcPr, "w:tcW");
            tcW.append_attribute("w:w") = cellWidth;
            tcW.append_attribute("w:type") = "dxa";
            if (cellSpec.GridSpan > 1) {
                CellProperty(tcPr, "w:gridSpan").append_attribute("w:val") = cellSpec.GridSpan;
            }
            if (cellSpec.Merge == VerticalMerge::Restart) {
                CellProperty(tcPr, "w:vMerge").append_attribute("w:val") = "restart";
            } else if (cellSpec.Merge == VerticalMerge::Continue) {
                CellProperty(tcPr, "w:vMerge");
            }
            // A cell's own fill wins; header cells without one take HeaderFill, and other cells
            // keep their empty fill.
            const std::string& fill =
                !cellSpec.Fill.empty() ? cellSpec.Fill : (header ? layout.HeaderFill : cellSpec.Fill);
            // A pattern without a fill still writes w:shd, with the fill set to "auto".
            if (!fill.empty() || !cellSpec.Pattern.empty()) {
                SetShading(CellProperty(tcPr, "w:shd"), fill, cellSpec.Pattern, cellSpec.PatternColor);
            }
            // A cell must hold a paragraph, so a cell without paragraphs gets an empty w:p.
            if (cellSpec.Paragraphs.empty()) {
                cell.append_child("w:p");
            }
            // Taken by value, so forcing header runs to bold changes a copy and not the caller's
            // spec.
            for (ParagraphSpec paragraph : cellSpec.Paragraphs) {
                if (header) {
                    for (TextRun& run : paragraph.Runs) {
                        run.Bold = true;
                    }
                }
                BuildParagraph(cell.append_child("w:p"), paragraph);
            }
        }
    }
}

pugi::xml_node Anchor::Insert(const char* name) {
    document_->MainXml(); // marks the part as edited
    // Drops the main part's cached text before the document changes.
    document_->DropText(document_->MainPart());
    // Inserting before the anchor paragraph makes successive calls land in call order, and the
    // anchor stays last.
    return paragraph_.parent().insert_child_before(name, paragraph_);
}

void Anchor::AddParagraph(const ParagraphSpec& paragraph) {
    pugi::xml_node node = Insert("w:p");
    // With LikeAnchor the anchor's w:pPr is copied first, and BuildParagraph then applies the
    // spec's own format on top of it.
    if (pugi::xml_node own = paragraph_.child("w:pPr"); paragraph.LikeAnchor && own) {
        pugi::xml_node copy = node.append_copy(own);
        // w:sectPr is dropped so the copy ends no section, and w:pPrChange so it carries none of
        // the anchor's tracked changes.
        for (const char* local : {"w:sectPr", "w:pPrChange"}) {
            copy.remove_child(local);
        }
    }
    BuildParagraph(node, paragraph);
}

void Anchor::AddTable(const TableSpec& table) {
    BuildTable(Insert("w:tbl"), table);
}

void Anchor::AddPageBreak() {
    pugi::xml_node paragraph = Insert("w:p");
    paragraph.append_child("w:r").append_child("w:br").append_attribute("w:type") = "page";
}

void Anchor::RemoveIfEmpty() {
    // Skips non-element siblings to find the next block.
    pugi::xml_node next = paragraph_.next_sibling();
    while (next && next.type() != pugi::node_element) {
        next = next.next_sibling();
    }
    const bool followedByParagraph = next && std::strcmp(next.name(), "w:p") == 0;
    const bool endsSection = paragraph_.child("w:pPr").child("w:sectPr");
    // The paragraph stays when no paragraph follows it (a table or the end of its container comes
    // next), when it ends a section, when it has text, or when it holds a drawing or picture.
    if (!followedByParagraph || endsSection || !ReadParagraph(paragraph_).text.empty() ||
        paragraph_.find_node([](pugi::xml_node node) {
            return std::strcmp(node.name(), "w:drawing") == 0 || std::strcmp(node.name(), "w:pict") == 0;
        })) {
        return;
    }
    document_->MainXml();
    document_->InvalidateText(document_->MainPart());
    paragraph_.parent().remove_child(paragraph_);
    // The anchor is left null after its paragraph is removed.
    paragraph_ = pugi::xml_node();
}

} // namespace zova::office
