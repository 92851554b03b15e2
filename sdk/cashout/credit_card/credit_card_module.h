// Makes the credit card view known to prefabs.
#pragma once

namespace sdk {

/// Registers LumoCreditCardView with the prefab loader.
void RegisterCreditCardFeature();

}  // namespace sdk
