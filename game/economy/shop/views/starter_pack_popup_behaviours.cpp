/*
 * Derives a made-up old price from the store's price text and drives the starter pack's cell and
 * popup views. StarterPackOldPrice cuts the text into number and currency sign, works out which
 * separator marks the decimals, computes the new amount and puts the pieces back in the same
 * layout. The old-price view feeds it each price string its shop entity reports, and stays hidden
 * until one can be read. The button view hands its shop entity to a new popup when clicked. Both
 * views take their entity in CreateListeners, so that has to run before their other methods have
 * any effect.
 */
#include "game/economy/shop/views/starter_pack_popup_behaviours.h"

#include <charconv>
#include <cmath>
#include <regex>

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/economy/offers/offers_service.h"
#include "game/model/ui.h"

namespace game {

using engine::ecs::Ref;

namespace {

// How a price writes its numbers: a full stop or a comma for the decimals, the other to group thousands.
struct NumberCulture {
    char decimal;
    char grouping;
};
constexpr NumberCulture kEnglish{'.', ','};
constexpr NumberCulture kGreek{',', '.'};

// Characters, not bytes: a currency sign may take several.
std::size_t CodePoints(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte euro sign
    // counts once.
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Drops the grouping marks and turns the decimal mark into a full stop, the one std::from_chars
// reads whatever the locale. The whole text must be consumed: "1.299.99" read as English stops at
// the second full stop and gives nothing.
std::optional<float> Parse(std::string_view number, NumberCulture culture) {
    std::string plain;
    for (const char c : number) {
        if (c == culture.grouping) continue;
        plain += c == culture.decimal ? '.' : c;
    }
    float value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

// Writes the shortest digits that read back as the same float, with no grouping: 3899.99 in the
// Greek culture becomes "3899,99".
std::string Write(float value, NumberCulture culture) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    for (char& c : text) {
        if (c == '.') c = culture.decimal;
    }
    return text;
}

}  // namespace

std::optional<std::string> StarterPackOldPrice(std::string_view price) {
    static const std::regex pattern(R"(\d+([\d.,]\d+)*(.,\d+)?)");
    const std::string text(price);
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return std::nullopt;
    const std::string number = match.str();
    std::string rest;
    // Collects what surrounds the number, leaving out each occurrence of it. The number holds at
    // least one digit, so every round moves forward.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t found = text.find(number, at);
        rest += text.substr(at, found == std::string::npos ? std::string::npos : found - at);
        if (found == std::string::npos) break;
        at = found + number.size();
    }
    // Only the plain space counts as spacing. A no-break space stays in the sign and is written
    // back with it.
    const bool spaced = rest.find(' ') != std::string::npos;
    std::string sign;
    for (const char c : rest) {
        if (c != ' ') sign += c;
    }

    // A separator three from the end is the decimal one; which of the two it is tells the culture.
    const auto comma = static_cast<long>(number.find(','));
    // A separator that is absent gives npos, which the cast turns into -1; the tests below rely on
    // that.
    const auto stop = static_cast<long>(number.rfind('.'));
    const auto length = static_cast<long>(number.size());
    const long decimal = comma == length - 3 ? comma : stop == length - 3 ? stop : -1;
    NumberCulture culture = kEnglish;
    // With at most one kind of separator, its place decides: "4,99" is Greek by its decimal comma,
    // "1.299" is Greek because its full stop must be grouping, and "1,299" stays English. With
    // both kinds, the later one is the decimal: "1.299,99" is Greek.
    if (comma == -1 || stop == -1) {
        if ((decimal != -1 && number[static_cast<std::size_t>(decimal)] == ',') || (decimal == -1 && stop != -1)) {
            culture = kGreek;
        }
    } else if (stop < comma) {
        culture = kGreek;
    }
    const std::optional<float> value = Parse(number, culture);
    if (!value) return std::nullopt;
    // For 4.99: rounded up to 5, times 3 is 15, less 0.01 is 14.99.
    const std::string old = Write(std::ceil(*value) * 3.0f - 0.01f, culture);
    const std::string space = spaced ? " " : "";
    const std::size_t signAt = sign.empty() ? 0 : text.find(sign);
    // The sign leads when it starts in the first half of the text. In "$4.99" 0 is below 5 / 2, so
    // it leads; in "4,99 €" 5 is not below 6 / 2, so the result is "14,99 €".
    const bool signFirst = CodePoints(std::string_view(text).substr(0, signAt)) < CodePoints(text) / 2;
    return signFirst ? sign + space + old : old + space + sign;
}

void ShowStarterPackPopupBehaviour::Describe(engine::TypeBuilder<ShowStarterPackPopupBehaviour>& type) {
    type.Name("ShowStarterPackPopupBehaviour").Base<engine::Script>();
    type.Handler("Button_OnClick", &ShowStarterPackPopupBehaviour::Button_OnClick);
}

void ShowStarterPackPopupBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The cast to a reference throws std::bad_cast if the view is bound to an entity that is not a
    // ShopEntity.
    shopEntity_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    offers_ = game.services.offersService();
}

void ShowStarterPackPopupBehaviour::Button_OnClick() {
    if (!shopEntity_ || !offers_) return;
    // The pack shown in its own popup opens nothing more.
    if (shopEntity_->hasUiHandler() && shopEntity_->uiHandler().handler &&
        shopEntity_->uiHandler().handler->hasPopup()) {
        return;
    }
    offers_->CreateStarterPackPopup().AddShopItemHandler(shopEntity_);
}

void StarterPackContentBehaviour::Describe(engine::TypeBuilder<StarterPackContentBehaviour>& type) {
    type.Name("StarterPackContentBehaviour").Base<engine::Script>();
    // The member is inherited; the string is the name the popup's template knows it by, so the two
    // must change together.
    type.Field("starterPackContentRoot", &StarterPackContentBehaviour::contentRoot).Required();
}

void StarterPackOldPriceBehaviour::Describe(engine::TypeBuilder<StarterPackOldPriceBehaviour>& type) {
    type.Name("StarterPackOldPriceBehaviour").Base<engine::Script>();
    type.Field("oldPriceRoot", &StarterPackOldPriceBehaviour::oldPriceRoot)
        .Required()
        .Field("oldPriceText", &StarterPackOldPriceBehaviour::oldPriceText)
        .Required();
}

void StarterPackOldPriceBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shopEntity_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    shopEntity_->AddShopPriceStringListener(engine::Handle(this));
    // Hiding comes before the replay below; the other way round, a price already on the entity
    // would be shown and hidden again.
    if (engine::Node* root = oldPriceRoot.get()) root->SetActive(false);
    // The price may have been set before this view began to listen, so it is read once by hand.
    if (shopEntity_->hasPriceString()) OnPriceString(*shopEntity_, shopEntity_->priceString().value);
}

void StarterPackOldPriceBehaviour::DestroyListeners() {
    if (shopEntity_ && shopEntity_->hasShopPriceStringListener())
        shopEntity_->RemoveShopPriceStringListener(engine::Handle(this));
    shopEntity_.Reset();
}

void StarterPackOldPriceBehaviour::OnPriceString(ShopEntity&, std::string text) {
    const std::optional<std::string> old = StarterPackOldPrice(text);
    // A text that does not read changes nothing, so the root stays hidden until the first one that
    // does.
    if (!old) return;
    if (engine::Node* root = oldPriceRoot.get()) root->SetActive(true);
    if (auto* label = oldPriceText.get()) label->SetText(*old);
}

}  // namespace game
