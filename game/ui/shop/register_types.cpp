/*
 * Adds five script classes to the registry passed in, one AddScriptType call per class, and keeps
 * no state of its own between calls.
 */
#include "game/ui/shop/register_types.h"

#include "game/ui/shop/bank_cell_behaviours.h"
#include "game/ui/ui_script_types.h"

namespace game {

void RegisterShopViewScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<BankPopupCellsBehaviour>(types);
    engine::AddScriptType<BuyButtonBehaviour>(types);
    engine::AddScriptType<PriceLabelBehaviour>(types);
    engine::AddScriptType<CurrencyPurchaseResultBehaviour>(types);
    engine::AddScriptType<CurrencyShopCellVisualBehaviour>(types);
}

}  // namespace game
