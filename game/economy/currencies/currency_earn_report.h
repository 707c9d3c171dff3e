#pragma once

#include <cstdint>

namespace game {

enum class CurrencyEarnActivityType : int;
class MetaEntity;

// Records an earning on a balance's entity for the analytics report sent at the frame's end. Several earnings within
// one frame share the record: each adds its amount to what is waiting and names its own activity.
void ReportCurrencyEarn(MetaEntity& balance, CurrencyEarnActivityType activity, std::int64_t amount);

}  // namespace game
