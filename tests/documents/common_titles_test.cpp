// The project title with the countries of the organisations, as the documents show it.

#include "documents/common/titles.h"
#include "documents/office/validate.h"
#include "documents/office/word_document.h"
#include "documents/office_fixtures/docx_builder.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

TEST(Titles, CountriesFollowTheTitleEachOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> countries;
        const char* expected;
    };
    // Countries follow the title after a blank line, each on its own line and each only once, in
    // the order first seen. If the lead organisation has no country, the title stands alone even
    // when later organisations have one.
    const Case cases[] = {
        {"a repeated country is written once",
         {"Ukraine", "Georgia", "Ukraine"},
         "Solar cells\n\nUkraine\nGeorgia\n"},
        {"one organisation", {"Moldova"}, "Solar cells\n\nMoldova\n"},
        {"the lead organisation has no country", {"", "Georgia"}, "Solar cells"},
        {"a later organisation without a country is skipped",
         {"Moldova", "", "Moldova"},
         "Solar cells\n\nMoldova\n"},
        {"no organisations", {}, "Solar cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TitleWithCountries("Solar cells", c.countries), c.expected);
        // For every case the title with countries equals the bare title followed by CountrySuffix.
        EXPECT_EQ(TitleWithCountries("Solar cells", c.countries), "Solar cells" + CountrySuffix(c.countries));
    }
}

TEST(Titles, TitlePlaceholderGetsTheCountriesOnLinesOfTheirOwn) {
    office::fixtures::DocxSpec layout;
    // The document body is a single paragraph holding only the placeholder.
    layout.Body = office::fixtures::P("<title>");
    office::WordDocument doc = office::WordDocument::FromBytes(office::fixtures::MakeDocx(layout));
    EXPECT_TRUE(doc.Replace("<title>", TitleWithCountries("Solar cells", {"Ukraine", "Georgia", "Ukraine"})));
    const std::string bytes = doc.SaveToBytes();
    EXPECT_EQ(office::ValidatePackage(bytes), std::vector<std::string>{});
    // The inserted line breaks read back in the same places, followed by one more newline that
    // closes the paragraph.
    EXPECT_EQ(office::WordDocument::FromBytes(bytes).MainText(), "Solar cells\n\nUkraine\nGeorgia\n\n");
}

} // namespace
} // namespace zova
