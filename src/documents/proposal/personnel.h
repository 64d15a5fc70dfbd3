#pragma once
// The personnel file: one page of previous professional experience per former weapon scientist
// (olPrepUA or olPrepRU), stacked into the empty frame doc2 ("PPER_UA", "PPER_RU").

#include "documents/office/word_document.h"
#include "model/project.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zova {

class tDocumentSource;

// The participants who get a page, in list order: a weapon code that is set and is not 12.
std::vector<const tScientist*> PersonnelPageScientists(const tZOVAProject& project);

// One page: "name1" the surname and first name in the page's language, "name2" the English ones,
// both bold.
void ExportPersonnelPage(office::WordDocument& page, const tScientist& scientist, ProposalLanguages lang);

// Fills the frame: each page goes in at the start, as the pages were pasted one by one, so the file
// lists them in reverse order of the participants, followed by the frame's own content. The
// watermark (2 Ukrainian, 5 Russian) when the language is incomplete.
void FillPersonnelFile(office::WordDocument& frame, const tZOVAProject& project, ProposalLanguages lang,
                       const std::string& pageTemplate, bool incomplete);

// Loads, fills and saves `file`. Throws office::OfficeError.
void ExportPersonnelFile(const tDocumentSource& source, const std::filesystem::path& file,
                         ProposalLanguages lang, bool incomplete);

} // namespace zova
