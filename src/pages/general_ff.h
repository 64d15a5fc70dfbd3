#pragma once
// The general page of every kind but the short form: project number, title, summary and facilities in
// the current data language, technology areas and the duration, which fixes how many quarters the
// other pages show.

#include "model/context.h"
#include "model/helpers.h"
#include "model/project.h"

#include <array>
#include <string>
#include <string_view>

namespace zova {

inline constexpr int kMinDuration = 1;
inline constexpr int kMaxDuration = 72;
inline constexpr int kTitleWordLimit = 15;
inline constexpr int kSummaryWordLimit = 550;
inline constexpr std::string_view kTooManySecondaryAreas =
    "You can select only two secondary technology areas!";

enum class FFText { Title, Summary, Facilities };

// "mFFProjectTitle", "mFFShortSummary", "mFFFacilities".
std::string_view FFTextControl(FFText text);
// The caption above a memo; the five-pages form calls its facilities "Project and Equipment Location".
std::string_view FFTextCaption(FFText text, ProposalStages kind);
// The five-pages form hides the project number.
bool ProjectNumberShown(ProposalStages kind);

// edFFProjectNumber: the first 10 characters of the stored number.
std::string ProjectNumberDisplay(const tZOVAProject& project);
// Stores the first 10 characters of the text.
bool SetProjectNumber(tZOVAProject& project, std::string_view text);

// The memo's text: the field's slot of the current data language.
const std::string& FFTextOf(const tZOVAProject& project, FFText text);
bool SetFFText(tZOVAProject& project, FFText text, std::string_view value);

struct rWordCount {
    int Words = 0;
    int Limit = 0;
    bool Over() const { return Words > Limit; }
    std::string Text() const; // "12 / 15 words"
};

// Words of the title and summary shown (current language); a placeholder counts as no words.
rWordCount TitleWordCount(const tZOVAProject& project);
rWordCount SummaryWordCount(const tZOVAProject& project);

// RestorePlaceholders: every empty title, summary and facilities text of the current data language gets
// that language's placeholder. A short form shows none of these memos and is left alone.
bool RestorePlaceholders(tZOVAProject& project);
// A click into a memo empties it when its whole text is non-empty and occurs within the English
// placeholder; Ukrainian and Russian placeholders stay until the user deletes them.
bool ClearPlaceholderOnClick(tZOVAProject& project, FFText text);

// ---- technology areas -----------------------------------------------------------------------------

struct rTechnologyAreas {
    int Primary = -1;                                   // cbPrimary's item, -1 none
    std::array<bool, TechnologyAreas.size()> Checked{}; // clbTechnoArea: the secondary areas
    std::array<bool, TechnologyAreas.size()> Enabled{}; // every item but the primary area's
};

rTechnologyAreas TechnologyAreaState(const tZOVAProject& project);

// SyncTechnologyAreas: the primary area cannot also be secondary; the secondary list becomes the
// checked items in item order (known areas only, each once).
bool SyncTechnologyAreas(tZOVAProject& project);

// cbPrimary: stores the area (-1..8), then SyncTechnologyAreas.
bool SetPrimaryArea(tZOVAProject& project, int area);

struct rSecondaryAreaChange {
    bool Changed = false;
    std::string Message; // kTooManySecondaryAreas when a third area was refused
};

// clbTechnoAreaClickCheck: checking a third secondary area is refused with the message and nothing is
// stored; the primary area's item is disabled and cannot be checked.
rSecondaryAreaChange SetSecondaryArea(tZOVAProject& project, int area, bool checked);

// ---- duration -------------------------------------------------------------------------------------

struct rDuration {
    bool Accepted = true;    // false: the text was no whole number of months; nothing changed
    bool Changed = false;    // FDuration changed
    int Months = 0;          // the duration now stored
    std::string Text;        // what the spin edit shows ("72" for anything above)
    int ProjectQuarters = 0; // visible quarter columns, the bound of the begin and end quarters
    int QuarterCount = 12;
    int YearCount = 3;
};

// cxSpinEdit1PropertiesChange: a number above 72 becomes 72; the duration is stored and the
// context's ProjectQuarters, QuarterCount and YearCount follow. An empty text, or one that is not a
// number of at least 1, leaves the duration as it is.
rDuration SetDuration(tZOVAProject& project, tContext& ctx, std::string_view text);
// The same for the stored duration, as after loading a proposal.
rDuration ApplyDuration(tZOVAProject& project, tContext& ctx);
// Whether the quarter-k columns of the quarter grids are shown: k <= ProjectQuarters.
bool QuarterColumnVisible(const tContext& ctx, int quarter);

// ---- filling --------------------------------------------------------------------------------------

struct rGeneralFF {
    bool ProjectNumberShown = true;
    std::string ProjectNumber;
    std::array<std::string, 3> Texts; // by FFText
    std::array<std::string, 3> Captions;
    rWordCount TitleWords, SummaryWords;
    rTechnologyAreas Areas;
    int Duration = 0;
};

// The page's values in the current data language.
rGeneralFF LoadGeneralFF(const tZOVAProject& project);

} // namespace zova
