#include "localisation/hv_tables.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HVLanguagesData, key, chinese, english, russian, filipino,
                                                korean, malay, portuguese, japanese, thai, spanish,
                                                indonesian, vietnamese)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HVCountryData, countrycode, country, languagestips, languages)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HVLanguages, SheetName, WorksheetName, dataArray)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HVCountry, SheetName, WorksheetName, dataArray)

const std::string& HVLanguagesData::Column(const std::string& name) const {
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
