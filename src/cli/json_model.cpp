/*
 * Converts a proposal model to JSON and back, and checks its texts against what a proposal file
 * can hold. One Fields template per model class lists that class's keys in order. Three visitors
 * supply Field, Object, List and Documents for those templates: ModelWriter streams values through
 * a JsonWriter, TextScanner collects the paths of bad texts, and ModelReader fills a model from a
 * parsed tree. Reading first parses the text with PathTrackingSax so that parse-time errors carry
 * their JSON path. It then walks the tree with ModelReader, which records every key it takes and
 * rejects leftovers in Finish. Each visitor's kReading flag lets a field list run steps that only
 * building needs.
 */
#include "cli/json_model.h"

#include "cli/json_writer_util.h"
#include "model/compound_file.h"
#include "model/cp1251.h"
#include "model/figure_bound.h"
#include "model/file_format.h"
#include "model/helpers.h"
#include "model/scientist_codes.h"
#include "pages/budget_texts.h"
#include "pages/collaborators.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <type_traits>

namespace zova::cli {

// The message is the path, a colon and the problem, or the problem alone when the path is empty,
// e.g. "FStages[2].FName: expected a string, got number".
JsonModelError::JsonModelError(std::string path, const std::string& problem)
    : std::runtime_error(path.empty() ? problem : path + ": " + problem), path_(std::move(path)) {}

namespace {

using nlohmann::json;

// ---- the field lists, shared by the writer and the reader ---------------------------------------
// Each lists the fields of one class in the model's order. T is the class, const when writing.
// The reader declares kReading so that a list can add what only building needs.

template <class T, class U>
concept Like = std::same_as<std::remove_const_t<T>, U>;

// Like accepts both T and const T, so each overload serves the writer and scanner, which visit a
// const model, and the reader, which fills a mutable one.
template <class V, Like<tTel> T> void Fields(V& v, T& t) {
    v.Field("FCountryCode", t.FCountryCode);
    v.Field("FCityCode", t.FCityCode);
    v.Field("FNumber", t.FNumber);
}

template <class V, Like<tContact> T> void Fields(V& v, T& c) {
    v.Object("FPhone", c.FPhone);
    v.Object("FFax", c.FFax);
    v.Field("FEmail", c.FEmail);
}

template <class V, Like<tAddress> T> void Fields(V& v, T& a) {
    v.Field("FZipCode", a.FZipCode);
    v.Field("FCountry", a.FCountry);
    v.Field("FProvince", a.FProvince);
    v.Field("FCity", a.FCity);
    v.Field("FStreet", a.FStreet);
    v.Field("FReserved", a.FReserved);
}

template <class V, Like<tPassport> T> void Fields(V& v, T& p) {
    v.Field("FNumber", p.FNumber);
}

template <class V, Like<tIntPassport> T> void Fields(V& v, T& p) {
    v.Field("FNumber", p.FNumber);
    v.Field("FIssuedBy", p.FIssuedBy);
    v.Field("FExpiresOn", p.FExpiresOn);
}

// Unconstrained, this takes any type with these members; here it is called only for collaborators
// and scientists.
template <class V, class T> void PersonFields(V& v, T& p) {
    v.Field("FID", p.FID);
    v.Field("FFirstName", p.FFirstName);
    v.Field("FMiddleName", p.FMiddleName);
    v.Field("FLastName", p.FLastName);
    v.Field("FGender", p.FGender);
    v.Field("FPosition", p.FPosition);
}

// Collaborators carry a contact and address of their own; the reader and writer nest both as JSON
// objects.
template <class V, Like<tCollaborator> T> void Fields(V& v, T& c) {
    PersonFields(v, c);
    v.Field("FPartnerType", c.FPartnerType);
    v.Object("FContact", c.FContact);
    v.Object("FAddress", c.FAddress);
    v.Field("FCountry", c.FCountry);
    v.Field("FOrganization", c.FOrganization);
}

// The fields of a scientist, for the scientist list and for an organisation's head and manager.
template <class V, class T> void ScientistFields(V& v, T& s) {
    PersonFields(v, s);
    v.Field("FOrganizationID", s.FOrganizationID);
    v.Field("FDegree", s.FDegree);
    v.Field("FBirthDate", s.FBirthDate);
    v.Field("FDailyRate", s.FDailyRate);
    v.Field("FTotalDays", s.FTotalDays);
    v.Field("FWeaponCode", s.FWeaponCode);
    v.Field("FVCode", s.FVCode);
    v.Field("FProjectCodes", s.FProjectCodes);
    v.Object("FPassport", s.FPassport);
    v.Object("FIntPassport", s.FIntPassport);
    v.Field("FTaxID", s.FTaxID);
    v.Field("FBankAccount", s.FBankAccount);
    v.Field("FOtherProjects", s.FOtherProjects);
    v.Field("FOtherProjectsText", s.FOtherProjectsText);
    v.Field("FBankID", s.FBankID);
    v.Field("FDays", s.FDays);
    v.Field("FCosts", s.FCosts);
}

// An entry of the scientist list. A manager there shows its scientist fields; its contact and
// address belong to the organisation's FManager.
template <class V, Like<std::shared_ptr<tScientist>> T> void Fields(V& v, T& ptr) {
    // Visits the pointee, so the element must point to an object. The reader's NewElement
    // allocates a fresh tScientist before this runs.
    ScientistFields(v, *ptr);
}

// An organisation's head or manager: a scientist with a contact and an address.
template <class V, Like<tManager> T> void Fields(V& v, T& m) {
    // Head and manager share the scientist keys and add FContact and FAddress, so their JSON
    // objects are the scientist list's entries plus two nested objects.
    ScientistFields(v, m);
    v.Object("FContact", m.FContact);
    v.Object("FAddress", m.FAddress);
}

// Lets a shared pointer to a manager be visited like the manager itself.
template <class V, Like<std::shared_ptr<tManager>> T> void Fields(V& v, T& ptr) {
    Fields(v, *ptr);
}

template <class V, Like<TPPBudget> T> void Fields(V& v, T& b) {
    v.Field("FID", b.FID);
    v.Field("FPayments", b.FPayments);
    v.Field("FEquipment", b.FEquipment);
    v.Field("FMaterials", b.FMaterials);
    v.Field("FOtherDirectCosts", b.FOtherDirectCosts);
    v.Field("FTravel", b.FTravel);
    v.Field("FOverheadAmount", b.FOverheadAmount);
    v.Field("FEstimatedCosts", b.FEstimatedCosts);
    v.Field("FFeeRate", b.FFeeRate);
    v.Field("FTotalCost", b.FTotalCost);
    v.Field("FSpare1", b.FSpare1);
    v.Field("FSpare2", b.FSpare2);
    v.Field("FPartnerText", b.FPartnerText);
    v.Field("FCISText", b.FCISText);
    v.Field("FOtherSourcesText", b.FOtherSourcesText);
}

// Order matters while reading: FID is taken before FHead, FManager and FPPBudget are read.
template <class V, Like<tOrganization> T> void Fields(V& v, T& o) {
    v.Field("FID", o.FID);
    // Runs only in ModelReader. It spreads the identifier just read before the nested objects are
    // read, so an FID given inside them is read afterwards and replaces the spread one.
    if constexpr (V::kReading)
        o.SetID(o.FID); // head, manager and budget take the organisation's identifier unless given
    v.Field("FOverhead", o.FOverhead);
    v.Field("FIsLead", o.FIsLead);
    v.Field("FFullName", o.FFullName);
    v.Field("FShortName", o.FShortName);
    v.Field("FJurisdictions", o.FJurisdictions);
    v.Field("FWebAddress", o.FWebAddress);
    v.Field("FZKPOCode", o.FZKPOCode);
    v.Object("FHead", o.FHead);
    v.Object("FManager", o.FManager);
    v.Field("FOverheadYears", o.FOverheadYears);
    v.Field("FOverheadQuarters", o.FOverheadQuarters);
    v.Object("FPPBudget", o.FPPBudget);
}

// FDays goes through the StageDays overloads, which write and expect one element fewer than the
// array holds.
template <class V, Like<tStage> T> void Fields(V& v, T& s) {
    v.Field("FID", s.FID);
    v.Field("FParentID", s.FParentID);
    v.Field("FNumber", s.FNumber);
    v.Field("FName", s.FName);
    v.Field("FOrganizationID", s.FOrganizationID);
    v.Field("FMilestones", s.FMilestones);
    v.Field("FBeginQuarter", s.FBeginQuarter);
    v.Field("FEndQuarter", s.FEndQuarter);
    v.Field("FDays", s.FDays);
}

// Amount arrays here go through the fixed-size double overload, so a reader requires exactly the
// array's length in JSON.
template <class V, Like<tBudget> T> void Fields(V& v, T& b) {
    v.Field("FID", b.FID);
    v.Field("FOrganizationID", b.FOrganizationID);
    v.Field("FBudgetType", b.FBudgetType);
    v.Field("FEquipmentType", b.FEquipmentType);
    v.Field("FMaterialType", b.FMaterialType);
    v.Field("FOtherCostType", b.FOtherCostType);
    v.Field("FYearAmounts", b.FYearAmounts);
    v.Field("FQuarterAmounts", b.FQuarterAmounts);
    v.Field("FQuarterQuantities", b.FQuarterQuantities);
    v.Field("FUnitPrice", b.FUnitPrice);
    v.Field("FDescription", b.FDescription);
    v.Field("FAnticipatedUse", b.FAnticipatedUse);
    v.Field("FQuantity", b.FQuantity);
    v.Field("FUnit", b.FUnit);
    v.Field("FVCode", b.FVCode);
    v.Field("FPCode", b.FPCode);
    v.Field("FTravelType", b.FTravelType);
    v.Field("FTravelCountry", b.FTravelCountry);
    v.Field("FTravelCity", b.FTravelCity);
    v.Field("FTravelOrganization", b.FTravelOrganization);
    v.Field("FPersons", b.FPersons);
}

// Banks nest an address and a contact, read and written like those of a collaborator.
template <class V, Like<tBank> T> void Fields(V& v, T& b) {
    v.Field("FID", b.FID);
    v.Field("FName", b.FName);
    v.Field("FShortName", b.FShortName);
    v.Field("FTransitAccount", b.FTransitAccount);
    v.Field("FMFOCode", b.FMFOCode);
    v.Field("FZKPOCode", b.FZKPOCode);
    v.Object("FAddress", b.FAddress);
    v.Object("FContact", b.FContact);
}

// The short form's own title and summary are not in the file; the form uses the full form's.
template <class V, Like<TSFGeneral> T> void Fields(V& v, T& g) {
    v.Field("FTitle", g.FTitle);
    v.Field("FSummary", g.FSummary);
    v.Field("FTotalBudget", g.FTotalBudget);
    v.Field("FFWSCount", g.FFWSCount);
    v.Field("FNonFWSCount", g.FNonFWSCount);
}

// The full form's general data; the short form borrows its title and summary, as noted above.
template <class V, Like<TFFGeneral> T> void Fields(V& v, T& g) {
    v.Field("FTitle", g.FTitle);
    v.Field("FSummary", g.FSummary);
    v.Field("FProjectNumber", g.FProjectNumber);
    v.Field("FFacilities", g.FFacilities);
    v.Field("FPrimaryArea", g.FPrimaryArea);
    v.Field("FSecondaryAreas", g.FSecondaryAreas);
    v.Field("FDuration", g.FDuration);
}

// FBudget is visited as a nested object with the partner budget keys.
template <class V, Like<tPPGeneral> T> void Fields(V& v, T& g) {
    v.Object("FBudget", g.FBudget);
    v.Field("FTotalDays", g.FTotalDays);
}

// The written JSON follows this order, and a strict reader requires every key named here.
// FDescriptionDocs goes through Documents because the document bytes are not carried in JSON.
template <class V, Like<tZOVAProject> T> void Fields(V& v, T& p) {
    v.Field("FID", p.FID);
    v.Field("FOverhead", p.FOverhead);
    v.Object("FSFGeneral", p.FSFGeneral);
    v.Object("FFFGeneral", p.FFFGeneral);
    v.Object("FPPGeneral", p.FPPGeneral);
    v.List("FCollaborators", p.FCollaborators);
    v.List("FOrganizations", p.FOrganizations);
    v.List("FStages", p.FStages);
    v.List("FScientists", p.FScientists);
    v.List("FBudgets", p.FBudgets);
    v.List("FBanks", p.FBanks);
    v.Field("FLastID", p.FLastID);
    v.Field("FKind", p.FKind);
    v.Field("FKindFamily", p.FKindFamily);
    v.Field("FKindLevel", p.FKindLevel);
    v.Field("FLanguage", p.FLanguage);
    v.Field("FSubcontractsDropped", p.FSubcontractsDropped);
    v.Field("FVersion", p.FVersion);
    v.Field("FReserved", p.FReserved);
    v.Field("FAgreementAmounts", p.FAgreementAmounts);
    v.Documents("FDescriptionDocs", p.FDescriptionDocs);
}

// ---- enumeration names ---------------------------------------------------------------------------

template <class E> struct EnumNames;
// kCount feeds EnumChoices, which casts each index from 0 to kCount - 1 to the enumeration and
// asks for its name.
template <> struct EnumNames<ProposalStages> {
    static constexpr int kCount = 5;
    static std::string_view Name(ProposalStages e) { return KindName(e); }
    static bool Parse(std::string_view s, ProposalStages& e) { return ParseKind(s, e); }
};
template <> struct EnumNames<ProposalLanguages> {
    static constexpr int kCount = kLanguageCount;
    static std::string_view Name(ProposalLanguages e) { return LanguageName(e); }
    static bool Parse(std::string_view s, ProposalLanguages& e) { return ParseLanguage(s, e); }
};
template <> struct EnumNames<BudgetTypes> {
    static constexpr int kCount = 5;
    static std::string_view Name(BudgetTypes e) { return BudgetTypeName(e); }
    static bool Parse(std::string_view s, BudgetTypes& e) { return ParseBudgetType(s, e); }
};
template <> struct EnumNames<EquipmentTypes> {
    static constexpr int kCount = 3;
    static std::string_view Name(EquipmentTypes e) { return EquipmentTypeName(e); }
    static bool Parse(std::string_view s, EquipmentTypes& e) { return ParseEquipmentType(s, e); }
};

// Builds the comma-separated list of valid names for error messages. For a three-value enumeration
// it yields the three names joined by ", ".
template <class E> std::string EnumChoices() {
    std::string out;
    for (int i = 0; i < EnumNames<E>::kCount; ++i) {
        if (i)
            out += ", ";
        out += EnumNames<E>::Name(static_cast<E>(i));
    }
    return out;
}

// ---- writing -------------------------------------------------------------------------------------

class ModelWriter {
public:
    // kReading false keeps SetID and any other build-only step out of writing.
    static constexpr bool kReading = false;
    explicit ModelWriter(JsonWriter& w) : w_(w) {}

    void Field(const char* key, const std::string& s) {
        w_.Key(key);
        w_.String(s);
    }
    void Field(const char* key, int x) {
        w_.Key(key);
        w_.Integer(x);
    }
    void Field(const char* key, std::uint8_t x) {
        w_.Key(key);
        w_.Integer(x);
    }
    // Doubles go through JsonWriter::Number; integers and uint8_t go through Integer, so a count
    // is never written with a fraction.
    void Field(const char* key, double x) {
        w_.Key(key);
        w_.Number(x);
    }
    void Field(const char* key, bool x) {
        w_.Key(key);
        w_.Bool(x);
    }
    // The reader's Date overload expects the "dd.mm.yyyy" form back from ParseDate.
    void Field(const char* key, const Date& d) {
        w_.Key(key);
        w_.String(FormatDate(d));
    }
    // Enumerations are written by name, not number, and the reader parses those names back through
    // the same EnumNames table.
    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* key, E e) {
        w_.Key(key);
        w_.String(EnumNames<E>::Name(e));
    }
    void Field(const char* key, const LangTexts& t) {
        w_.Key(key);
        Strings(t);
    }
    // Writes every element in order, element 0 included, so the reader's exact-length check
    // accepts the array back.
    template <std::size_t N> void Field(const char* key, const std::array<double, N>& values) {
        w_.Key(key);
        w_.BeginArray(true);
        for (double x : values)
            w_.Number(x);
        w_.EndArray();
    }
    // The last element of a stage's days is never used and not shown.
    void Field(const char* key, const StageDays& days) {
        w_.Key(key);
        w_.BeginArray(true);
        for (std::size_t i = 0; i + 1 < days.size(); ++i)
            w_.Integer(days[i]);
        w_.EndArray();
    }
    // FFWSCount: elements 1..4.
    void Field(const char* key, const std::array<std::uint8_t, 5>& counts) {
        w_.Key(key);
        w_.BeginArray(true);
        for (std::size_t i = 1; i < counts.size(); ++i)
            w_.Integer(counts[i]);
        w_.EndArray();
    }
    void Field(const char* key, const std::vector<int>& values) {
        w_.Key(key);
        w_.BeginArray(true);
        for (int x : values)
            w_.Integer(x);
        w_.EndArray();
    }
    // Writes one array per language, each holding that language's lines in order.
    void Field(const char* key, const std::array<std::vector<std::string>, kLanguageCount>& lines) {
        w_.Key(key);
        w_.BeginArray();
        for (const auto& l : lines)
            Strings(l);
        w_.EndArray();
    }
    // Writes a nested object by running the class's field list with this writer.
    template <class T> void Object(const char* key, const T& obj) {
        w_.Key(key);
        w_.BeginObject();
        Fields(*this, obj);
        w_.EndObject();
    }
    // Each element becomes a JSON object through the element type's field list; for pointer
    // elements that list dereferences.
    template <class T> void List(const char* key, const std::vector<T>& list) {
        w_.Key(key);
        w_.BeginArray();
        for (const T& element : list) {
            w_.BeginObject();
            Fields(*this, element);
            w_.EndObject();
        }
        w_.EndArray();
    }
    // Writes only a summary of each document: its draw aspect, byte count and whether
    // ExtractPackage finds a package. The reader ignores Size and Package, so a dump reads back
    // without its bytes.
    void Documents(const char* key, const std::array<tEmbeddedDocument, kLanguageCount>& docs) {
        w_.Key(key);
        w_.BeginArray();
        for (const auto& doc : docs) {
            w_.BeginObject();
            w_.Key("FDrawAspect");
            w_.Integer(doc.FDrawAspect);
            w_.Key("Size");
            w_.Integer(static_cast<std::int64_t>(doc.FData.size()));
            w_.Key("Package");
            w_.Bool(ExtractPackage(doc.FData).has_value());
            w_.EndObject();
        }
        w_.EndArray();
    }

private:
    // Writes any range of strings as one array; used for LangTexts and for each language's lines.
    template <class Range> void Strings(const Range& texts) {
        w_.BeginArray(true);
        for (const auto& s : texts)
            w_.String(s);
        w_.EndArray();
    }

    JsonWriter& w_;
};

// ---- texts a proposal file cannot hold ----------------------------------------------------------

// JSON paths: "FOrganizations[1].FHead.FID".
std::string Join(const std::string& path, const char* key) {
    // An empty path gives the bare key, so top-level keys have no leading dot: Join("", "FID") is
    // "FID" and Join("FOrganizations[1]", "FHead") is "FOrganizations[1].FHead".
    return path.empty() ? key : path + "." + key;
}
// Index("FStages", 2) is "FStages[2]"; nested indices chain, as in "FDescriptionLines[1][4]".
std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Walks the same field lists as the writer but inspects only strings, LangTexts and per-language
// line lists. Every other field type falls through the if constexpr chain and is ignored, and
// embedded documents are skipped.
class TextScanner {
public:
    static constexpr bool kReading = false;

    // Dispatch is by exact type at compile time, so only these three string-bearing types are
    // scanned.
    template <class T> void Field(const char* key, const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            Scan(Join(path_, key), value);
        } else if constexpr (std::is_same_v<T, LangTexts>) {
            for (std::size_t i = 0; i < value.size(); ++i)
                Scan(Index(Join(path_, key), i), value[i]);
        } else if constexpr (std::is_same_v<T, std::array<std::vector<std::string>, kLanguageCount>>) {
            for (std::size_t i = 0; i < value.size(); ++i)
                for (std::size_t j = 0; j < value[i].size(); ++j)
                    Scan(Index(Index(Join(path_, key), i), j), value[i][j]);
        }
    }
    // Objects and list elements are visited with the path extended, so findings read like
    // "FOrganizations[1].FHead.FFirstName".
    template <class T> void Object(const char* key, const T& obj) { Nested(Join(path_, key), obj); }
    template <class T> void List(const char* key, const std::vector<T>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            Nested(Index(Join(path_, key), i), list[i]);
    }
    void Documents(const char*, const std::array<tEmbeddedDocument, kLanguageCount>&) {}

    // Paths of texts with a character that is changed by a round trip through code page 1251.
    std::vector<std::string> found;
    std::vector<std::string> tooLong; // longer than a record holds once in the file's code page

private:
    // Swaps the child path in, visits, and swaps the parent's path back, so sibling fields keep
    // the parent's path.
    template <class T> void Nested(std::string path, const T& obj) {
        std::swap(path, path_);
        Fields(*this, obj);
        std::swap(path, path_);
    }
    // Texts of at most kMaxRecordLength / 2 UTF-8 bytes cannot exceed the limit, by the bound in
    // the comment below, so only longer texts are converted and measured.
    void Scan(std::string path, const std::string& text) {
        // Each character takes at most its UTF-8 bytes, each line break at most two.
        if (text.size() > kMaxRecordLength / 2) {
            const std::string cp = Utf8ToCp1251(text);
            // Each line feed not preceded by a carriage return counts one extra byte. For example,
            // "a\nb" converts to 3 bytes and counts as 4, while "a\r\nb" counts as its 4 bytes.
            std::size_t length = cp.size();
            for (std::size_t i = 0; i < cp.size(); ++i)
                length += cp[i] == '\n' && (i == 0 || cp[i - 1] != '\r') ? 1 : 0;
            if (length > kMaxRecordLength)
                tooLong.push_back(path);
        }
        // ASCII-only texts are passed over because they convert unchanged. Others are converted to
        // code page 1251 and back, and a difference means some character had no code there.
        bool plain = true;
        for (char c : text)
            plain = plain && static_cast<unsigned char>(c) < 0x80;
        if (!plain && Cp1251ToUtf8(Utf8ToCp1251(text)) != text)
            found.push_back(std::move(path));
    }

    std::string path_;
};

// ---- reading -------------------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw JsonModelError(path, problem);
}

// Appends the JSON type's name, e.g. ", got string", to an error message.
std::string Got(const json& j) {
    return std::string(", got ") + j.type_name();
}

// Rejects non-numbers, non-finite values and magnitudes beyond WithinFigureBound, so whatever is
// accepted can be written to a file and read back.
double ToDouble(const json& j, const std::string& path) {
    if (!j.is_number())
        Fail(path, "expected a number" + Got(j));
    double x = j.get<double>();
    if (!std::isfinite(x))
        Fail(path, "number out of range");
    // The file would not read back.
    if (!WithinFigureBound(x))
        Fail(path, "number beyond the largest figure a proposal holds (" + std::string(kMaxFigureText) + ")");
    // Maps -0.0 to +0.0, since -0.0 == 0.0 holds.
    return x == 0.0 ? 0.0 : x;
}

template <class I> I ToInteger(const json& j, const std::string& path) {
    constexpr auto lo = static_cast<std::int64_t>(std::numeric_limits<I>::min());
    constexpr auto hi = static_cast<std::int64_t>(std::numeric_limits<I>::max());
    auto outOfRange = [&] {
        Fail(path, "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
    };
    // Unsigned JSON numbers may exceed the int64 range, so they are compared as uint64 against hi.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi))
            outOfRange();
        return static_cast<I>(u);
    }
    if (j.is_number_integer()) {
        auto x = j.get<std::int64_t>();
        if (x < lo || x > hi)
            outOfRange();
        return static_cast<I>(x);
    }
    if (j.is_number_float()) { // a whole number written with a fraction or exponent, "3.0" or "1e3"
        double x = j.get<double>();
        if (!std::isfinite(x))
            Fail(path, "number out of range");
        if (x != std::trunc(x) || x < static_cast<double>(lo) || x > static_cast<double>(hi))
            outOfRange();
        return static_cast<I>(x);
    }
    // Fail does not return, so no value is needed after it.
    Fail(path, "expected an integer" + Got(j));
}

// Returns a reference into the JSON tree, valid only while that tree lives.
const std::string& ToString(const json& j, const std::string& path) {
    if (!j.is_string())
        Fail(path, "expected a string" + Got(j));
    return j.get_ref<const std::string&>();
}

// Requires an array of exactly size elements. Messages read like "expected an array of 4 elements,
// got 3", or end with the type name when the value is not an array.
const json& ExpectArray(const json& j, const std::string& path, std::size_t size) {
    if (!j.is_array() || j.size() != size)
        Fail(path, "expected an array of " + std::to_string(size) + " elements" +
                       (j.is_array() ? ", got " + std::to_string(j.size()) : Got(j)));
    return j;
}

// Reads one JSON object into an existing model object. Each Field looks its key up through Take,
// assigns only if the key is there, and records it as taken. Objects, list elements and documents
// each get a sub-reader with the longer path and the same strictness, and each sub-reader calls
// Finish so unknown keys are reported at every level.
class ModelReader {
public:
    static constexpr bool kReading = true;
    // strict: every key of the model must be given (a dump gives them all).
    ModelReader(const json& obj, std::string path, bool strict)
        : obj_(obj), path_(std::move(path)), strict_(strict) {
        if (!obj_.is_object())
            Fail(path_, "expected an object" + Got(obj_));
    }

    // Tells after reading whether a key was present, so the caller can fill in data the JSON left
    // out.
    bool Has(const char* key) const { return obj_.contains(key); }

    // Absent keys leave the target unchanged when not strict; that is how defaults survive.
    void Field(const char* key, std::string& s) {
        if (const json* j = Take(key))
            s = ToString(*j, Join(path_, key));
    }
    void Field(const char* key, int& x) {
        if (const json* j = Take(key))
            x = ToInteger<int>(*j, Join(path_, key));
    }
    void Field(const char* key, std::uint8_t& x) {
        if (const json* j = Take(key))
            x = ToInteger<std::uint8_t>(*j, Join(path_, key));
    }
    void Field(const char* key, double& x) {
        if (const json* j = Take(key))
            x = ToDouble(*j, Join(path_, key));
    }
    void Field(const char* key, bool& x) {
        if (const json* j = Take(key)) {
            if (!j->is_boolean())
                Fail(Join(path_, key), "expected true or false" + Got(*j));
            x = j->get<bool>();
        }
    }
    // A string that ParseDate rejects is quoted in the error message as given.
    void Field(const char* key, Date& d) {
        if (const json* j = Take(key)) {
            std::string path = Join(path_, key);
            if (!ParseDate(ToString(*j, path), d))
                Fail(path, "expected a date \"dd.mm.yyyy\", got \"" + j->get<std::string>() + "\"");
        }
    }
    // Names are parsed through EnumNames, and an unknown name lists every valid one, e.g. unknown
    // name "XX" (expected one of ...).
    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* key, E& e) {
        if (const json* j = Take(key)) {
            std::string path = Join(path_, key);
            const std::string& name = ToString(*j, path);
            if (!EnumNames<E>::Parse(name, e))
                Fail(path, "unknown name \"" + name + "\" (expected one of " + EnumChoices<E>() + ")");
        }
    }
    void Field(const char* key, LangTexts& t) {
        if (const json* j = Take(key))
            Strings(*j, Join(path_, key), t);
    }
    template <std::size_t N> void Field(const char* key, std::array<double, N>& values) {
        if (const json* j = Take(key)) {
            std::string path = Join(path_, key);
            ExpectArray(*j, path, N);
            for (std::size_t i = 0; i < N; ++i)
                values[i] = ToDouble((*j)[i], Index(path, i));
        }
    }
    // Takes one element fewer than the array holds, matching the writer; the last element keeps
    // the model's value.
    void Field(const char* key, StageDays& days) {
        if (const json* j = Take(key)) {
            std::string path = Join(path_, key);
            ExpectArray(*j, path, days.size() - 1);
            for (std::size_t i = 0; i + 1 < days.size(); ++i)
                days[i] = ToInteger<int>((*j)[i], Index(path, i));
        }
    }
    // The JSON array has four elements for five counts, and JSON index i - 1 fills counts[i].
    void Field(const char* key, std::array<std::uint8_t, 5>& counts) {
        if (const json* j = Take(key)) {
            std::string path = Join(path_, key);
            ExpectArray(*j, path, counts.size() - 1);
            for (std::size_t i = 1; i < counts.size(); ++i)
                counts[i] = ToInteger<std::uint8_t>((*j)[i - 1], Index(path, i - 1));
        }
    }
    // Any length is accepted; the vector is cleared first, so the given list replaces the default
    // instead of adding to it.
    void Field(const char* key, std::vector<int>& values) {
        if (const json* j = Take(key)) {
            std::string path = Join(path_, key);
            if (!j->is_array())
                Fail(path, "expected an array" + Got(*j));
            values.clear();
            for (std::size_t i = 0; i < j->size(); ++i)
                values.push_back(ToInteger<int>((*j)[i], Index(path, i)));
        }
    }
    // Needs one array per language, but each may have any number of lines.
    void Field(const char* key, std::array<std::vector<std::string>, kLanguageCount>& lines) {
        if (const json* j = Take(key)) {
            std::string path = Join(path_, key);
            ExpectArray(*j, path, kLanguageCount);
            for (std::size_t lang = 0; lang < lines.size(); ++lang) {
                const json& list = (*j)[lang];
                std::string listPath = Index(path, lang);
                if (!list.is_array())
                    Fail(listPath, "expected an array" + Got(list));
                lines[lang].clear();
                for (std::size_t i = 0; i < list.size(); ++i)
                    lines[lang].push_back(ToString(list[i], Index(listPath, i)));
            }
        }
    }
    // Reads into the existing object, so keys the JSON leaves out keep the values already there,
    // such as identifiers spread by SetID.
    template <class T> void Object(const char* key, T& obj) {
        if (const json* j = Take(key)) {
            ModelReader sub(*j, Join(path_, key), strict_);
            Fields(sub, obj);
            sub.Finish();
        }
    }
    // The list is rebuilt from scratch, and NewElement makes each element ready for its field list
    // before it is visited.
    template <class T> void List(const char* key, std::vector<T>& list) {
        if (const json* j = Take(key)) {
            std::string path = Join(path_, key);
            if (!j->is_array())
                Fail(path, "expected an array" + Got(*j));
            list.clear();
            list.reserve(j->size());
            for (std::size_t i = 0; i < j->size(); ++i) {
                T& element = list.emplace_back(NewElement<T>());
                ModelReader sub((*j)[i], Index(path, i), strict_);
                Fields(sub, element);
                sub.Finish();
            }
        }
    }
    // Only the draw aspect can be built; size and package describe bytes that JSON does not carry.
    void Documents(const char* key, std::array<tEmbeddedDocument, kLanguageCount>& docs) {
        // Fewer documents than languages are accepted, and those not given keep their defaults.
        if (const json* j = Take(key)) {
            std::string path = Join(path_, key);
            if (!j->is_array() || j->size() > docs.size())
                Fail(path, "expected an array of at most 3 documents");
            for (std::size_t i = 0; i < j->size(); ++i) {
                ModelReader sub((*j)[i], Index(path, i), strict_);
                // The aspect goes through the int overload, so it gets that overload's integer
                // checks.
                int aspect = docs[i].FDrawAspect;
                sub.Field("FDrawAspect", aspect);
                docs[i].FDrawAspect = aspect;
                // Size and Package are marked as taken so that a written dump reads back without
                // an unknown-key error.
                sub.Allow("Size");
                sub.Allow("Package");
                sub.Finish();
            }
        }
    }

    // A key that may be given but is never needed, strict or not.
    void Allow(const char* key) {
        if (obj_.contains(key))
            taken_.push_back(key);
    }

    // Rejects the first key that no field took.
    void Finish() const {
        // When as many keys were taken as the object holds, nothing is left over and the scan is
        // skipped.
        if (taken_.size() == obj_.size())
            return;
        // Otherwise it finds, in the object's own iteration order, the first key no field took,
        // and reports it with its full path.
        for (auto it = obj_.begin(); it != obj_.end(); ++it) {
            bool known = false;
            for (const char* k : taken_)
                known = known || it.key() == k;
            if (!known)
                Fail(Join(path_, it.key().c_str()), "unknown key");
        }
    }

private:
    // In strict mode a missing key fails at once; otherwise the caller gets null and leaves its
    // target alone.
    const json* Take(const char* key) {
        auto it = obj_.find(key);
        if (it == obj_.end()) {
            if (strict_)
                Fail(Join(path_, key), "missing key (--strict takes no defaults)");
            return nullptr;
        }
        taken_.push_back(key);
        return &*it;
    }
    // Scientist list elements are shared pointers and need an allocated scientist before Fields
    // dereferences them; every other element type is value-initialised.
    template <class T> static T NewElement() {
        if constexpr (std::is_same_v<T, std::shared_ptr<tScientist>>)
            return std::make_shared<tScientist>();
        else
            return T{};
    }
    // The JSON array must have exactly as many strings as the range has slots.
    template <class Range> static void Strings(const json& j, const std::string& path, Range& texts) {
        ExpectArray(j, path, texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = ToString(j[i], Index(path, i));
    }

    // Holds only a reference, so a reader must not outlive the tree it reads; sub-readers refer
    // into their parent's tree.
    const json& obj_;
    std::string path_;
    bool strict_;
    std::vector<const char*> taken_;
};

std::string ParseProblem(const json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix; the rest names line and column.
    std::string what = e.what();
    auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

// Builds the document like the library's own parser, but knows where it is, so that a number too
// large for a double ("1e400") is reported with its path like every other bad value.
class PathTrackingSax {
public:
    // The DOM builder's second argument lets it throw on parse errors, which ProjectFromJson turns
    // into a JsonModelError.
    explicit PathTrackingSax(json& root) : dom_(root, true) {}

    // The comma operator counts the value before the builder's result is returned.
    bool null() { return Value(), dom_.null(); }
    bool boolean(bool b) { return Value(), dom_.boolean(b); }
    bool number_integer(json::number_integer_t x) { return Value(), dom_.number_integer(x); }
    bool number_unsigned(json::number_unsigned_t x) { return Value(), dom_.number_unsigned(x); }
    bool number_float(json::number_float_t x, const json::string_t& s) {
        return Value(), dom_.number_float(x, s);
    }
    bool string(json::string_t& s) { return Value(), dom_.string(s); }
    bool binary(json::binary_t& b) { return Value(), dom_.binary(b); }
    // The object counts as a value of its parent before its own frame is pushed, so an error
    // inside it gets the right index in the parent.
    bool start_object(std::size_t n) {
        Value();
        frames_.push_back({false, 0, {}, {}});
        return dom_.start_object(n);
    }
    // A repeated key would silently replace the first value; refuse it instead.
    bool key(json::string_t& k) {
        // Keys are compared only within the current object's frame, so the same key in sibling or
        // nested objects is allowed.
        Frame& frame = frames_.back();
        frame.key = k;
        if (std::find(frame.keys.begin(), frame.keys.end(), k) != frame.keys.end())
            throw JsonModelError(Path(), "duplicate key");
        frame.keys.push_back(k);
        return dom_.key(k);
    }
    // Popping the frame returns paths to the enclosing container.
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        Value();
        frames_.push_back({true, 0, {}, {}});
        return dom_.start_array(n);
    }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // Calling Value() counts the value that failed, so Path ends at it: in [1, 1e400] the
        // array's count becomes 2 and the path is "[1]".
        if (e.id == 406) { // number overflow: the value that failed is the next one of the innermost level
            Value();
            throw JsonModelError(Path(), "number out of range");
        }
        return dom_.parse_error(position, token, e);
    }

private:
    // count is the number of values started in an array, so count - 1 is the index of the current
    // one; for objects the path uses key instead.
    struct Frame {
        bool isArray;
        std::size_t count;
        std::string key;               // the current key of an object
        std::vector<std::string> keys; // every key of the object so far
    };
    void Value() {
        if (!frames_.empty())
            ++frames_.back().count;
    }
    // Joins every open frame outward to inward. An object at key "FStages", an array with count 3
    // and an object at key "FName" give "FStages[2].FName".
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.isArray)
                path = Index(path, f.count - 1);
            else
                path = Join(path, f.key.c_str());
        }
        return path;
    }

    // Builds the same tree the library's ordinary parser would, so the reader sees no difference.
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Frame> frames_;
};

} // namespace

// Writes the whole project as one root object and then ends the document.
void WriteProjectJson(const tZOVAProject& project, std::ostream& out) {
    JsonWriter w(out);
    ModelWriter writer(w);
    w.BeginObject();
    Fields(writer, project);
    w.EndObject();
    w.EndDocument();
}

// Same JSON as WriteProjectJson, collected into a string.
std::string ProjectToJson(const tZOVAProject& project) {
    std::ostringstream out;
    WriteProjectJson(project, out);
    return out.str();
}

// Each of these two calls runs a full scan and keeps one of its two result lists.
std::vector<std::string> TextsOutsideCp1251(const tZOVAProject& project) {
    TextScanner scanner;
    Fields(scanner, project);
    return std::move(scanner.found);
}

std::vector<std::string> TextsTooLong(const tZOVAProject& project) {
    TextScanner scanner;
    Fields(scanner, project);
    return std::move(scanner.tooLong);
}

// Parsing and building are separate steps. Only library exceptions are rewritten here, with an
// empty path; a JsonModelError thrown by the handler is not a json::exception and passes through
// with its own path.
tZOVAProject ProjectFromJson(std::string_view text, bool strict) {
    json root;
    try {
        PathTrackingSax sax(root);
        json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const json::exception& e) {
        throw JsonModelError("", ParseProblem(e));
    }
    // Checked here so that a top-level array or number gets a message naming the JSON type, with
    // no path.
    if (!root.is_object())
        throw JsonModelError("", std::string("expected a JSON object, got ") + root.type_name());

    tZOVAProject project;
    ModelReader reader(root, "", strict);
    Fields(reader, project);
    // Finish on the root rejects unknown top-level keys; nested levels were checked as they were
    // read.
    reader.Finish();
    // When organisations are given without a scientist list, the list is rebuilt from each
    // organisation's FManager, one entry per organisation in order.
    if (reader.Has("FOrganizations") && !reader.Has("FScientists")) {
        project.FScientists.clear();
        for (const auto& org : project.FOrganizations)
            project.FScientists.push_back(org.FManager);
    }
    return project;
}

} // namespace zova::cli
