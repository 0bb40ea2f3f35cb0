// The looks both windows make their controls from: every control lies within its parent, no two
// share a name, and Tab visits each control that takes typing, a choice or a click exactly once,
// from the slot box to "启动游戏".
#include <doctest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/main_look.h"

using namespace velmora;

namespace {

constexpr char kForm[] = "form";

// A control of the window: its object name, its parent's ("form" or a frame's) and its rectangle
// in twips within that parent.
struct Control {
    std::string name, parent;
    int left, top, width, height;
};

class Window {
  public:
    Window() {
        Add(kSlotCaption, kForm);
        Add(kSlotBox, kForm);
        Add(kStartGame, kForm);

        Add(kEmperorFrame, kForm);
        for (const EmperorField& field : kEmperorFields) {
            AddRow(field.place, kEmperorRows, field.place.inFrame ? kEmperorFrame.name : kForm);
        }
        Add(kEmperorBestValues, kForm);
        Add(kEmperorModify, kForm);

        AddRoster(kOfficialsLook, kOfficialFields, OfficialRowHeights);
        const auto rows = [](const RosterLook& look) {
            return [&look](const auto&) { return look.rows; };
        };
        AddRoster(kConsortsLook, kConsortFields, rows(kConsortsLook));
        AddRoster(kChildrenLook, kChildFields, rows(kChildrenLook));

        for (int index = 0; index < kRegionCount; ++index) Add(RegionButton(index), kForm);
        Add(kRegionFrame, kForm);
        for (const RegionField& field : kRegionFields) {
            AddRow(field.place, kRegionRows, kRegionFrame.name);
        }
        Add(kRegionBestValues, kForm);
        Add(kRegionModify, kForm);
    }

    const std::vector<Control>& controls() const { return controls_; }

    // The control named `name`; null for none.
    const Control* Find(const std::string& name) const {
        const auto found = std::find_if(controls_.begin(), controls_.end(),
                                        [&name](const Control& c) { return c.name == name; });
        return found == controls_.end() ? nullptr : &*found;
    }

  private:
    void Add(const ControlLook& look, const std::string& parent) {
        controls_.push_back(
            {ObjectName(look), parent, look.left, look.top, look.width, look.height});
    }
    void AddRow(const FramePlace& place, RowHeights heights, const std::string& parent) {
        if (place.label >= 0) {
            controls_.push_back({ObjectName(place.labelControl, place.label), parent,
                                 place.labelLeft, place.top + heights.labelDrop, place.labelWidth,
                                 heights.label});
        }
        controls_.push_back({ObjectName(place.control, place.index), parent, place.left, place.top,
                             place.width, heights.box});
    }
    template <typename Fields, typename HeightsOf>
    void AddRoster(const RosterLook& look, const Fields& fields, HeightsOf heightsOf) {
        Add(look.caption, kForm);
        Add(look.list, kForm);
        Add(look.frame, kForm);
        for (const auto& field : fields) AddRow(field.place, heightsOf(field), look.frame.name);
        const std::string buttons = look.buttonsInFrame ? look.frame.name : kForm;
        if (look.bestValues.name) Add(look.bestValues, buttons);
        Add(look.modify, buttons);
    }

    std::vector<Control> controls_;
};

// True for a control Tab stops at: a box, a list, a drop-down or a button; not a caption, a text
// shown only or a frame.
bool TakesInput(const Control& control) {
    return !control.name.starts_with("Label") && !control.name.starts_with("Frame");
}

}  // namespace

TEST_CASE("no two controls of the window share a name") {
    const Window window;
    std::set<std::string> names;
    for (const Control& control : window.controls()) {
        INFO(control.name);
        CHECK(names.insert(control.name).second);
    }
}

TEST_CASE("every control lies within its parent") {
    const Window window;
    for (const Control& control : window.controls()) {
        INFO(control.name, " in ", control.parent);
        int width = kFormWidth, height = kFormHeight;
        if (control.parent != kForm) {
            const Control* frame = window.Find(control.parent);
            REQUIRE(frame);
            width = frame->width;
            height = frame->height;
        }
        CHECK(control.width > 0);
        CHECK(control.height > 0);
        CHECK(control.left >= 0);
        CHECK(control.top >= 0);
        CHECK(control.left + control.width <= width);
        CHECK(control.top + control.height <= height);
    }
}

TEST_CASE("Tab visits every control that takes input once, from the slot box to 启动游戏") {
    const Window window;
    const TabOrder order = WindowTabOrder();
    REQUIRE(!order.empty());
    CHECK(order.front() == ObjectName(kSlotBox));
    CHECK(order.back() == ObjectName(kStartGame));
    std::set<std::string> visited;
    for (const std::string& name : order) {
        INFO(name);
        CHECK(visited.insert(name).second);
        const Control* control = window.Find(name);
        REQUIRE(control);
        CHECK(TakesInput(*control));
    }
    for (const Control& control : window.controls()) {
        INFO(control.name);
        CHECK(visited.contains(control.name) == TakesInput(control));
    }
}
