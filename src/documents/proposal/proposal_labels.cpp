/*
 * Holds the fixed labels of the proposal's form in English, Ukrainian and Russian as three
 * constant rProposalLabels, and ProposalLabels hands out a reference to one of them by language.
 * Each set is listed in the order of the structure's fields, so an entry added to one must be
 * added at the same place in all three.
 */
#include "documents/proposal/proposal_labels.h"

namespace zova {

namespace {

// A point is 20 twips, so 150 * kPoint is 3000 twips and 280 * kPoint is 5600.
constexpr int kPoint = 20; // twips

// English joins with " of " where the other two use ", ", and leaves two entries empty where they
// carry a not-determined text and a missing-title text.
const rProposalLabels kEnglish{
    {"1.1 Project Title:", "1.2 Project Manager:", "1.3 Participating Institutions:",
     "1.4 Current Foreign Collaborators:", "1.5 Project Duration:", "1.6 Participants:",
     "1.7 Project Summary:", "1.8 Project Facilities:", "1.9 Project Science and Technology Areas:",
     "1.10 Total Estimated Project Cost by Year:", "1.11 Project Description:"},
    "Name:",
    "Tel:",
    "Fax:",
    "Email:",
    "Main: ",
    "Participating: ",
    " of ",
    "Organization:",
    "Person:",
    "Phone:",
    "Fax:",
    "Address:",
    "E-mail:",
    " months",
    "Number",
    "Person - Days of Efforts",
    "Weapon Scientists",
    "Total Participants",
    "Primary:",
    "Secondary:",
    "None Specified",
    "",
    "",
    "Name:",
    "Address:",
    "Tel:",
    "Fax:",
    "E-mail:",
    150 * kPoint,
    280 * kPoint,
    3,
};

// The Ukrainian and Russian labels write some letters i with the Latin character.
const rProposalLabels kUkrainian{
    {"1.1 Назва проекту:", "1.2 Керівник проекту:", "1.3 Організації-учасниці:",
     "1.4 Існуючі закордонні партнери:", "1.5 Тривалість проекту:", "1.6 Виконавці проекту:",
     "1.7 Коротка інформація по проекту", "1.8 Технічна оснащеність проекту:", "1.9 Науково-технічна сфера :",
     "1.10 Загальна кошторисна вартість проекту:", "1.11 Вступ"},
    "Особа:",
    "Телефон:",
    "Факс:",
    "Ел-на пошта:",
    "Головна:",
    "Учасниця:",
    ", ",
    "Органiзацiя:",
    "Особа:",
    "Телефон:",
    "Факс:",
    "Адреса:",
    "Ел-на пошта:",
    " мiсяцiв",
    "Кiлькiсть",
    "Зусилля в людино-днях",
    "Вченi-оборонцi",
    "Разом виконавцi",
    "Головна:",
    "Другоряднi:",
    "Не визначено",
    "Не визначено",
    "Назва проекту не визначена",
    "Назва:",
    "Адреса",
    "Телефон:",
    "Факс:",
    "Ел-на пошта:",
    160 * kPoint,
    280 * kPoint,
    4,
};

// Russian has its own wording but the same trailing values as the Ukrainian set: 160 and 280
// points and 4.
const rProposalLabels kRussian{
    {"1.1 Название проекта:", "1.2 Руководитель проекта:", "1.3 Организации - участники:",
     "1.4 Существующие зарубежные коллабораторы:", "1.5 Продолжительность проекта:",
     "1.6 Исполнители проекта:", "1.7 Короткая информация по проекту:", "1.8 Техническое оснащение проекта:",
     "1.9  Научно-техническая сфера:", "1.10 Общая стоимость проекта:", "1.11 Вступление"},
    "Особа:",
    "Телефон:",
    "Факс:",
    "Ел-ная почта:",
    "Главная:",
    "Участник:",
    ", ",
    "Организация:",
    "Особа:",
    "Телефон:",
    "Факс:",
    "Адрес:",
    "Ел-ная почта:",
    " месяцев",
    "Количество",
    "Усилия в человеко-днях",
    "Учёные-оборонцы",
    "Вместе исполнители",
    "Главная:",
    "Второстепенная:",
    "Не определено",
    "Не определено",
    "Название проекта не определено",
    "Название:",
    "Адрес",
    "Телефон:",
    "Факс:",
    "Ел-ная почта:",
    160 * kPoint,
    280 * kPoint,
    4,
};

} // namespace

// UA and RU get their own set; every other value, EN included, falls to the English one. The sets
// are static, so the returned reference stays valid for the whole run.
const rProposalLabels& ProposalLabels(ProposalLanguages lang) {
    switch (lang) {
    case ProposalLanguages::UA:
        return kUkrainian;
    case ProposalLanguages::RU:
        return kRussian;
    default:
        return kEnglish;
    }
}

} // namespace zova
