/*
 * Makes a strip of tab headers and their pages from two templates and shows one page at a time.
 * The AddTab overloads turn an enumerator, a name or an index into an optional sprite and meet in
 * AddTabWithSprite, which stores a header and its page at the same index of tabs_ and
 * tabsContainers_. A press on a header goes through Tab::OnClick and OnTabClicked to Clicked,
 * which finds the header's index and hands it to SelectedTab. That switches headers and pages
 * together and reports the index through OnTabChanged.
 */
#include "modules/devmenu/widgets/tabs_widget.h"

#include <algorithm>
#include <cctype>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace modules::devmenu {

// AddTab looks icons up by these names in lower case, so a name changed here stops matching its
// entry in the strip's icons.
void Describe(engine::TypeBuilder<TabIcon>& type) {
    type.Name("DevMenu.TabIcon")
        .Value("Cart", TabIcon::Cart)
        .Value("Cross", TabIcon::Cross)
        .Value("Dice", TabIcon::Dice)
        .Value("Flask", TabIcon::Flask)
        .Value("Gear", TabIcon::Gear)
        .Value("Home", TabIcon::Home)
        .Value("Image", TabIcon::Image)
        .Value("Images", TabIcon::Images)
        .Value("Palette", TabIcon::Palette)
        .Value("Wrench", TabIcon::Wrench);
}

void TabIconSprite::Describe(engine::TypeBuilder<TabIconSprite>& type) {
    type.Name("DevMenu.TabIconSprite");
    type.Field("name", &TabIconSprite::name).Required().Field("sprite", &TabIconSprite::sprite).Required();
}

// The icons may be left out, and SetIcon then has nothing to change; ActiveTab uses both state
// nodes unchecked, so they are required.
void Tab::Describe(engine::TypeBuilder<Tab>& type) {
    type.Name("DevMenu.Tab").Base<engine::Script>();
    type.Field("activeState", &Tab::activeState)
        .Required()
        .Field("inactiveState", &Tab::inactiveState)
        .Required()
        .Field("icons", &Tab::icons)
        .Field("button", &Tab::button)
        .Required();
}

void Tab::OnCreated() {
    if (engine::ui::Button* header = button.get()) clicked_ = header->clicked().Connect([this] { OnClick(); });
}

void Tab::ActiveTab(bool active) {
    selected_ = active;
    activeState->SetActive(active);
    inactiveState->SetActive(!active);
}

void Tab::SetIcon(const std::string& sprite) {
    for (const auto& icon : icons) {
        if (engine::ui::Image* image = icon.get()) image->SetSprite(std::string_view(sprite));
    }
}

void Tab::OnClick() { OnTabClicked.Emit(*this); }

void TabPanel::Describe(engine::TypeBuilder<TabPanel>& type) {
    type.Name("DevMenu.TabPanel").Base<engine::Script>();
    type.Field("container", &TabPanel::container).Required();
}

// A page with no container set takes its widgets straight into its own node.
engine::Node& TabPanel::Container() const { return container ? *container : node(); }

void TabsWidget::Describe(engine::TypeBuilder<TabsWidget>& type) {
    type.Name("DevMenu.TabsWidget").Base<engine::Script>();
    type.Field("panelTemplate", &TabsWidget::panelTemplate)
        .Required()
        .Field("panelContainer", &TabsWidget::panelContainer)
        .Required()
        .Field("headerTemplate", &TabsWidget::headerTemplate)
        .Required()
        .Field("headerRow", &TabsWidget::headerRow)
        .Required()
        .Field("icons", &TabsWidget::icons);
}

// An icon named for the enumerator in lower case: "cart" for Cart.
int TabsWidget::AddTab(TabIcon icon) {
    std::string name(engine::TypeOf<TabIcon>().EnumName(static_cast<std::int64_t>(icon)));
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return AddTab(std::string_view(name));
}

int TabsWidget::AddTab(std::string_view spriteName) {
    // The match is exact in case and the first of two equal names wins: "Gear" does not find
    // "gear".
    const auto found = std::ranges::find(icons, spriteName, &TabIconSprite::name);
    return AddTabWithSprite(found == icons.end() ? std::nullopt : std::optional(found->sprite));
}

int TabsWidget::AddTab(int tabIconIndex) {
    // With three icons, 0 to 2 are known; 3 and the default -1 give no sprite.
    const bool known = tabIconIndex >= 0 && tabIconIndex < int(icons.size());
    return AddTabWithSprite(known ? std::optional(icons[std::size_t(tabIconIndex)].sprite) : std::nullopt);
}

int TabsWidget::AddTabWithSprite(std::optional<std::string> sprite) {
    engine::Resources* resources = engine::Resources::Current();
    const auto* header = resources ? resources->Load<engine::Template>(headerTemplate) : nullptr;
    const auto* panel = resources ? resources->Load<engine::Template>(panelTemplate) : nullptr;
    engine::Node* madeHeader = header ? header->Instantiate(node().world(), headerRow.get()) : nullptr;
    engine::Node* madePanel = panel ? panel->Instantiate(node().world(), panelContainer.get()) : nullptr;
    Tab* tab = madeHeader ? madeHeader->GetScript<Tab>() : nullptr;
    TabPanel* page = madePanel ? madePanel->GetScript<TabPanel>() : nullptr;
    // A null from any step above ends up here, before either vector grows, so a header and its
    // page keep sharing one index.
    if (!tab || !page) throw std::runtime_error("the menu's tab templates make no tab");
    clicks_.push_back(tab->OnTabClicked.Connect([this](Tab& clicked) { Clicked(clicked); }));
    if (sprite) tab->SetIcon(*sprite);
    tabs_.emplace_back(tab);
    madeHeader->SetName("Tab " + std::to_string(tabs_.size() - 1));
    madePanel->SetName("Page " + std::to_string(tabs_.size() - 1));
    madePanel->SetActive(false);
    tabsContainers_.emplace_back(page);
    // Adding a tab goes back to tab 0 and emits OnTabChanged(0), so a caller that wants the new
    // tab open passes the returned index to SelectedTab.
    SelectedTab(0);
    return int(tabs_.size()) - 1;
}

engine::Node& TabsWidget::GetTabContainer(int index) {
    if (tabsContainers_.empty()) AddTab();
    if (index < 0 || index >= int(tabsContainers_.size())) index = 0;
    return tabsContainers_[std::size_t(index)]->Container();
}

// An index out of range keeps the selection and emits nothing; choosing the tab already selected
// emits again.
void TabsWidget::SelectedTab(int index) {
    if (index < 0 || index >= int(tabsContainers_.size())) return;
    for (std::size_t j = 0; j < tabsContainers_.size(); ++j) {
        const bool shown = int(j) == index;
        tabsContainers_[j]->node().SetActive(shown);
        tabs_[j]->ActiveTab(shown);
    }
    // Stored before the signal, so a handler that asks for SelectedTab() reads the new index.
    selectedTab_ = index;
    OnTabChanged.Emit(index);
}

void TabsWidget::Clicked(Tab& tab) {
    const auto found = std::ranges::find_if(tabs_, [&](const engine::Handle<Tab>& each) { return each.get() == &tab; });
    if (found != tabs_.end()) SelectedTab(int(found - tabs_.begin()));
}

}  // namespace modules::devmenu
