/*
 * Checks the JSON form of a proposal: ProjectToJson writes a tZOVAProject as text and
 * ProjectFromJson builds one back from text. A rich generated proposal of every listed kind must
 * survive a write, read and rewrite with identical text. Further tests pin the key names, key
 * order, array lengths and number spelling of the output, the summary that replaces description
 * document bytes, the defaults kept for left-out keys, and how organisations bring their managers
 * into the scientist list. Bad input must raise JsonModelError, whose path names the offending
 * value. TextsOutsideCp1251 and the JsonWriter layout are checked last.
 */
#include "cli/generate.h"
#include "cli/json_model.h"
#include "cli/json_writer_util.h"
#include "model/compound_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <sstream>

namespace zova::cli {
namespace {

using nlohmann::json;

// The proposal kinds the round-trip test walks through; a kind left out of this list is not
// round-tripped.
constexpr ProposalStages kAllKinds[] = {ProposalStages::SF, ProposalStages::FF, ProposalStages::CA,
                                        ProposalStages::PP, ProposalStages::PA};

// Builds a generated proposal large enough that each repeated part has several elements. The tests
// index organisations[1], budgets[0] and collaborators[1] of it, so lowering these counts can push
// those indexes past the end.
tZOVAProject Rich(ProposalStages kind) {
    GenerateOptions o;
    o.kind = kind;
    o.organizations = 3;
    o.scientists = 9;
    o.items = 12;
    o.stages = 7;
    o.months = 48;
    return GenerateProposal(o);
}

TEST(JsonModel, RoundTripsARichProposalOfEveryKind) {
    for (ProposalStages kind : kAllKinds) {
        SCOPED_TRACE(std::string(KindName(kind)));
        tZOVAProject original = Rich(kind);
        // Values the generator leaves at their defaults still have to travel.
        original.FReserved = "r";
        original.FSubcontractsDropped = true;
        original.FLanguage = ProposalLanguages::RU;
        // An emptied inner list must come back empty rather than be dropped or refilled with
        // defaults.
        original.FOrganizations[1].FJurisdictions[2].clear();
        original.FDescriptionDocs[1].FDrawAspect = 4;
        // Carriage return, newline, quote, tab and backslash must all be escaped on write and
        // restored on read for the two texts to match.
        original.FBudgets[0].FDescription = "line one\r\nline \"two\"\twith\\tab";
        std::string first = ProjectToJson(original);
        // Text is compared with text, not model with model: a field the reader drops or the writer
        // reorders shows up as a difference.
        std::string second = ProjectToJson(ProjectFromJson(first));
        EXPECT_EQ(first, second);
    }
}

TEST(JsonModel, UsesTheModelNamesAndForms) {
    tZOVAProject p = Rich(ProposalStages::CA);
    // 1250.0 must be written as a JSON integer and 0.1 as a fraction, as the checks below expect.
    p.FBudgets[0].FQuarterAmounts[3] = 1250.0;
    p.FBudgets[0].FQuarterAmounts[4] = 0.1;
    json j = json::parse(ProjectToJson(p));

    EXPECT_EQ(j["FKind"], "CA");
    EXPECT_EQ(j["FLanguage"], "EN");
    EXPECT_EQ(j["FVersion"], "2.0");
    EXPECT_EQ(j["FOrganizations"].size(), 3u);
    const json& org = j["FOrganizations"][0];
    // The name arrays have three elements, and the quarter and year arrays are written at their
    // fixed lengths, whatever values the generator filled in.
    EXPECT_EQ(org["FFullName"].size(), 3u);
    EXPECT_EQ(org["FOverheadQuarters"].size(), 25u);
    EXPECT_EQ(org["FOverheadYears"].size(), 7u);
    // Nested records are written as objects even several levels down.
    EXPECT_TRUE(org["FManager"]["FContact"]["FPhone"].is_object());
    EXPECT_EQ(j["FStages"][0]["FDays"].size(), 25u); // the unused 26th element is not shown
    EXPECT_EQ(j["FSFGeneral"]["FFWSCount"].size(), 4u);
    const json& item = j["FBudgets"][0];
    EXPECT_EQ(item["FBudgetType"], "btEquipment");
    EXPECT_TRUE(item["FQuarterAmounts"][3].is_number_integer());
    EXPECT_EQ(item["FQuarterAmounts"][4].get<double>(), 0.1);
    // Dates travel as text made by FormatDate, the same form the reader parses; the error cases
    // below call it dd.mm.yyyy.
    EXPECT_EQ(j["FScientists"][0]["FBirthDate"], FormatDate(p.FScientists[0]->FBirthDate));

    // Keys keep the model's order.
    std::vector<std::string> keys;
    // nlohmann::json keeps object keys sorted, so the order check parses again into ordered_json,
    // which keeps them in the order they were written.
    nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(ProjectToJson(p));
    for (auto it = ordered.begin(); it != ordered.end(); ++it)
        keys.push_back(it.key());
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[0], "FID");
    EXPECT_EQ(keys[1], "FOverhead");
    EXPECT_EQ(keys.back(), "FDescriptionDocs");
}

// Documents show as a summary, never as their bytes.
TEST(JsonModel, SummarisesDescriptionDocuments) {
    // A default project has three description document slots; only slots 1 and 2 are given
    // contents here.
    tZOVAProject p;
    p.FDescriptionDocs[1].FData = MakeCompoundWithPackage("PK docx bytes");
    // These bytes are not a compound file holding a package, so the summary reports Size 30, the
    // length of the string, and Package false.
    p.FDescriptionDocs[2] = {5, "a compound file from elsewhere"};
    json docs = json::parse(ProjectToJson(p))["FDescriptionDocs"];
    ASSERT_EQ(docs.size(), 3u);
    // An untouched slot: draw aspect 1 by default, no bytes, no package.
    EXPECT_EQ(docs[0], json::parse(R"({"FDrawAspect": 1, "Size": 0, "Package": false})"));
    EXPECT_EQ(docs[1]["Size"], p.FDescriptionDocs[1].FData.size());
    EXPECT_EQ(docs[1]["Package"], true);
    EXPECT_EQ(docs[2], json::parse(R"({"FDrawAspect": 5, "Size": 30, "Package": false})"));

    // Building takes the draw aspect and leaves the bytes to the file writer.
    tZOVAProject built =
        ProjectFromJson(R"({"FDescriptionDocs": [{"FDrawAspect": 3, "Size": 9, "Package": true}]})");
    // Size and Package are read but not applied: FData stays empty even though the input claims 9
    // bytes of a package.
    EXPECT_EQ(built.FDescriptionDocs[0].FDrawAspect, 3);
    EXPECT_TRUE(built.FDescriptionDocs[0].FData.empty());
}

TEST(JsonModel, NumbersPrintShortAndReadBackExactly) {
    // Each case pairs a double with the exact text FormatJsonNumber must produce: whole values
    // without a decimal point, the shortest digits that read back to the same double (0.1 + 0.2
    // needs all 17), exponent form for very large or very small values, and null for NaN.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1250.0, "1250"},
        {-3.0, "-3"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234567.89, "1234567.89"},
        {9007199254740991.0, "9007199254740991"}, // largest whole value below 2^53
        {1e20, "1e+20"},
        {1.5e-7, "1.5e-07"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = FormatJsonNumber(c.value);
        EXPECT_EQ(text, c.text);
        // NaN prints as null, which cannot be read back as a number, so only finite cases check
        // the round trip; -0.0 prints as 0 and reads back as 0.0, which compares equal.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(json::parse(text).get<double>(), c.value);
        }
    }
}

TEST(JsonModel, KeysLeftOutKeepTheConstructionDefaults) {
    // An empty object must build the same model as default construction, compared through the JSON
    // text of each.
    EXPECT_EQ(ProjectToJson(ProjectFromJson("{}")), ProjectToJson(tZOVAProject()));

    tZOVAProject p = ProjectFromJson(R"({"FKind": "pp", "FFFGeneral": {"FDuration": 48},
        "FBudgets": [{"FID": 7}]})");
    // The kind name is accepted in lower case: "pp" gives PP.
    EXPECT_EQ(p.FKind, ProposalStages::PP);
    EXPECT_EQ(p.FFFGeneral.FDuration, 48);
    // Keys missing inside a given object keep their defaults too: FPrimaryArea stays -1 beside the
    // given FDuration.
    EXPECT_EQ(p.FFFGeneral.FPrimaryArea, -1);
    ASSERT_EQ(p.FBudgets.size(), 1u);
    // A budget item given only its FID still gets the default unit and quantity.
    EXPECT_EQ(p.FBudgets[0].FUnit, "each");
    EXPECT_EQ(p.FBudgets[0].FQuantity, 1.0);
    // The default organisation is still the one whose manager is the only scientist.
    ASSERT_EQ(p.FScientists.size(), 1u);
    // Pointer identity, not equal values: the default organisation's manager is the very object
    // held in FScientists.
    EXPECT_EQ(p.FScientists[0].get(), p.FOrganizations[0].FManager.get());
}

TEST(JsonModel, GivenOrganisationsReplaceTheDefaultOneAndBringTheirManagers) {
    tZOVAProject p = ProjectFromJson(R"({"FOrganizations": [
        {"FID": 1001, "FIsLead": true},
        {"FID": 1002, "FHead": {"FID": 77, "FFirstName": ["Ann", "Ганна", "Анна"]}}]})");
    ASSERT_EQ(p.FOrganizations.size(), 2u);
    const tOrganization& second = p.FOrganizations[1];
    // Each given organisation gets a manager whose FID and FOrganizationID are both the
    // organisation's FID, 1002 here, while the given head keeps FID 77 and an FOrganizationID of
    // -1.
    EXPECT_EQ(second.FManager->FID, 1002);
    EXPECT_EQ(second.FManager->FOrganizationID, 1002);
    EXPECT_EQ(second.FHead.FID, 77);
    EXPECT_EQ(second.FHead.FOrganizationID, -1);
    EXPECT_EQ(second.FHead.FFirstName[1], "Ганна");
    // Two organisations give two scientists: the managers are added to FScientists in organisation
    // order and share the objects.
    ASSERT_EQ(p.FScientists.size(), 2u);
    EXPECT_EQ(p.FScientists[0].get(), p.FOrganizations[0].FManager.get());
    EXPECT_EQ(p.FScientists[1].get(), second.FManager.get());

    // Scientists given beside them are separate objects, as after reading a file.
    tZOVAProject q = ProjectFromJson(R"({"FOrganizations": [{"FID": 1001}],
        "FScientists": [{"FID": 1001, "FOrganizationID": 1001}]})");
    // When FScientists is given, the list holds only those, and none is the manager object, even
    // with the same IDs.
    ASSERT_EQ(q.FScientists.size(), 1u);
    EXPECT_NE(q.FScientists[0].get(), q.FOrganizations[0].FManager.get());
}

TEST(JsonModel, RejectsBadInputNamingWhere) {
    // Each case holds the input, the path that JsonModelError::path() must return, with dots
    // between keys and [n] for array elements, and a fragment the message must contain; an empty
    // path means the whole document is at fault.
    struct Case {
        const char* json;
        const char* path;
        const char* problem;
    } cases[] = {
        // wrong types
        {R"({"FLastID": "5"})", "FLastID", "expected an integer"},
        {R"({"FOverhead": "NaN"})", "FOverhead", "expected a number, got string"},
        {R"({"FScientists": [{"FOtherProjects": 1}]})", "FScientists[0].FOtherProjects",
         "expected true or false"},
        {R"({"FStages": {}})", "FStages", "expected an array"},
        {R"({"FFFGeneral": {"FSecondaryAreas": 3}})", "FFFGeneral.FSecondaryAreas", "expected an array"},
        {R"({"FFFGeneral": []})", "FFFGeneral", "expected an object"},
        {R"({"FOrganizations": [{"FJurisdictions": [[], [1], []]}]})",
         "FOrganizations[0].FJurisdictions[1][0]", "expected a string"},
        // numbers out of range
        {R"({"FOverhead": 1e400})", "FOverhead", "number out of range"},
        {R"({"FScientists": [{}, {"FDays": [0, 1e999]}]})", "FScientists[1].FDays[1]", "number out of range"},
        {R"({"FLastID": 2.5})", "FLastID", "expected an integer"},
        {R"({"FLastID": 3000000000})", "FLastID", "expected an integer from -2147483648 to 2147483647"},
        {R"({"FStages": [{"FBeginQuarter": 256}]})", "FStages[0].FBeginQuarter", "from 0 to 255"},
        {R"({"FStages": [{"FBeginQuarter": -1}]})", "FStages[0].FBeginQuarter", "from 0 to 255"},
        // enumerations and dates
        {R"({"FKind": "XX"})", "FKind", "unknown name \"XX\" (expected one of SF, FF, CA, PP, PA)"},
        {R"({"FBudgets": [{}, {"FBudgetType": "btFood"}]})", "FBudgets[1].FBudgetType", "unknown name"},
        {R"({"FBudgets": [{"FEquipmentType": "capital"}]})", "FBudgets[0].FEquipmentType", "unknown name"},
        {R"({"FScientists": [{"FBirthDate": "31.02.1980"}]})", "FScientists[0].FBirthDate", "dd.mm.yyyy"},
        {R"({"FScientists": [{"FIntPassport": {"FExpiresOn": "2030-01-01"}}]})",
         "FScientists[0].FIntPassport.FExpiresOn", "dd.mm.yyyy"},
        // array sizes
        {R"({"FFFGeneral": {"FTitle": ["a", "b"]}})", "FFFGeneral.FTitle",
         "expected an array of 3 elements, got 2"},
        {R"({"FScientists": [{"FDays": [1, 2]}]})", "FScientists[0].FDays", "array of 25"},
        {R"({"FScientists": [{"FCosts": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
            21, 22, 23, 24, "x"]}]})",
         "FScientists[0].FCosts[24]", "expected a number"},
        {R"({"FDescriptionDocs": [{}, {}, {}, {}]})", "FDescriptionDocs", "at most 3"},
        // unknown keys, at any depth
        {R"({"FOtherKey": 1})", "FOtherKey", "unknown key"},
        {R"({"FKind": "FF", "FLastID": 1, "FKind": "CA"})", "FKind", "duplicate key"},
        {R"({"FStages": [{}, {"FID": 1, "FID": 2}]})", "FStages[1].FID", "duplicate key"},
        {R"({"FOrganizations": [{"FHead": {"FContact": {"FPhone": {"FNumbr": "1"}}}}]})",
         "FOrganizations[0].FHead.FContact.FPhone.FNumbr", "unknown key"},
        {R"({"FScientists": [{"FContact": {}}]})", "FScientists[0].FContact", "unknown key"},
        // not a proposal at all
        {"[1, 2]", "", "expected a JSON object"},
        {R"({"FKind": "FF",})", "", "syntax error"},
        {"", "", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A case that throws some other exception type escapes this catch, and gtest then fails
        // the test on it.
        try {
            ProjectFromJson(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const JsonModelError& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            // A message with a path must begin with that path, so the user sees where before what.
            if (*c.path) {
                EXPECT_EQ(std::string(e.what()).rfind(c.path, 0), 0u) << "the message starts with the path";
            }
        }
    }
}

TEST(JsonModel, FindsTextsAProposalFileCannotHold) {
    tZOVAProject p = Rich(ProposalStages::PP); // Ukrainian and Russian everywhere: all representable
    // A generated PP proposal gives no findings.
    EXPECT_TRUE(TextsOutsideCp1251(p).empty());
    p.FCollaborators[1].FLastName[2] = "Ferrand (ფერანი)";
    // The pushed string lands at index 2, after the two entries the generator put in this list.
    p.FOrganizations[0].FJurisdictions[1].push_back("漢");
    // The euro, numero, dash and right quote all exist in code page 1251, so this text adds no
    // finding; only the Georgian and the Chinese texts are reported, each by its full path down to
    // the string.
    p.FPPGeneral.FBudget.FCISText = "€ № – ’ ok";
    EXPECT_EQ(TextsOutsideCp1251(p), (std::vector<std::string>{"FCollaborators[1].FLastName[2]",
                                                               "FOrganizations[0].FJurisdictions[1][2]"}));
}

TEST(JsonWriter, LaysOutNestedValues) {
    std::ostringstream out;
    {
        // The block ends the writer's lifetime before the output is compared.
        JsonWriter w(out);
        w.BeginObject();
        w.Key("a");
        w.BeginArray(true);
        w.Integer(1);
        w.String("x\x01");
        w.EndArray();
        w.Key("b");
        w.BeginArray();
        w.BeginObject();
        w.EndObject();
        w.EndArray();
        w.Key("c");
        w.BeginArray();
        w.EndArray();
        w.EndObject();
        w.EndDocument();
    }
    // Two spaces of indent per level, and EndDocument adds the final newline.
    EXPECT_EQ(out.str(), "{\n  \"a\": [1, \"x\\u0001\"],\n  \"b\": [\n    {}\n  ],\n  \"c\": []\n}\n");
}

} // namespace
} // namespace zova::cli
