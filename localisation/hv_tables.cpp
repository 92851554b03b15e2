/*
 * Reads the SDK's two spreadsheet tables from JSON assets into plain structs. Load goes through
 * LoadTable, whose conversion calls the table's from_json; that one hands the array to Rows, which
 * converts each element with the row's from_json, and Cell copies the single values. Column then
 * picks a text from a row by language name.
 */
#include "localisation/hv_tables.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace {
// A cell as text. Spreadsheet exports write an empty cell as null and a figure as a number; either
// must not make the whole table unreadable.
void Cell(const nlohmann::json& row, const char* name, std::string& out) {
    // A missing or null cell leaves out untouched, which is an empty string in a new row. The
    // number 12 becomes "12".
    auto it = row.find(name);
    if (it == row.end() || it->is_null()) return;
    out = it->is_string() ? it->get<std::string>() : it->dump();
}

// The rows of a table asset; an asset without an array (or with null) has none.
template <class Row>
void Rows(const nlohmann::json& j, std::vector<Row>& out) {
    auto it = j.find("dataArray");
    if (it == j.end() || !it->is_array()) return;
    for (const nlohmann::json& row : *it) out.push_back(row.get<Row>());
}
}  // namespace

// The JSON library finds these overloads by the argument's type, so they must stay in the
// namespace of the structs, outside the unnamed one.
void from_json(const nlohmann::json& j, HVLanguagesData& r) {
    for (auto [name, field] : {std::pair{"key", &r.key},
                               {"chinese", &r.chinese},
                               {"english", &r.english},
                               {"russian", &r.russian},
                               {"filipino", &r.filipino},
                               {"korean", &r.korean},
                               {"malay", &r.malay},
                               {"portuguese", &r.portuguese},
                               {"japanese", &r.japanese},
                               {"thai", &r.thai},
                               {"spanish", &r.spanish},
                               {"indonesian", &r.indonesian},
                               {"vietnamese", &r.vietnamese}})
        Cell(j, name, *field);
}

void from_json(const nlohmann::json& j, HVCountryData& r) {
    for (auto [name, field] : {std::pair{"countrycode", &r.countrycode},
                               {"country", &r.country},
                               {"languagestips", &r.languagestips},
                               {"languages", &r.languages}})
        Cell(j, name, *field);
}

void from_json(const nlohmann::json& j, HVLanguages& t) {
    Cell(j, "SheetName", t.SheetName);
    Cell(j, "WorksheetName", t.WorksheetName);
    Rows(j, t.dataArray);
}

void from_json(const nlohmann::json& j, HVCountry& t) {
    Cell(j, "SheetName", t.SheetName);
    Cell(j, "WorksheetName", t.WorksheetName);
    Rows(j, t.dataArray);
}

// The match is exact and case-sensitive, and "key" is not among the columns. The result refers
// into this row, so it lives only as long as the row does.
const std::string& HVLanguagesData::Column(const std::string& name) const {
    // Gives the unknown column something to refer to after the call has returned.
    static const std::string empty;
    const std::pair<const char*, const std::string*> columns[] = {
        {"chinese", &chinese},       {"english", &english},       {"russian", &russian},
        {"filipino", &filipino},     {"korean", &korean},         {"malay", &malay},
        {"portuguese", &portuguese}, {"japanese", &japanese},     {"thai", &thai},
        {"spanish", &spanish},       {"indonesian", &indonesian}, {"vietnamese", &vietnamese},
    };
    for (auto& [n, field] : columns)
        if (name == n) return *field;
    return empty;
}

namespace {
// Callers get null both for an asset that did not load and for one whose conversion threw; the
// second case is also logged here. They need to test the pointer, not catch exceptions.
template <class T>
std::unique_ptr<T> LoadTable(const std::string& resource) {
    auto json = engine::Resources::LoadJson(resource);
    if (!json) return nullptr;
    try {
        auto table = std::make_unique<T>(json->get<T>());
        return table;
    } catch (const std::exception& e) {
        engine::Log::Error("table " + resource + " is malformed: " + e.what());
        return nullptr;
    }
}
}  // namespace

std::unique_ptr<HVLanguages> HVLanguages::Load(const std::string& resource) {
    return LoadTable<HVLanguages>(resource);
}
std::unique_ptr<HVCountry> HVCountry::Load(const std::string& resource) {
    return LoadTable<HVCountry>(resource);
}
