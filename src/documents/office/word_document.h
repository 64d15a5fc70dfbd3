#pragma once
// A Word document (.docx) opened for filling: placeholders replaced in place, content inserted at
// named anchors, another document's body merged in, watermark and protection added.
//
// Placeholders are found as whole words with matching case, also when the word processor has
// split their text over several runs. The search runs through the main text from top to bottom
// (tables and text boxes included), then the headers, then the footers, each in the order in which
// the sections refer to them.

#include "documents/office/content.h"
#include "documents/office/package.h"
#include "documents/office/text_index.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zova::office {

struct ReplaceOptions {
    bool Bold = false;                  // set the replacement bold
    bool KeepItalic = true;             // false turns italics off
    std::optional<int> LeftIndentTwips; // the paragraph's left indent, with no automatic spacing
    std::string Color;                  // "RRGGBB"; empty keeps the template's
    std::optional<int> HalfPoints;      // font size
};

// The left indent of a formatted heading: 0.25 inch.
inline constexpr int kHeadingIndentTwips = 360;

// The text that keeps the placeholder's own words and only formats them.
inline constexpr std::string_view kKeepPlaceholderText = "!";

class Anchor;
struct ProtectionVerifier;

// Ids and bookmark names that the main text uses, for the merges of other documents into it.
struct BodyIds {
    int NextDrawing = 1;
    int NextBookmark = 0;
    std::set<std::string> BookmarkNames;
};

// How an earlier merge brought a source's styles into this document, so that merging the same
// styles again (one page per person or organisation) needs neither their XML nor a comparison.
struct StyleMemo {
    struct Style {
        bool InSource = false;          // false: the body named a style the source does not define
        std::string TargetId;           // its id in this document
        std::vector<std::string> Links; // the styles it is based on, followed by, linked to
    };
    std::string DefaultParagraphStyle; // the source's, and its XML without the default mark
    std::string DefaultXml;
    std::map<std::string, Style, std::less<>> Styles;
};

class WordDocument {
public:
    // Throws OfficeError when the package has no main document part.
    explicit WordDocument(Package package);
    static WordDocument FromBytes(std::string bytes);
    static WordDocument FromFile(const std::filesystem::path& path);
    // An independent copy, for filling one template several times without reading it again.
    WordDocument Copy() const;

    Package& GetPackage() { return package_; }
    const std::string& MainPart() const { return mainPart_; }
    pugi::xml_document& MainXml();
    pugi::xml_node Body();

    // Header and footer parts in the order the sections refer to them, then unreferenced ones.
    std::vector<std::string> HeaderParts();
    std::vector<std::string> FooterParts();

    // The styles, numbering and settings parts, created (and related) when missing.
    pugi::xml_document& Styles();
    pugi::xml_document& Numbering();
    pugi::xml_document& Settings();

    // Replaces the first occurrence of `placeholder` by `text` ("\n" and "\r\n" become line breaks,
    // tabs tab characters). The new text takes the run properties where the match starts, then the
    // options. The text "!" keeps the placeholder and applies only the options. Returns whether the
    // placeholder was found; when it was not, nothing changes.
    bool Replace(std::string_view placeholder, std::string_view text, const ReplaceOptions& options = {});
    // Replaces up to `limit` occurrences, from the top; text that a replacement wrote is not searched
    // again. Returns how many were replaced.
    int ReplaceAll(std::string_view placeholder, std::string_view text, const ReplaceOptions& options = {},
                   int limit = 1000);
    // How many occurrences the document holds.
    int Count(std::string_view placeholder);
    bool Contains(std::string_view placeholder) { return Count(placeholder) > 0; }

    // The insertion point named `name`: a bookmark of the main text, else the paragraph holding the
    // placeholder `name` (whose text is then removed). Empty when there is neither.
    std::optional<Anchor> FindAnchor(std::string_view name);

    // Bookmarks of the main text (see the template markup: "[[bm:Name]]...[[/bm]]" around text,
    // "[[anchor:Name]]" an empty paragraph).

    // Writes `text` where the bookmark stands, replacing the text it encloses (its runs within the
    // paragraph). The text takes the formatting of the first enclosed run, else of the run before,
    // else of the paragraph mark. Returns false when there is no such bookmark.
    bool SetBookmarkText(std::string_view name, std::string_view text, const ReplaceOptions& options = {});
    // The same for many bookmarks (name, text), finding them all in one walk. Returns how many were
    // found.
    int SetBookmarkTexts(const std::vector<std::pair<std::string, std::string>>& values,
                         const ReplaceOptions& options = {});
    // Removes the paragraphs from the one where the bookmark starts to the one where it ends.
    bool RemoveBookmarkedParagraphs(std::string_view name);
    // Copies the paragraphs the bookmark spans `copies` times, right after them. Bookmarks inside the
    // copies are dropped so names stay unique.
    bool RepeatBookmarkedParagraphs(std::string_view name, int copies);
    // Copies everything between the paragraph of bookmark `begin` and that of bookmark `end`
    // `copies` times, after the end paragraph, each copy in order. Bookmarks in copies are dropped.
    bool RepeatBlock(std::string_view begin, std::string_view end, int copies);

    // Paragraph settings for every paragraph whose text contains `text` (whole word); returns how
    // many paragraphs changed.
    int FormatParagraphs(std::string_view text, const ParagraphFormat& format);
    // Makes the table row that holds the first occurrence of `placeholder` appear `count` times (0
    // removes it), so that each copy can then be filled by Replace in turn. Returns false when no
    // table row holds the placeholder.
    bool RepeatTableRow(std::string_view placeholder, int count);
    // Makes the table row that holds the first occurrence of `placeholder` one row per entry of
    // `rows`, each cell holding the entry's text for its column (in the formatting of the cell's
    // first run; cells beyond the entry's texts are left empty). No rows removes the row. Returns
    // false when no table row holds the placeholder.
    bool FillTableRows(std::string_view placeholder, const std::vector<std::vector<std::string>>& rows);
    // Keeps blocks of the main text each on one page. The section runs from the paragraph whose text
    // is `sectionHeading` to the one whose text is `sectionEnd` (or to the end); a block begins at a
    // paragraph whose text starts with one of `blockStarts` and ends before the next block. Every
    // paragraph of a block (those of its tables too) but its last is kept with the next, and keeps
    // its lines together. Returns how many blocks were found.
    int KeepBlocksTogether(std::string_view sectionHeading,
                           std::initializer_list<std::string_view> blockStarts,
                           std::string_view sectionEnd = {});
    // Sets the alignment of every paragraph of the main text.
    void AlignAllParagraphs(Alignment alignment);

    // A diagonal red, half-transparent text watermark in every header; `number` keeps shape names
    // apart ("PowerPlusWaterMarkObject<number>"). A document without a header gets one.
    void AddWatermark(std::string_view text, int number);

    // Allows only tracked changes, with `password` stored as a salted SHA-512 verifier, and turns
    // change tracking on.
    void ProtectTrackedChanges(std::string_view password);
    // The same with a verifier made once for several documents.
    void ProtectTrackedChanges(const ProtectionVerifier& verifier);

    // The visible text of the main part, paragraphs ended by "\n" (for tests and checks).
    std::string MainText();

    std::string SaveToBytes() { return package_.SaveToBytes(); }
    // Throws as Package::SaveToFile.
    void SaveToFile(const std::filesystem::path& path) { package_.SaveToFile(path); }

    // Drops the cached paragraph text of a part (all parts when empty) after direct XML edits.
    void InvalidateText(const std::string& part = {});

private:
    friend class Anchor;
    struct Match {
        std::size_t part = 0;      // index in SearchParts()
        std::size_t paragraph = 0; // index in that part's paragraphs
        std::size_t begin = 0;
    };
    // The table row that holds the first occurrence of the placeholder, its part marked as changed;
    // empty when no row holds it.
    WordDocument(Package package, std::string mainPart);
    // As InvalidateText, for an insertion that adds no bookmarks and no drawings.
    void DropText(const std::string& part) { text_.erase(part); }
    pugi::xml_node TableRowForEdit(std::string_view placeholder);
    const std::vector<std::string>& SearchParts();
    // The paragraphs of a part read so far: a search reads the part only as far as it needs.
    struct PartIndex {
        pugi::xml_node Root;
        std::vector<ParagraphText> Paragraphs;
        // The last element reached; reading goes on with its first child element, else after it.
        // Empty once the whole part is read.
        pugi::xml_node Next;
    };
    PartIndex& Index(const std::string& part);
    // Reads on until the index holds `count` paragraphs; false when the part has fewer.
    static bool ReadUpTo(PartIndex& index, std::size_t count);
    // Every paragraph of the part.
    std::vector<ParagraphText>& PartText(const std::string& part);
    std::optional<Match> FindFrom(std::string_view placeholder, const Match& from);
    // Replaces the match; returns the offset just after the written text.
    std::size_t ReplaceAt(const Match& match, std::string_view placeholder, std::string_view text,
                          const ReplaceOptions& options);
    std::vector<std::string> RelatedParts(const char* referenceName, std::string_view type);
    pugi::xml_document& RelatedXml(std::string_view type, std::string_view contentType, std::string_view stem,
                                   std::string_view root);

    Package package_;
    std::string mainPart_;
    std::map<std::string, PartIndex> text_;
    std::optional<std::vector<std::string>> searchParts_;
    std::map<std::string, std::string> mergedStyles_; // styles renamed by earlier merges
    // By the source styles part's Package::ContentKey.
    std::map<std::string, StyleMemo, std::less<>> styleMemos_;
    // Found by the first merge and kept up to date by the next ones, so that merging n documents
    // reads the growing body once, not n times. Dropped by InvalidateText (direct edits may add ids).
    std::optional<BodyIds> mergeIds_;
};

// Applies the run settings of the options (bold, italics off, colour, size) to a run.
void ApplyRunOptions(pugi::xml_node run, const ReplaceOptions& options);

} // namespace zova::office
