#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "engine/scene/script.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace modules::devmenu {

// The icons a tab can be given by name.
enum class TabIcon {
    Cart = 0,
    Cross = 1,
    Dice = 2,
    Flask = 3,
    Gear = 4,
    Home = 5,
    Image = 6,
    Images = 7,
    Palette = 8,
    Wrench = 9
};
void Describe(engine::TypeBuilder<TabIcon>& type);

// One of the strip's icons: the name a tab asks for and the picture it shows.
struct TabIconSprite {
    std::string name;
    std::string sprite;

    static void Describe(engine::TypeBuilder<TabIconSprite>& type);
};

// The header of one tab: its look while selected and while not, and the icon it carries.
class Tab final : public engine::Script {
public:
    engine::Handle<engine::Node> activeState;
    engine::Handle<engine::Node> inactiveState;
    std::vector<engine::Handle<engine::ui::Image>> icons;
    engine::Handle<engine::ui::Button> button;

    engine::Signal<Tab&> OnTabClicked;

    bool selected() const { return selected_; }
    void ActiveTab(bool active);
    // Every icon image of the header shows this picture.
    void SetIcon(const std::string& sprite);
    void OnClick();

    static void Describe(engine::TypeBuilder<Tab>& type);

protected:
    void OnCreated() override;

private:
    bool selected_ = false;
    engine::Connection clicked_;
};

// The page of one tab, where its widgets stand in a column that scrolls.
class TabPanel final : public engine::Script {
public:
    engine::Handle<engine::Node> container;

    engine::Node& Container() const;

    static void Describe(engine::TypeBuilder<TabPanel>& type);
};

// The menu's strip of tabs and their pages: a tab is added with an icon, and selecting one shows its page alone.
class TabsWidget final : public engine::Script {
public:
    // Templates by address, and where their copies go.
    std::string panelTemplate;
    engine::Handle<engine::Node> panelContainer;
    std::string headerTemplate;
    engine::Handle<engine::Node> headerRow;
    std::vector<TabIconSprite> icons;

    engine::Signal<int> OnTabChanged;

    // Each adds a tab and answers its index; an icon that is not in the strip's list leaves the header's own.
    int AddTab(TabIcon icon);
    int AddTab(std::string_view spriteName);
    int AddTab(int tabIconIndex = -1);
    int AddTabWithSprite(std::optional<std::string> sprite);

    int tabCount() const { return int(tabs_.size()); }
    const std::vector<engine::Handle<Tab>>& tabs() const { return tabs_; }
    // The page's container of a tab; tab 0 for an index out of range, made first when there is no tab at all.
    engine::Node& GetTabContainer(int index);
    int SelectedTab() const { return selectedTab_; }
    void SelectedTab(int index);

    static void Describe(engine::TypeBuilder<TabsWidget>& type);

private:
    void Clicked(Tab& tab);

    std::vector<engine::Handle<Tab>> tabs_;
    std::vector<engine::Handle<TabPanel>> tabsContainers_;
    std::vector<engine::Connection> clicks_;
    int selectedTab_ = 0;
};

}  // namespace modules::devmenu
