// A label that shows an entry of the game's text table and follows language changes.
#pragma once
#include <string>

#include "localisation/i18n.h"

namespace engine::ui {
class Text;
}

/// On a Text: shows i18n::t(key, p1) (optionally upper-cased for titles).
class GameText : public localizeBase {
public:
    const char* TypeName() const override { return "GameText"; }
    std::string key;
    std::string p1;
    bool upperCase = false;

    void doLocalize() override { _doLocalize(); }

protected:
    void Awake() override;
    void _doLocalize() override;
};

/// Registers GameText with the prefab loader.
void RegisterGameTextComponents();
