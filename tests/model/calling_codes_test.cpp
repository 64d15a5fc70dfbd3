// The calling-code table against the maintained data it was taken from: the English country names of
// iso-codes and the country codes of libphonenumber, both as Debian installs them.

#include "model/calling_codes.h"
#include "model/cp1251.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace zova {
namespace {

using i18n::phonenumbers::PhoneNumberUtil;

TEST(CallingCodes, RecipientsComeFirstInTheirOrder) {
    const rCallingCode recipients[] = {{"Azerbaijan", "994"},
                                       {"Georgia", "995"},
                                       {"Moldova", "373"},
                                       {"Ukraine", "380"},
                                       {"Uzbekistan", "998"}};
    for (std::size_t i = 0; i < kRecipientCallingCodes; ++i) {
        EXPECT_EQ(CallingCodes[i].Country, recipients[i].Country);
        EXPECT_EQ(CallingCodes[i].Code, recipients[i].Code);
    }
}

TEST(CallingCodes, LookupsByName) {
    EXPECT_EQ(RecipientCallingCode("Uzbekistan"), "998");
    EXPECT_EQ(RecipientCallingCode("Ukraine"), "380");
    EXPECT_EQ(RecipientCallingCode("-Select One-"), "");
    EXPECT_EQ(RecipientCallingCode("Poland"), ""); // in the table, but not a recipient
    EXPECT_EQ(FindCallingCode("Poland"), "48");
    EXPECT_EQ(FindCallingCode("Azerbaijan"), "994");
    EXPECT_EQ(FindCallingCode("Zimbabwe"), "263");
    EXPECT_EQ(FindCallingCode("Cote d'Ivoire"), "225");
    EXPECT_FALSE(FindCallingCode("Atlantis"));
    EXPECT_FALSE(FindCallingCode("ukraine")); // names match exactly
    EXPECT_FALSE(FindCallingCode(""));
}

TEST(CallingCodes, CountryListIsEveryNameOnceInAlphabeticalOrder) {
    auto names = CallingCodeCountries();
    EXPECT_TRUE(std::ranges::is_sorted(names));
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end());
    for (const rCallingCode& row : CallingCodes)
        EXPECT_TRUE(std::ranges::binary_search(names, row.Country)) << row.Country;
}

TEST(CallingCodes, NamesSurviveTheFileAndFitTheirFields) {
    for (const rCallingCode& row : CallingCodes) {
        SCOPED_TRACE(std::string(row.Country));
        const std::string name(row.Country);
        EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(name)), name);
        EXPECT_LE(name.size(), 50u);
        EXPECT_TRUE(!row.Code.empty() && row.Code.size() <= 4);
        EXPECT_TRUE(std::ranges::all_of(row.Code, [](char c) { return c >= '0' && c <= '9'; }));
    }
}

// The iso-codes name without the accents of Latin-1 letters, as the table writes it.
std::string Folded(const std::string& name) {
    // U+00C0..U+00FF, one plain letter each; '*' marks signs that are no letters.
    static constexpr std::string_view kPlain =
        "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo*ouuuuyty";
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0u;
        if (c == 0xC3 && (next & 0xC0) == 0x80) {
            out += kPlain[next & 0x3F];
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

struct rRegion {
    std::string Alpha2;
    std::string Name; // folded
    int Code = 0;     // 0: libphonenumber has no code for it
};

std::vector<rRegion> InstalledRegions() {
    std::ifstream in(ZOVAPS_ISO_3166_JSON);
    const auto json = nlohmann::json::parse(in);
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    std::vector<rRegion> regions;
    for (const auto& entry : json.at("3166-1")) {
        rRegion r;
        r.Alpha2 = entry.at("alpha_2").get<std::string>();
        r.Name = Folded(entry.value("common_name", entry.at("name").get<std::string>()));
        r.Code = util->GetCountryCodeForRegion(r.Alpha2);
        regions.push_back(std::move(r));
    }
    return regions;
}

TEST(CallingCodes, RowsAreTheInstalledNamesAndCodes) {
    const std::vector<rRegion> regions = InstalledRegions();
    ASSERT_GT(regions.size(), 240u);
    std::map<std::string, const rRegion*, std::less<>> byName;
    std::map<std::string, const rRegion*, std::less<>> byAlpha2;
    for (const rRegion& r : regions) {
        byName[r.Name] = &r;
        byAlpha2[r.Alpha2] = &r;
    }

    // The recipients carry the names the pages use; their codes are the installed ones.
    const char* recipientRegions[] = {"AZ", "GE", "MD", "UA", "UZ"};
    for (std::size_t i = 0; i < kRecipientCallingCodes; ++i)
        EXPECT_EQ(std::to_string(byAlpha2.at(recipientRegions[i])->Code), CallingCodes[i].Code)
            << CallingCodes[i].Country;

    std::set<std::string> listed(std::begin(recipientRegions), std::end(recipientRegions));
    for (std::size_t i = kRecipientCallingCodes; i < kCallingCodeCount; ++i) {
        const rCallingCode& row = CallingCodes[i];
        auto it = byName.find(row.Country);
        ASSERT_NE(it, byName.end()) << row.Country << " is no iso-codes name";
        EXPECT_EQ(std::to_string(it->second->Code), row.Code) << row.Country;
        listed.insert(it->second->Alpha2);
    }

    // Every other region with a calling code is listed, but for the territories reached through a
    // row of the same country (the region given beside each), which share that row's code.
    const std::map<std::string, std::string> reachedThrough = {
        {"AS", "US"}, {"GU", "US"}, {"MP", "US"}, {"PR", "US"}, {"VI", "US"}, {"GG", "GB"},
        {"IM", "GB"}, {"JE", "GB"}, {"SJ", "NO"}, {"CC", "AU"}, {"CX", "AU"}, {"AX", "FI"},
        {"BL", "GP"}, {"MF", "GP"}, {"YT", "RE"}, {"BQ", "CW"}, {"EH", "MA"}};
    for (const rRegion& r : regions) {
        if (r.Code == 0 || listed.contains(r.Alpha2))
            continue;
        auto through = reachedThrough.find(r.Alpha2);
        ASSERT_NE(through, reachedThrough.end()) << r.Name << " (" << r.Code << ") is missing";
        EXPECT_TRUE(listed.contains(through->second)) << r.Name;
        EXPECT_EQ(byAlpha2.at(through->second)->Code, r.Code) << r.Name;
    }
}

} // namespace
} // namespace zova
