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
#include "core/roster_look.h"
#include "core/save_document.h"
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
        // box (a drop-down, a text shown only); false for a text row.
        std::function<bool(Form& form, const Field& field, Origin frame)> makeControl = {};
        // Shows entry `entry` in the controls makeControl made.
        std::function<void(int entry)> showControls = {};
    };

    RosterPanel(Form& form, EditorContext& context, SaveDocument& document, Setup setup)
        : context_(context), document_(document), setup_(std::move(setup)) {
        const RosterLook& look = setup_.look;
        form.Make(ControlKind::kCaption, look.caption);
        list_ = form.Make(ControlKind::kList, look.list);
        form.On(list_, [this](int notification) {
            if (notification == LBN_SELCHANGE) ShowEntry(SelectedEntry());
        });
        frame_ = form.Make(ControlKind::kFrame, look.frame);
        const Origin inFrame = OriginOf(look.frame);
        for (const Field& field : setup_.fields) {
            if (setup_.makeControl && setup_.makeControl(form, field, inFrame)) continue;
            const char* initial = setup_.initialTexts[At(field.box)];
            form.MakeCaption(field.label, field.place, look.rows, inFrame);
            HWND box = form.MakeRowControl(
                ControlKind::kBox, field.place,
                FromUtf8(initial ? std::string_view(initial) : InitialBoxText(field.place)),
                look.rows, inFrame);
            boxes_[At(field.box)] = box;
            form.On(box, [this, &field](int notification) {
                if (notification == EN_CHANGE) EditField(field);
            });
        }
        const Origin buttons = look.buttonsInFrame ? inFrame : Origin{};
        if (look.bestValues.name) {
            HWND best = form.Make(ControlKind::kButton, look.bestValues, buttons);
            form.On(best, [this](int notification) {
                if (notification == BN_CLICKED) ApplyBestValues();
            });
        }
        HWND modify = form.Make(ControlKind::kButton, look.modify, buttons);
        form.On(modify, [this](int notification) {
            if (notification == BN_CLICKED) WriteSelected();
        });
    }
    RosterPanel(const RosterPanel&) = delete;
    RosterPanel& operator=(const RosterPanel&) = delete;

    HWND list() const { return list_; }

    // Lists the entries the load of the document placed, in file order. When it read the whole
    // section the first is selected, which shows it; otherwise nothing is selected and the frame
    // keeps what it shows.
    void ShowLoaded() {
        SendMessageW(list_, LB_RESETCONTENT, 0, 0);
        const int count = Count();
        for (int i = 0; i < count; ++i) {
            const std::wstring line = FromGb(setup_.rules.listLine(document_, i));
            SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        if (document_.stage() >= setup_.rules.section && count > 0) {
            SendMessageW(list_, LB_SETCURSEL, 0, 0);
            ShowEntry(0);
        }
    }

    // The entry the list selects; -1 when it selects none.
    int SelectedEntry() const {
        const int row = static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0));
        return IsEntryOf(Count(), row) ? row : -1;
    }

  private:
    static std::size_t At(Box box) { return static_cast<std::size_t>(box); }
    int Count() const { return setup_.rules.count(document_); }

    void ShowEntry(int row) {
        if (!IsEntryOf(Count(), row)) return;
        // What the rules put into the document while the entry is shown is no edit.
        const SaveDocument::Showing showing(document_);
        SetWindowTextW(frame_, FromGb(FrameCaption(setup_.rules.listLine(document_, row))).c_str());
        for (const Field& field : setup_.fields) {
            if (HWND box = boxes_[At(field.box)]) {
                SetWindowTextW(box,
                               FromGb(setup_.rules.boxText(document_, row, field.box)).c_str());
            }
        }
        if (setup_.showControls) setup_.showControls(row);
    }

    // True when `text` is how a name box shows the document's name for `entry`: such a text is
    // not an edit, since the round trip through the window's text would turn bytes that are not
    // GBK into "?".
    bool ShowsDocumentName(int entry, const Field& field, const std::wstring& text) const {
        return entry >= 0 && IsName(field.kind) &&
               text == FromGb(setup_.rules.boxText(document_, entry, field.box));
    }

    // The GB2312 text of `text` in the box of `field` while entry `entry` is shown (-1: none).
    std::string GbText(int entry, const Field& field, const std::wstring& text) const {
        if (entry < 0 || !IsName(field.kind)) return ToGb(text);
        const int offset = setup_.rules.record(document_, entry).At(field.offset);
        return NameBoxText(document_, offset, field.kind, text);
    }

    // Runs the row's rule on its box's new text and shows the answer.
    void EditField(const Field& field) {
        const int row = SelectedEntry();
        const std::wstring text = TextOf(boxes_[At(field.box)]);
        if (ShowsDocumentName(row, field, text)) return;
        const EditAnswer answer =
            setup_.rules.edit(document_, row, field.box, GbText(row, field, text));
        if (answer.boxText) {
            SetWindowTextW(boxes_[At(field.box)], FromGb(*answer.boxText).c_str());
        }
        if (answer.listLineChanged && row >= 0) {
            const std::wstring line =
                setup_.listLineAsTyped ? text : FromGb(setup_.rules.listLine(document_, row));
            SendMessageW(list_, LB_DELETESTRING, WPARAM(row), 0);
            SendMessageW(list_, LB_INSERTSTRING, WPARAM(row),
                         reinterpret_cast<LPARAM>(line.c_str()));
            SendMessageW(list_, LB_SETCURSEL, WPARAM(row), 0);
        }
    }

    void ApplyBestValues() {
        for (const auto& [box, text] : setup_.rules.bestValues(document_, SelectedEntry())) {
            SetWindowTextW(boxes_[At(box)], FromGb(text).c_str());
        }
    }

    void WriteSelected() {
        const int row = SelectedEntry();
        if (row < 0) return;
        typename RosterRules<Box, BoxCount>::BoxTexts texts;
        for (const Field& field : setup_.fields) {
            HWND box = boxes_[At(field.box)];
            if (!box) continue;
            const std::wstring text = TextOf(box);
            if (IsName(field.kind) && !ShowsDocumentName(row, field, text) &&
                context_.RefusesUnencodable(box)) {
                return;
            }
            texts[At(field.box)] = ToGb(text);
        }
        context_.CommitAnswer(setup_.rules.section, setup_.rules.write(document_, row, texts),
                              document_, [this](int field) { return boxes_[std::size_t(field)]; });
    }

    EditorContext& context_;
    SaveDocument& document_;
    const Setup setup_;
    HWND list_ = nullptr;
    HWND frame_ = nullptr;
    std::array<HWND, BoxCount> boxes_{};  // by Box; null for a row without a text box
};

}  // namespace velmora::win32
