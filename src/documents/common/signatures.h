#pragma once
// Signature blocks: paragraphs that must not be split over two pages, and the signing-date lines
// that the signatories have to fill in.

#include "documents/office/content.h"
#include "documents/office/word_document.h"

#include <string_view>

namespace zova {

// Adds `text` (lines separated by "\n") at the anchor as one paragraph that keeps its lines on one
// page.
void AddSignatureBlock(office::Anchor& anchor, std::string_view text);

// Replaces every `dateLine` of the document by `requiredLine` in red; returns how many.
int MarkRequiredDates(office::WordDocument& document, std::string_view dateLine,
                      std::string_view requiredLine);

inline constexpr std::string_view kRequiredRed = "FF0000";

} // namespace zova
