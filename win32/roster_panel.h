// A roster panel (officials, consorts, children) on the Windows window: a caption over a list of
// the roster's entries in file order; a frame, titled with the selected entry's caption, holding a
// caption and a control per row of the roster's field table; "修改", and "最佳值" where the roster
// has best values. What it shows comes from the document through the roster's rules.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <functional>

#include "core/roster.h"
#include "core/roster_boxes.h"
#include "core/roster_look.h"
#include "core/save_document.h"
#include "win32/box_edge.h"
#include "win32/editor_context.h"
#include "win32/form.h"
#include "win32/text.h"

namespace velmora::win32 {

template <typename Field, std::size_t BoxCount>
class RosterPanel {
  public:
    using Box = decltype(Field::box);

    struct Setup {
        const std::array<Field, BoxCount>& fields;
        RosterRules<Box, BoxCount> rules;
        const RosterLook& look;
        // What the text boxes show before the first load, by Box; null: the box's control name.
        std::array<const char*, BoxCount> initialTexts = {};
        // A changed list line shows the box's text as typed, a character code page 936 lacks
        // included; otherwise the line the rules' listLine gives.
        bool listLineAsTyped = false;
        // Makes, in the frame at `frame`, the caption and the control of a row that is not a text
        // box (a drop-down, a text shown only) and returns the control; null for a text row.
        std::function<HWND(Form& form, const Field& field, Origin frame)> makeControl = {};
        // Shows entry `entry` in the controls makeControl made; -1: empties them.
        std::function<void(int entry)> showControls = {};
    };

    RosterPanel(Form& form, EditorContext& context, SaveDocument& document, Setup setup)
        : context_(context),
          document_(document),
          setup_(std::move(setup)),
          boxes_(setup_.fields, setup_.rules, document, BoxEdge(form)) {
        const RosterLook& look = setup_.look;
        form.Make(ControlKind::kCaption, look.caption);
        list_ = form.Make(ControlKind::kList, look.list);
        form.On(list_, [this](int notification) {
            if (notification == LBN_SELCHANGE) ShowEntry(SelectedEntry());
        });
        frame_ = form.Make(ControlKind::kFrame, look.frame);
        const Origin inFrame = OriginOf(look.frame);
        for (const Field& field : setup_.fields) {
            if (HWND made =
                    setup_.makeControl ? setup_.makeControl(form, field, inFrame) : nullptr) {
                boxes_.AddMade(made);
                continue;
            }
            const char* initial = setup_.initialTexts[static_cast<std::size_t>(field.box)];
            boxes_.Set(field.box,
                       form.MakeBoxRow(field.label, field.place,
                                       FromUtf8(initial ? std::string_view(initial)
                                                        : InitialBoxText(field.place)),
                                       look.rows, inFrame, [this, &field] { EditField(field); }));
        }
        const Origin buttons = look.buttonsInFrame ? inFrame : Origin{};
        if (look.bestValues.name) {
            bestValues_ = form.Make(ControlKind::kButton, look.bestValues, buttons);
            form.On(bestValues_, [this](int notification) {
                if (notification == BN_CLICKED) boxes_.ApplyBestValues(SelectedEntry());
            });
        }
        modify_ = form.Make(ControlKind::kButton, look.modify, buttons);
        form.On(modify_, [this](int notification) {
            if (notification == BN_CLICKED) boxes_.Write(SelectedEntry(), context_);
        });
    }
    RosterPanel(const RosterPanel&) = delete;
    RosterPanel& operator=(const RosterPanel&) = delete;

    HWND list() const { return list_; }

    // Lists the entries the load of the document placed, in file order. When it read the whole
    // section the first is selected, which shows it; otherwise nothing is selected and the frame
    // is emptied (before any entry was shown, it keeps its initial texts), its boxes disabled
    // unless the section was placed and holds no entry. Its buttons work only when the load
    // placed the whole section; of a save cut short the boxes are read-only and "最佳值" is
    // disabled, since nothing of it is ever written, while "修改" says so when pressed.
    void ShowLoaded() {
        SendMessageW(list_, LB_RESETCONTENT, 0, 0);
        const int count = boxes_.Count();
        for (int i = 0; i < count; ++i) {
            const std::wstring line = boxes_.ListLine(i);
            SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        const bool placed = boxes_.Placed();
        if (placed && count > 0) {
            SendMessageW(list_, LB_SETCURSEL, 0, 0);
            ShowEntry(0);
        } else {
            ClearFrame(placed);
        }
        if (bestValues_) EnableWindow(bestValues_, boxes_.TakesEdits());
        EnableWindow(modify_, placed);
    }

    // The entry the list selects; -1 when it selects none.
    int SelectedEntry() const {
        const int row = static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0));
        return IsEntryOf(boxes_.Count(), row) ? row : -1;
    }

  private:
    void ShowEntry(int row) {
        if (!IsEntryOf(boxes_.Count(), row)) return;
        // What the rules put into the document while the entry is shown is no edit.
        const SaveDocument::Showing showing(document_);
        SetWindowTextW(frame_, boxes_.FrameTitle(row).c_str());
        boxes_.ShowEntry(row);
        if (setup_.showControls) setup_.showControls(row);
    }

    // No entry shown: the frame's title and boxes empty, the boxes `enabled` or not; before any
    // entry was shown the initial texts stay.
    void ClearFrame(bool enabled) {
        if (!boxes_.Clear(enabled)) return;
        SetWindowTextW(frame_, L"");
        if (setup_.showControls) setup_.showControls(-1);
    }

    // Runs the row's rule on its box's new text and shows the answer.
    void EditField(const Field& field) {
        const int row = SelectedEntry();
        const auto line =
            boxes_.Edit(row, field, TextOf(boxes_.box(field.box)), setup_.listLineAsTyped);
        if (!line) return;
        SendMessageW(list_, LB_DELETESTRING, WPARAM(row), 0);
        SendMessageW(list_, LB_INSERTSTRING, WPARAM(row), reinterpret_cast<LPARAM>(line->c_str()));
        SendMessageW(list_, LB_SETCURSEL, WPARAM(row), 0);
    }

    EditorContext& context_;
    SaveDocument& document_;
    const Setup setup_;
    HWND list_ = nullptr;
    HWND frame_ = nullptr;
    HWND bestValues_ = nullptr;  // none for a roster without best values
    HWND modify_ = nullptr;
    RosterBoxes<Field, BoxCount, BoxEdge> boxes_;
};

}  // namespace velmora::win32
