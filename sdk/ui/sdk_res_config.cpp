/*
 * Reads the SDK's three resource tables from JSON assets and answers lookups by scene type. Get
 * goes through Load, which fetches the asset text once, has FromJson build the config and keeps
 * the result in a cache per config type; GetConfig then searches the loaded list. Use replaces or
 * resets that cache. Faulty entries are skipped with a warning, while text that is not a JSON
 * object yields no config at all.
 */
#include "sdk/ui/sdk_res_config.h"

#include <nlohmann/json.hpp>

#include "engine/io/resources.h"
#include "sdk/core/json_record.h"
#include "sdk/core/json_text.h"
#include "sdk/core/sdk_log.h"

namespace sdk {

namespace {

using nlohmann::json;

// A key given as an enumerator name or a number.
template <class Key, class Parse>
bool ReadKey(const json& j, const char* field, Parse parse, Key& out) {
    auto it = j.find(field);
    if (it == j.end()) return false;
    // The number becomes text, 3 turning into "3", so that one parse function serves both forms. A
    // fraction such as 3.0, a boolean or a missing field gives false.
    if (it->is_number_integer()) return parse(std::to_string(it->get<int64_t>()), out);
    if (it->is_string()) return parse(it->get<std::string>(), out);
    return false;
}

std::string Text(const json& j, const char* field, std::string fallback = {}) {
    auto it = j.find(field);
    // A value of another type counts as missing, but an empty string that is present is returned
    // as it is, not replaced by the fallback.
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

template <class Key, class Parse>
std::vector<ViewConfigEntry<Key>> ReadViews(const json& root, Parse parse, const std::string& source) {
    std::vector<ViewConfigEntry<Key>> out;
    auto list = root.find("uiConfig");
    // A table without a uiConfig array is accepted as empty, with no message.
    if (list == root.end() || !list->is_array()) return out;
    for (const json& e : *list) {
        ViewConfigEntry<Key> entry;
        if (!e.is_object() || !ReadKey(e, "type", parse, entry.type)) {
            SdkLog::Warning(source + ": a uiConfig entry names no view type: " + DumpJson(e));
            // Only this entry is lost; the others keep their order, and repeated types are all
            // kept.
            continue;
        }
        entry.view = Text(e, "view");
        entry.sortingLayer = Text(e, "sortingLayer", "Default");
        // Anything but an integer leaves the entry's default order.
        if (auto o = e.find("sortingOrder"); o != e.end() && o->is_number_integer())
            entry.sortingOrder = o->get<int32_t>();
        out.push_back(std::move(entry));
    }
    return out;
}

std::optional<json> ParseAsset(const std::string& text, const std::string& source) {
    json j;
    std::string error;
    // Valid JSON that is an array or a plain value is refused as well, so the FromJson functions
    // can look up fields in the result directly.
    if (!ParseJsonText(text, j, &error) || !j.is_object()) {
        SdkLog::Error(source + " is not a JSON object: " + error);
        return std::nullopt;
    }
    return j;
}

std::optional<std::string> AssetText(const char* name) {
    return engine::Resources::LoadText(name);
}

// The first entry of a type wins over later duplicates. The result points into the list, so it is
// valid only while the config that owns the list stays in place; null means no entry.
template <class Key>
const ViewConfigEntry<Key>* First(const std::vector<ViewConfigEntry<Key>>& list, Key type) {
    for (const auto& e : list)
        if (e.type == type) return &e;
    return nullptr;
}

// One cache per asset: loaded once (a missing asset stays missing until Use resets it).
template <class Config>
struct Cache {
    bool loaded = false;
    std::optional<Config> value;
    // Each Config type instantiates its own function-local static, so the three assets never share
    // a slot.
    static Cache& Of() {
        static Cache cache;
        return cache;
    }
};

template <class Config>
const Config* Load(const char* missingError) {
    Cache<Config>& cache = Cache<Config>::Of();
    if (!cache.loaded) {
        // Set before the attempt, so a missing or unreadable asset is not read again on each Get
        // and its error is logged once.
        cache.loaded = true;
        if (std::optional<std::string> text = AssetText(Config::kAssetName))
            cache.value = Config::FromJson(*text, Config::kAssetName);
        // Also logged when the asset exists but did not parse. A null message keeps this quiet.
        if (!cache.value && missingError) SdkLog::Error(missingError);
    }
    // Points into the cache, so callers must not hold it across a call to Use.
    return cache.value ? &*cache.value : nullptr;
}

template <class Config>
void UseConfig(std::optional<Config> config) {
    Cache<Config>& cache = Cache<Config>::Of();
    // A given config counts as loaded and keeps the asset from being read; nullopt clears the
    // mark, so the next Get reads the asset again.
    cache.loaded = config.has_value();
    cache.value = std::move(config);
}

}  // namespace

const SDKResConfig* SDKResConfig::Get() {
    return Load<SDKResConfig>("请先配置: LumoSDK -> 资源配置");
}
const SDKUIConfig* SDKResConfig::GetConfig(SceneType type) const {
    return First(uiConfig, type);
}
void SDKResConfig::Use(std::optional<SDKResConfig> config) {
    UseConfig(std::move(config));
}

std::optional<SDKResConfig> SDKResConfig::FromJson(const std::string& text, const std::string& source) {
    std::optional<json> j = ParseAsset(text, source);
    if (!j) return std::nullopt;
    SDKResConfig config;
    config.uiConfig = ReadViews<SceneType>(*j, ParseSceneType, source);
    // A missing or misshapen audioConfig leaves the sound list empty without failing the whole
    // config.
    if (auto list = j->find("audioConfig"); list != j->end() && list->is_array())
        for (const json& e : *list) {
            SDKAudioConfig entry;
            if (!e.is_object() || !ReadKey(e, "name", ParseSoundName, entry.name)) {
                SdkLog::Warning(source + ": an audioConfig entry names no sound: " + DumpJson(e));
                continue;
            }
            // Any format other than exactly "mp3" is taken as ogg.
            entry.format = Text(e, "format", "ogg") == "mp3" ? SoundType::mp3 : SoundType::ogg;
            entry.clip = Text(e, "clip");
            config.audioConfig.push_back(std::move(entry));
        }
    return config;
}

const SDKCommonResConfig* SDKCommonResConfig::Get() {
    // Passes no message, so an absent cash-out table is not reported as an error and callers just
    // get null.
    return Load<SDKCommonResConfig>(nullptr);
}
const SDKCommonUIConfig* SDKCommonResConfig::GetConfig(SceneCommonType type) const {
    return First(uiConfig, type);
}
void SDKCommonResConfig::Use(std::optional<SDKCommonResConfig> config) {
    UseConfig(std::move(config));
}

std::optional<SDKCommonResConfig> SDKCommonResConfig::FromJson(const std::string& text,
                                                               const std::string& source) {
    std::optional<json> j = ParseAsset(text, source);
    if (!j) return std::nullopt;
    SDKCommonResConfig config;
    config.uiConfig = ReadViews<SceneCommonType>(*j, ParseSceneCommonType, source);
    return config;
}

const SDKExtendsResConfig* SDKExtendsResConfig::Get() {
    return Load<SDKExtendsResConfig>("请先配置: LumoSDK -> 拓展资源配置");
}
const SDKExtendsUIConfig* SDKExtendsResConfig::GetConfig(ExtendsSceneType type) const {
    return First(uiConfig, type);
}
void SDKExtendsResConfig::Use(std::optional<SDKExtendsResConfig> config) {
    UseConfig(std::move(config));
}

std::optional<SDKExtendsResConfig> SDKExtendsResConfig::FromJson(const std::string& text,
                                                                 const std::string& source) {
    std::optional<json> j = ParseAsset(text, source);
    if (!j) return std::nullopt;
    SDKExtendsResConfig config;
    config.uiConfig = ReadViews<ExtendsSceneType>(*j, ParseExtendsSceneType, source);
    std::string error;
    // An absent shareConfig is fine and silent; one that cannot be read is warned about, and
    // loading goes on with the remaining fields.
    if (auto share = j->find("shareConfig");
        share != j->end() && !JsonObjectToRecord(*share, config.shareConfig, &error))
        SdkLog::Warning(source + ": shareConfig unreadable: " + error);
    if (auto list = j->find("ShareContents"); list != j->end() && list->is_array())
        for (const json& e : *list) {
            ShareContent entry;
            // Each entry stands alone: an unreadable one is dropped and those after it are still
            // read.
            if (JsonObjectToRecord(e, entry, &error))
                config.ShareContents.push_back(std::move(entry));
            else
                SdkLog::Warning(source + ": a ShareContents entry is unreadable: " + error);
        }
    // Left empty when the field is missing or not a string.
    config.inviteLink = Text(*j, "inviteLink");
    return config;
}

}  // namespace sdk
