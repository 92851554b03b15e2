// Label components that show localised game and SDK texts and sprites.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/io/texture.h"
#include "localisation/i18n.h"

namespace engine::ui {
class Dropdown;
class Text;
}  // namespace engine::ui

/// Shows the game text of `key` on the Text of its object; refreshed on a language change.
class localize : public localizeBase {
public:
    const char* TypeName() const override { return "localize"; }
    std::string key;
    void doLocalize() override { _doLocalize(); }
    /// Shows the text of key in the given language column (tools, tests).
    void testLocalize(const std::string& language);

protected:
    void Awake() override;
    void _doLocalize() override;
};

/// Shows one sprite per language column on the Image of its object.
class localizeSprite : public localizeBase {
public:
    const char* TypeName() const override { return "localizeSprite"; }
    int TotalSprite = 0;
    std::vector<std::shared_ptr<engine::Sprite>> key;
    void doLocalize() override { _doLocalize(); }
    void TestLocalize(const std::shared_ptr<engine::Sprite>& sprite);

protected:
    void Awake() override;
    void _doLocalize() override;
};

/// Fills a drop-down with the table's languages and switches the game language on a choice.
class langSelect : public engine::Component {
public:
    const char* TypeName() const override { return "langSelect"; }
    engine::ui::Dropdown* dropdown = nullptr;

protected:
    void Awake() override;

private:
    int firstColumn_ = 2;
};

/// Shows an SDK text by key, in the Thai font when the country code is Thai. Set once.
class LocationController : public engine::Component {
public:
    const char* TypeName() const override { return "LocationController"; }
    std::string id;
    engine::ui::Text* text = nullptr;

protected:
    void Awake() override;
};

/// Registers the localisation components with the prefab loader.
void RegisterLocalisationComponents();
