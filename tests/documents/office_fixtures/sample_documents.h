#pragma once
// A small proposal-like template and the steps that fill it, shared by the reference-output and
// the conversion tests.

#include <string>

namespace zova::office::fixtures {

// A two-page template: header and footer, headings, placeholders (one split over runs), a
// bookmark for the cost table and one for the description.
std::string SampleTemplate();

// A description document with a heading, a numbered list and a picture.
std::string SampleDescription();

// The template filled: placeholders replaced, cost table, description inserted.
std::string FilledSample(bool watermark, bool protect);

} // namespace zova::office::fixtures
