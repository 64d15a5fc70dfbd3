/*
 * Builds a complete made-up proposal of a chosen kind. Generator fills one tZOVAProject step by
 * step from GenerateOptions, drawing every varying value from one seeded splitmix64 stream, so the
 * same options always give the same proposal. The order of the steps matters: the kind decides
 * what the later steps add, and organisations come before banks and scientists. Scientists and
 * items come before the partner and short-form totals, which are sums over them. Quarterly and
 * yearly arrays keep their total in element 0.
 */
#include "cli/generate.h"

#include "model/context.h"
#include "model/numbers.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zova::cli {

namespace {

// splitmix64: tiny, and unlike the standard distributions it gives the same numbers everywhere.
class Random {
public:
    // The whole generated proposal depends only on this seed and the options.
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // Each call adds a fixed increment to the state and mixes the result, so the sequence is fixed
    // by the seed alone.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi].
    int Between(int lo, int hi) {
        // Needs lo <= hi. The remainder of Next() divided by hi - lo + 1 is added to lo, so
        // Between(5, 45) returns one of 41 values.
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    template <class T, std::size_t N> const T& Pick(const std::array<T, N>& items) {
        // One draw per pick, using index Next() % N.
        return items[Next() % N];
    }
    // Each digit is a separate draw, so Digits(7) advances the stream seven times; the result may
    // start with 0.
    std::string Digits(int count) {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += static_cast<char>('0' + Between(0, 9));
        return s;
    }

private:
    std::uint64_t state_;
};

// female decides which form of the patronymic the person gets and which gender text is stored.
struct Name {
    LangTexts text;
    bool female;
};

const std::array<Name, 18> kFirstNames{{
    {{"Taras", "Тарас", "Тарас"}, false},
    {{"Andriy", "Андрій", "Андрей"}, false},
    {{"Oleksandr", "Олександр", "Александр"}, false},
    {{"Giorgi", "Георгій", "Георгий"}, false},
    {{"Levan", "Леван", "Леван"}, false},
    {{"Dmytro", "Дмитро", "Дмитрий"}, false},
    {{"Serhiy", "Сергій", "Сергей"}, false},
    {{"Bohdan", "Богдан", "Богдан"}, false},
    {{"Irakli", "Іраклій", "Ираклий"}, false},
    {{"Mykola", "Микола", "Николай"}, false},
    {{"Olena", "Олена", "Елена"}, true},
    {{"Iryna", "Ірина", "Ирина"}, true},
    {{"Nino", "Ніно", "Нино"}, true},
    {{"Tamar", "Тамар", "Тамар"}, true},
    {{"Oksana", "Оксана", "Оксана"}, true},
    {{"Nataliya", "Наталія", "Наталья"}, true},
    {{"Maia", "Майя", "Майя"}, true},
    {{"Halyna", "Галина", "Галина"}, true},
}};
// Patronymics as a son's and as a daughter's.
struct Patronymic {
    LangTexts male;
    LangTexts female;
};
const std::array<Patronymic, 6> kPatronymics{{
    {{"Petrovych", "Петрович", "Петрович"}, {"Petrivna", "Петрівна", "Петровна"}},
    {{"Ivanovych", "Іванович", "Иванович"}, {"Ivanivna", "Іванівна", "Ивановна"}},
    {{"Vasylovych", "Васильович", "Васильевич"}, {"Vasylivna", "Василівна", "Васильевна"}},
    {{"Mykhailovych", "Михайлович", "Михайлович"}, {"Mykhailivna", "Михайлівна", "Михайловна"}},
    {{"Yuriyovych", "Юрійович", "Юрьевич"}, {"Yuriivna", "Юріївна", "Юрьевна"}},
    {{"Hryhoriyovych", "Григорійович", "Григорьевич"}, {"Hryhorivna", "Григорівна", "Григорьевна"}},
}};
const std::array<LangTexts, 14> kLastNames{{
    {"Hrytsenko", "Гриценко", "Гриценко"},
    {"Melnychuk", "Мельничук", "Мельничук"},
    {"Kovalchuk", "Ковальчук", "Ковальчук"},
    {"Tkachenko", "Ткаченко", "Ткаченко"},
    {"Savchuk", "Савчук", "Савчук"},
    {"Lysenko", "Лисенко", "Лысенко"},
    {"Moroz", "Мороз", "Мороз"},
    {"Nozadze", "Нозадзе", "Нозадзе"},
    {"Gelashvili", "Гелашвілі", "Гелашвили"},
    {"Kapanadze", "Капанадзе", "Капанадзе"},
    {"Beridze", "Берідзе", "Беридзе"},
    {"Dolidze", "Долідзе", "Долидзе"},
    {"Ostapenko", "Остапенко", "Остапенко"},
    {"Yarema", "Ярема", "Ярема"},
}};

const std::array<LangTexts, 6> kResearchFields{{
    {"Applied Physics", "прикладної фізики", "прикладной физики"},
    {"Materials Science", "матеріалознавства", "материаловедения"},
    {"Radiation Safety", "радіаційної безпеки", "радиационной безопасности"},
    {"Water Resources", "водних ресурсів", "водных ресурсов"},
    {"Catalysis", "каталізу", "катализа"},
    {"Biotechnology", "біотехнології", "биотехнологии"},
}};

// country goes straight into the address; callingCode and cityCode become the first two parts of
// the phone and fax numbers.
struct City {
    const char* name;
    int country; // CountryNames index
    const char* callingCode;
    const char* cityCode;
};
const std::array<City, 6> kCities{{
    {"Kyiv", 1, "380", "44"},
    {"Kharkiv", 1, "380", "57"},
    {"Lviv", 1, "380", "32"},
    {"Tbilisi", 2, "995", "32"},
    {"Kutaisi", 2, "995", "431"},
    {"Odesa", 1, "380", "48"},
}};

const std::array<const char*, 4> kDegrees{"PhD", "Dr. Sci.", "MSc", "Cand. Sci."};
const std::array<const char*, 5> kPositions{"Senior Researcher", "Researcher", "Engineer",
                                            "Head of Laboratory", "Junior Researcher"};
// Each scientist gets one of these codes; FillShortForm counts code 12 separately from the others.
const std::array<int, 6> kWeaponCodes{2, 3, 4, 7, 8, 12};
// A scientist's cost for a quarter is the days worked times one of these rates, rounded to cents.
const std::array<double, 8> kDailyRates{18.5, 22, 25.75, 30, 32.4, 35.25, 40, 45.6};

// Holds the project being built and the random stream. Run moves p_ out, so it is called once per
// generator.
class Generator {
public:
    // o_ is a reference, so the options must outlive the generator; GenerateProposal creates and
    // uses the generator within one expression.
    explicit Generator(const GenerateOptions& o) : o_(o), rng_(o.seed) {
        ctx_.SetDuration(o.months);
        // quarters_ bounds every quarter the steps draw; the clamp keeps it between 1 and
        // kMaxQuarters whatever duration was asked for.
        quarters_ = std::clamp(ctx_.ProjectQuarters, 1, kMaxQuarters);
    }

    tZOVAProject Run() {
        // The kind is set first because Agreement and Partner, which the later steps read, depend
        // on it.
        SetKind(p_, o_.kind);
        if (Agreement())
            p_.FAgreementAmounts = {1, 0, 0};
        FillGeneral();
        AddCollaborators();
        // Organisations come before banks and scientists: banks take their cities from cities_,
        // and scientists join organisations and reuse their managers.
        AddOrganizations();
        AddBanks();
        // In agreements each scientist takes the bank of its organisation by index, so the banks
        // must already exist.
        AddScientists();
        AddStages();
        AddBudgets();
        // The partner budgets and the short-form totals add up the scientists and items, so they
        // come last.
        if (p_.FKind == ProposalStages::PP)
            FillPartnerBudgets();
        if (p_.FKind == ProposalStages::SF)
            FillShortForm();
        return std::move(p_);
    }

private:
    // Agreement kinds get banks, international passports and agreement amounts; Partner kinds get
    // partner codes on collaborators and scientists.
    bool Agreement() const { return p_.FKind == ProposalStages::CA || p_.FKind == ProposalStages::PA; }
    bool Partner() const { return p_.FKind == ProposalStages::PP || p_.FKind == ProposalStages::PA; }

    void FillGeneral() {
        TFFGeneral& g = p_.FFFGeneral;
        g.FProjectNumber = "ZV-" + rng_.Digits(4);
        g.FTitle = {"Low-cost sensors for monitoring of radionuclides in river water",
                    "Недорогі сенсори для моніторингу радіонуклідів у річковій воді",
                    "Недорогие сенсоры для мониторинга радионуклидов в речной воде"};
        g.FSummary = {"The project develops portable sensors.\r\nField tests follow in the second year.",
                      "Проєкт розробляє портативні сенсори.\r\nПольові випробування - на другому році.",
                      "Проект разрабатывает портативные сенсоры.\r\nПолевые испытания - на втором году."};
        g.FFacilities = {"Laboratories with clean rooms and a test site on the river bank.",
                         "Лабораторії з чистими кімнатами та полігон на березі річки.",
                         "Лаборатории с чистыми комнатами и полигон на берегу реки."};
        g.FPrimaryArea = 3;
        g.FSecondaryAreas = {1, 5};
        // The duration in months is the same one the context was set up with in the constructor.
        g.FDuration = o_.months;
    }

    void FillPerson(tPerson& person) {
        // The first name is drawn in the same way as Pick does it, and its gender then decides the
        // patronymic form and the gender text.
        const Name& first = kFirstNames[rng_.Next() % kFirstNames.size()];
        person.FFirstName = first.text;
        const Patronymic& patronymic = rng_.Pick(kPatronymics);
        person.FMiddleName = first.female ? patronymic.female : patronymic.male;
        person.FLastName = rng_.Pick(kLastNames);
        person.FGender = first.female ? "Female" : "Male";
        // Heads and managers have this position replaced after FillPerson.
        person.FPosition = rng_.Pick(kPositions);
    }

    void FillContact(tContact& c, const City& city, const std::string& email) {
        // Phone and fax share the city's codes and differ only in their seven random digits.
        c.FPhone = {city.callingCode, city.cityCode, rng_.Digits(7)};
        c.FFax = {city.callingCode, city.cityCode, rng_.Digits(7)};
        c.FEmail = email;
    }

    void FillAddress(tAddress& a, const City& city, int country) {
        a.FZipCode = rng_.Digits(5);
        a.FCountry = country;
        a.FProvince = city.name + std::string(" Region");
        a.FCity = city.name;
        // Street numbers run from 1 to 120.
        a.FStreet = std::to_string(rng_.Between(1, 120)) + " Research Lane";
    }

    // Adds four collaborators with fixed names, countries and addresses; only the phone, fax and
    // zip digits come from the random stream. Partner kinds also get a position and a partner type
    // that cycles 0, 1, 2, 0.
    void AddCollaborators() {
        static const std::array<LangTexts, 4> kFirst{{{"Claire", "Клер", "Клер"},
                                                      {"Martin", "Мартін", "Мартин"},
                                                      {"Lukas", "Лукас", "Лукас"},
                                                      {"Sofia", "Софія", "София"}}};
        static const std::array<LangTexts, 4> kLast{{{"Lindqvist", "Ліндквіст", "Линдквист"},
                                                     {"Moreau", "Моро", "Моро"},
                                                     {"Brenner", "Бреннер", "Бреннер"},
                                                     {"Castellano", "Кастеллано", "Кастеллано"}}};
        static const std::array<const char*, 4> kCountries{"Sweden", "France", "Germany", "Italy"};
        for (std::size_t i = 0; i < 4; ++i) {
            tCollaborator& c = p_.FCollaborators.emplace_back(p_.NextID());
            c.FFirstName = kFirst[i];
            c.FLastName = kLast[i];
            // The first and the fourth are female, which matches their first names.
            c.FGender = i == 0 || i == 3 ? "Female" : "Male";
            if (Partner()) {
                c.FPosition = "Professor";
                c.FPartnerType = static_cast<std::uint8_t>(i % 3);
            }
            c.FCountry = kCountries[i];
            c.FOrganization = std::string("Institute for Surface Studies ") + std::to_string(i + 1);
            c.FContact.FPhone = {"49", "30", rng_.Digits(7)};
            c.FContact.FFax = {"49", "30", rng_.Digits(7)};
            c.FAddress.FProvince = "Lake District";
            c.FContact.FEmail = "partner" + std::to_string(i + 1) + "@surface.example.org";
            c.FAddress.FCountry = -1;
            c.FAddress.FCity = "Lakeside";
            c.FAddress.FStreet = std::to_string(10 + i) + " Harbour Road";
            c.FAddress.FZipCode = rng_.Digits(5);
        }
    }

    void AddOrganizations() {
        // Any organisations and scientists already in the project are cleared, so both lists hold
        // only what this generator adds.
        p_.FOrganizations.clear();
        p_.FScientists.clear();
        // At least one organisation is made even if fewer were asked for. The identifiers are
        // 1001, 1002 and so on, and the first organisation is the lead.
        for (int k = 0; k < std::max(1, o_.organizations); ++k) {
            const int id = 1001 + k;
            tOrganization& org = p_.FOrganizations.emplace_back(id);
            org.FIsLead = k == 0;
            // Fields and cities repeat in turn: the seventh organisation gets the first field and
            // the first city again.
            const LangTexts& field = kResearchFields[static_cast<std::size_t>(k) % kResearchFields.size()];
            const std::string n = std::to_string(k + 1);
            org.FFullName = {field[0] + " Research Institute " + n,
                             "Науково-дослідний інститут " + field[1] + " " + n,
                             "Научно-исследовательский институт " + field[2] + " " + n};
            org.FShortName = {"RI-" + n, "НДІ-" + n, "НИИ-" + n};
            org.FJurisdictions = {std::vector<std::string>{"Academy of Sciences", "Ministry of Education"},
                                  {"Академія наук", "Міністерство освіти"},
                                  {"Академия наук", "Министерство образования"}};
            org.FWebAddress = "www.ri" + n + ".example.org";
            org.FZKPOCode = rng_.Digits(8);
            const City& city = kCities[static_cast<std::size_t>(k) % kCities.size()];
            // The head and the manager are filled the same way, with the organisation's city and
            // office address; their positions are set after the loop.
            for (tManager* m : {&org.FHead, org.FManager.get()}) {
                FillPerson(*m);
                m->FDegree = rng_.Pick(kDegrees);
                FillContact(m->FContact, city, "office@ri" + n + ".example.org");
                FillAddress(m->FAddress, city, city.country);
            }
            org.FHead.FPosition = "Director";
            org.FManager->FPosition = "Project Manager";
            // No rate: the quarterly overheads are entered amounts.
            for (int q = 1; q <= quarters_; ++q)
                org.FOverheadQuarters[static_cast<std::size_t>(q)] = 100.0 * rng_.Between(1, 6);
            // The quarters hold multiples of 100 from 100 to 600; FillTotals then adds them into
            // element 0 and into the years.
            FillTotals(org.FOverheadQuarters, org.FOverheadYears);
            // cities_ stays parallel to FOrganizations (entry k is organisation k's city), which
            // is how AddBanks finds each city.
            cities_.push_back(&city);
        }
    }

    // Only agreement kinds get banks, one per organisation and in the same order, so bank k
    // belongs to organisation k.
    void AddBanks() {
        if (!Agreement())
            return;
        for (std::size_t k = 0; k < p_.FOrganizations.size(); ++k) {
            tBank& bank = p_.FBanks.emplace_back(p_.NextID());
            const City& city = *cities_[k];
            bank.FName = "Regional Savings Bank No. " + std::to_string(k + 1);
            bank.FShortName = "RSB-" + std::to_string(k + 1);
            bank.FTransitAccount = rng_.Digits(14);
            bank.FMFOCode = rng_.Digits(6);
            bank.FZKPOCode = rng_.Digits(8);
            FillAddress(bank.FAddress, city, city.country);
            FillContact(bank.FContact, city, "clients@rsb" + std::to_string(k + 1) + ".example.org");
        }
    }

    void AddScientists() {
        const int orgCount = static_cast<int>(p_.FOrganizations.size());
        // Scientists who are not managers take identifiers counting up from 130140.
        int next = 130140;
        for (int i = 0; i < o_.scientists; ++i) {
            // Scientists are dealt out in turn: with 3 organisations, scientist 4 joins the second
            // one.
            const int orgIndex = i % orgCount;
            tOrganization& org = p_.FOrganizations[static_cast<std::size_t>(orgIndex)];
            std::shared_ptr<tScientist> s;
            // The first scientist of each organisation is its manager object itself, so filling
            // the scientist also fills the manager. With fewer scientists than organisations, the
            // remaining managers are not added as scientists.
            if (i < orgCount) {
                s = org.FManager; // shared, as the window links them
            } else {
                s = std::make_shared<tScientist>(next++);
                s->FOrganizationID = org.FID;
                FillPerson(*s);
                s->FDegree = rng_.Pick(kDegrees);
            }
            // Days stop at 28, so the date is valid in every month.
            s->FBirthDate = Date{rng_.Between(1955, 1998), rng_.Between(1, 12), rng_.Between(1, 28)};
            s->FDailyRate = rng_.Pick(kDailyRates);
            s->FWeaponCode = rng_.Pick(kWeaponCodes);
            s->FProjectCodes = {rng_.Between(0, 2), rng_.Between(3, 5)};
            s->FPassport.FNumber = "MK" + rng_.Digits(6);
            if (Agreement()) {
                s->FIntPassport.FNumber = "FP" + rng_.Digits(6);
                s->FIntPassport.FIssuedBy = "State Migration Service";
                s->FIntPassport.FExpiresOn = Date{rng_.Between(2028, 2034), rng_.Between(1, 12), 15};
                // Banks exist only for agreement kinds, which is the condition checked here, and
                // there is one per organisation, so orgIndex is in range.
                s->FBankID = p_.FBanks[static_cast<std::size_t>(orgIndex)].FID;
            }
            if (Partner())
                s->FVCode = static_cast<std::uint8_t>(rng_.Between(0, 2));
            s->FTaxID = rng_.Digits(10);
            s->FBankAccount = rng_.Digits(14);
            // Every fifth scientist, starting with the first, has other projects.
            s->FOtherProjects = i % 5 == 0;
            if (s->FOtherProjects)
                s->FOtherProjectsText = "Участь у національному проєкті з моніторингу довкілля";
            // Each quarter draws 5 to 45 days. Example: 20 days at a rate of 22 cost 440.
            for (int q = 1; q <= quarters_; ++q) {
                auto days = static_cast<double>(rng_.Between(5, 45));
                s->FDays[static_cast<std::size_t>(q)] = days;
                s->FCosts[static_cast<std::size_t>(q)] = RoundToCents(days * s->FDailyRate);
            }
            // Element 0 holds the sum of quarters 1 onwards, and FTotalDays gets the same figure.
            s->FDays[0] = Sum(s->FDays);
            s->FCosts[0] = Sum(s->FCosts);
            s->FTotalDays = s->FDays[0];
            p_.FScientists.push_back(std::move(s));
        }
    }

    // Stages each followed by up to two substages, until the requested count is reached.
    void AddStages() {
        static const std::array<LangTexts, 4> kStageNames{{
            {"Design of the sensor", "Проєктування сенсора", "Проектирование сенсора"},
            {"Prototype manufacturing", "Виготовлення прототипу", "Изготовление прототипа"},
            {"Laboratory tests", "Лабораторні випробування", "Лабораторные испытания"},
            {"Field campaign", "Польова кампанія", "Полевая кампания"},
        }};
        int stageNumber = 0;
        int made = 0;
        // Example with 5 requested: stage 1 with 1.1 and 1.2, then stage 2 with 2.1. made counts
        // stages and substages alike.
        while (made < o_.stages) {
            tStage& stage = p_.FStages.emplace_back(p_.NextID());
            // The index is kept because adding substages may reallocate FStages and leave the
            // reference stage dangling; parent and owner are looked up by index again.
            const std::size_t stageIndex = p_.FStages.size() - 1;
            ++made;
            ++stageNumber;
            stage.FNumber = std::to_string(stageNumber);
            Describe(stage, kStageNames[static_cast<std::size_t>(stageNumber - 1) % kStageNames.size()], "");
            // A stage gets at most two substages, and never more than the count still missing.
            const int subCount = std::min(2, o_.stages - made);
            for (int s = 1; s <= subCount; ++s) {
                tStage& sub = p_.FStages.emplace_back(p_.NextID());
                ++made;
                const tStage& parent = p_.FStages[stageIndex];
                sub.FParentID = parent.FID;
                sub.FNumber = parent.FNumber + "." + std::to_string(s);
                Describe(sub, parent.FName, " " + sub.FNumber);
                // A substage's organisation is the one at position made modulo the organisation
                // count.
                sub.FOrganizationID =
                    p_.FOrganizations[static_cast<std::size_t>(made) % p_.FOrganizations.size()].FID;
                SpreadDays(sub);
            }
            tStage& owner = p_.FStages[stageIndex];
            // A stage without substages gets its own quarters and days.
            if (subCount == 0) {
                SpreadDays(owner);
            } else {
                // A stage shows the sums of its substages.
                owner.FBeginQuarter = 255;
                owner.FEndQuarter = 0;
                // 255 and 0 start the minimum and the maximum. At this point only this stage's
                // substages come after stageIndex, so the loop sums exactly them, element 0
                // included.
                for (std::size_t i = stageIndex + 1; i < p_.FStages.size(); ++i) {
                    const tStage& sub = p_.FStages[i];
                    owner.FBeginQuarter = std::min(owner.FBeginQuarter, sub.FBeginQuarter);
                    owner.FEndQuarter = std::max(owner.FEndQuarter, sub.FEndQuarter);
                    for (std::size_t q = 0; q <= kMaxQuarters; ++q)
                        owner.FDays[q] += sub.FDays[q];
                }
            }
        }
    }

    // The suffix, such as " 1.2", is added in each language, and the milestones name the stage
    // number.
    void Describe(tStage& stage, const LangTexts& name, const std::string& suffix) {
        for (std::size_t l = 0; l < name.size(); ++l)
            stage.FName[l] = name[l] + suffix;
        stage.FMilestones = {"Report on stage " + stage.FNumber, "Звіт за етапом " + stage.FNumber,
                             "Отчет по этапу " + stage.FNumber};
    }

    void SpreadDays(tStage& stage) {
        // begin lies in 1 to quarters_ and end in begin to quarters_, so the range never comes out
        // empty.
        const int begin = rng_.Between(1, quarters_);
        const int end = rng_.Between(begin, quarters_);
        stage.FBeginQuarter = static_cast<std::uint8_t>(begin);
        stage.FEndQuarter = static_cast<std::uint8_t>(end);
        for (int q = begin; q <= end; ++q) {
            // Each quarter draws 10 to 90 days, and element 0 gathers their sum.
            stage.FDays[static_cast<std::size_t>(q)] = rng_.Between(10, 90);
            stage.FDays[0] += stage.FDays[static_cast<std::size_t>(q)];
        }
    }

    // Ten kinds of item in turn, so that every type and subtype appears.
    void AddBudgets() {
        static const std::array<const char*, 5> kCapital{"Gamma spectrometer", "Vacuum deposition unit",
                                                         "Digital oscilloscope", "Thermal test chamber",
                                                         "Liquid chromatograph"};
        static const std::array<const char*, 4> kSmall{"Workstation", "Laboratory balance",
                                                       "Peristaltic pump", "Data logger"};
        static const std::array<const char*, 4> kMaterials{"Reference sources", "Reagents", "Glassware",
                                                           "Printed circuit boards"};
        static const std::array<const char*, 4> kTravelCities{"Vienna", "Lyon", "Gdansk", "Uppsala"};
        int materialType = 0;
        int otherType = 0;
        for (int i = 0; i < o_.items; ++i) {
            tBudget& b = p_.FBudgets.emplace_back(p_.NextID());
            // Items go to the organisations in turn, like scientists.
            b.FOrganizationID = p_.FOrganizations[static_cast<std::size_t>(i) % p_.FOrganizations.size()].FID;
            // q is used only by the kinds that fall in a single quarter: equipment bought once and
            // travel.
            const int q = rng_.Between(1, quarters_);
            // The remainder picks the kind: 0 capital and 1 non-capital equipment, 2 leased
            // equipment, 3 and 7 materials, 5 and 9 other direct costs, and 4, 6 and 8 travel.
            switch (i % 10) {
            case 0:
            case 1: {
                // One unit bought in one quarter; the amount decides the equipment type.
                const bool capital = i % 10 == 0;
                b.FBudgetType = BudgetTypes::btEquipment;
                b.FEquipmentType = capital ? EquipmentTypes::Capital : EquipmentTypes::Non_Capital;
                b.FDescription = capital ? rng_.Pick(kCapital) : rng_.Pick(kSmall);
                // A capital unit costs 2,500 to 40,000 and other equipment 200 to 2,490.
                b.FUnitPrice = capital ? 100.0 * rng_.Between(25, 400) : 10.0 * rng_.Between(20, 249);
                b.FQuarterAmounts[static_cast<std::size_t>(q)] = b.FUnitPrice;
                b.FQuarterQuantities[static_cast<std::size_t>(q)] = 1;
                break;
            }
            case 2:
                b.FBudgetType = BudgetTypes::btEquipment;
                b.FEquipmentType = EquipmentTypes::Leased;
                b.FDescription = "Leased field vehicle";
                b.FUnit = "quarter";
                b.FUnitPrice = 450;
                // A leased item costs 450 per unit in each quarter of its run.
                Spread(b, 450);
                break;
            case 3:
            case 7:
                b.FBudgetType = BudgetTypes::btMaterials;
                // Material types cycle 1 to 5 over the material items, and FOtherCostType cycles 1
                // to 9 over its items in the same way.
                b.FMaterialType = static_cast<std::uint8_t>(materialType++ % 5 + 1);
                b.FDescription = rng_.Pick(kMaterials);
                b.FUnit = "set";
                b.FUnitPrice = 12.5 * rng_.Between(1, 40);
                Spread(b, b.FUnitPrice);
                break;
            case 5:
            case 9:
                b.FBudgetType = BudgetTypes::btOtherDirectCosts;
                b.FOtherCostType = static_cast<std::uint8_t>(otherType++ % 9 + 1);
                b.FDescription = "Services for the project";
                b.FUnitPrice = 10.0 * rng_.Between(5, 80);
                Spread(b, b.FUnitPrice);
                break;
            default: {
                // Travel: 4 international, 6 domestic, 8 of unknown type (which the checks report).
                b.FBudgetType = BudgetTypes::btTravel;
                b.FTravelType = static_cast<std::uint8_t>(i % 10 == 4 ? 1 : (i % 10 == 6 ? 2 : 0));
                b.FDescription = b.FTravelType == 1 ? "Conference presentation" : "Field sampling trip";
                b.FPersons = rng_.Between(1, 4);
                b.FTravelCountry = b.FTravelType == 1 ? "Austria" : "Ukraine";
                b.FTravelCity = b.FTravelType == 1 ? rng_.Pick(kTravelCities) : "Chernihiv";
                b.FTravelOrganization = "Host institute";
                // The price grows with the number of persons: 10 steps of 50 for two persons give
                // 1,000.
                b.FUnitPrice = 50.0 * rng_.Between(4, 30) * b.FPersons;
                b.FQuarterAmounts[static_cast<std::size_t>(q)] = b.FUnitPrice;
                b.FQuarterQuantities[static_cast<std::size_t>(q)] = 1;
                break;
            }
            }
            if (b.FBudgetType != BudgetTypes::btTravel)
                b.FAnticipatedUse = "Measurements of water samples";
            // Only the PA kind gets these two codes on its items.
            if (p_.FKind == ProposalStages::PA) {
                b.FVCode = static_cast<std::uint8_t>(rng_.Between(0, 2));
                b.FPCode = static_cast<std::uint8_t>(rng_.Between(0, 1));
            }
            // The quantity is the sum of quarters 1 onwards and is also stored in element 0;
            // FillTotals then does the same for the amounts and fills the years.
            b.FQuantity = Sum(b.FQuarterQuantities);
            b.FQuarterQuantities[0] = b.FQuantity;
            FillTotals(b.FQuarterAmounts, b.FYearAmounts);
        }
    }

    // A few units in each of a run of quarters.
    void Spread(tBudget& b, double unitPrice) {
        const int begin = rng_.Between(1, quarters_);
        // A run lasts one to four quarters and is cut at the last quarter; with quarters_ at 12, a
        // begin of 11 ends at 12 at the latest.
        const int end = std::min(quarters_, begin + rng_.Between(0, 3));
        for (int q = begin; q <= end; ++q) {
            auto units = static_cast<double>(rng_.Between(1, 4));
            b.FQuarterQuantities[static_cast<std::size_t>(q)] = units;
            b.FQuarterAmounts[static_cast<std::size_t>(q)] = RoundToCents(units * unitPrice);
        }
    }

    void FillPartnerBudgets() {
        // all is the partner budget of the whole proposal, built as the sum of the organisation
        // budgets.
        TPPBudget& all = p_.FPPGeneral.FBudget;
        all.FID = p_.FID;
        for (tOrganization& org : p_.FOrganizations) {
            TPPBudget& b = org.FPPBudget;
            // An organisation's payments are the totals of its scientists' costs.
            for (const auto& s : p_.FScientists)
                if (s->FOrganizationID == org.FID)
                    b.FPayments += s->FCosts[0];
            for (const tBudget& item : p_.FBudgets) {
                if (item.FOrganizationID != org.FID)
                    continue;
                // Element 0 is the item's total, filled by FillTotals in AddBudgets.
                double amount = item.FQuarterAmounts[0];
                switch (item.FBudgetType) {
                case BudgetTypes::btEquipment:
                    b.FEquipment += amount;
                    break;
                case BudgetTypes::btMaterials:
                    b.FMaterials += amount;
                    break;
                case BudgetTypes::btTravel:
                    b.FTravel += amount;
                    break;
                // Every type other than equipment, materials and travel counts as other direct
                // costs.
                default:
                    b.FOtherDirectCosts += amount;
                }
            }
            b.FOverheadAmount = org.FOverheadQuarters[0];
            b.FEstimatedCosts = b.FPayments + b.FEquipment + b.FMaterials + b.FOtherDirectCosts + b.FTravel +
                                b.FOverheadAmount;
            // An organisation's total equals its estimated costs; only the total of the whole
            // proposal adds the fee.
            b.FTotalCost = b.FEstimatedCosts;
            b.FPartnerText = "Partner contributes test equipment";
            b.FCISText = "Без додаткового фінансування";
            b.FOtherSourcesText = "None";
            all.FPayments += b.FPayments;
            all.FEquipment += b.FEquipment;
            all.FMaterials += b.FMaterials;
            all.FOtherDirectCosts += b.FOtherDirectCosts;
            all.FTravel += b.FTravel;
            all.FOverheadAmount += b.FOverheadAmount;
            all.FEstimatedCosts += b.FEstimatedCosts;
        }
        all.FFeeRate = 5;
        // Example: estimated costs of 10,000 with the 5 percent fee give a total of 10,500.
        all.FTotalCost = RoundToCents(all.FEstimatedCosts * (1 + all.FFeeRate / 100));
        all.FPartnerText = "Partner contributes test equipment";
        for (const auto& s : p_.FScientists)
            p_.FPPGeneral.FTotalDays += s->FDays[0];
    }

    void FillShortForm() {
        TSFGeneral& sf = p_.FSFGeneral;
        double total = 0;
        for (const auto& s : p_.FScientists)
            total += s->FCosts[0];
        for (const tBudget& b : p_.FBudgets)
            total += b.FQuarterAmounts[0];
        // The budget is the sum of all scientists' costs and all items' totals, rounded to a whole
        // number.
        sf.FTotalBudget = RoundToInt(total);
        int nonWeapons = 0;
        for (const auto& s : p_.FScientists) {
            // Code 12 is counted in nonWeapons. Any other code goes to count 1 + code % 4, so
            // codes 2, 3, 4, 7 and 8 fall into counts 3, 4, 1, 4 and 1.
            if (s->FWeaponCode == 12)
                ++nonWeapons;
            else if (auto& count = sf.FFWSCount[static_cast<std::size_t>(1 + s->FWeaponCode % 4)];
                     count < 255)
                ++count;
        }
        // Like the per-code counts above, this count stops at 255.
        sf.FNonFWSCount = static_cast<std::uint8_t>(std::min(nonWeapons, 255));
    }

    // Element 0 is skipped because it holds the total; the sum covers elements 1 to N - 1.
    template <std::size_t N> static double Sum(const std::array<double, N>& values) {
        double sum = 0;
        for (std::size_t i = 1; i < N; ++i)
            sum += values[i];
        return sum;
    }

    // Element 0 of both arrays and the years from the quarters (year y: quarters 4y-3 to 4y).
    static void FillTotals(QuarterValues& quarters, YearValues& years) {
        // Every year is reset to zero before it is summed, and Sum ignores element 0, so calling
        // this again gives the same totals.
        quarters[0] = Sum(quarters);
        for (std::size_t y = 1; y <= kMaxYears; ++y) {
            years[y] = 0;
            for (std::size_t q = 4 * y - 3; q <= 4 * y; ++q)
                years[y] += quarters[q];
        }
        years[0] = Sum(years);
    }

    // A reference: the options are read where they are, not copied.
    const GenerateOptions& o_;
    Random rng_;
    tContext ctx_;
    // The 12 is replaced in the constructor.
    int quarters_ = 12;
    tZOVAProject p_;
    // Pointers into the static kCities table, one per organisation and in the same order; the
    // static table keeps them valid.
    std::vector<const City*> cities_;
};

} // namespace

// Each call builds a new Generator, so the stream starts again from options.seed.
tZOVAProject GenerateProposal(const GenerateOptions& options) {
    return Generator(options).Run();
}

} // namespace zova::cli
