// The one view of the roster panels (officials, consorts, children): a caption over a list of the
// roster's entries in file order; a frame, titled with the selected entry's caption, holding a
// caption and a control per row of the roster's field table; "修改", and "最佳值" where the roster
// has best values. Every event runs the roster's rules (RosterRules) and shows their answer; what
// the view shows comes from the document, which also holds the edits.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <cstddef>
#include <functional>

#include "core/roster.h"
#include "core/roster_boxes.h"
#include "core/roster_look.h"
#include "core/save_document.h"
#include "qt/box_edge.h"
#include "qt/control_names.h"
#include "qt/editor_context.h"
#include "qt/field_box.h"
#include "qt/wiring.h"

class QWidget;

namespace velmora {

// The controls of a RosterLook besides the rows: the caption, the list and the frame are made at
// once, the buttons after the rows so that Tab reaches them last.
struct RosterControls {
    RosterControls(QWidget* form, const RosterLook& look);
    void MakeButtons(const RosterLook& look);

    QLabel* caption;
    QListWidget* list;
    QGroupBox* frame;
    QPushButton* bestValues = nullptr;
    QPushButton* modify = nullptr;
};

// How a roster configures the view: its field table, its rules and where its controls sit. A row
// is a caption and a text box (MakeFieldBox at the row's place) unless `makeControl` makes the
// row's controls itself.
template <typename Field, std::size_t BoxCount>
struct RosterSetup {
    using Box = decltype(Field::box);

    const std::array<Field, BoxCount>& fields;
    RosterRules<Box, BoxCount> rules;
    RosterLook look;
    // The order Tab visits the view's controls in, by ObjectName; empty: the order they are made.
    TabOrder tabOrder = {};
    // What the text boxes show before the first load, by Box; null: InitialBoxText.
    std::array<const char*, BoxCount> initialTexts = {};
    // A changed list line shows the box's text as typed, a character code page 936 lacks
    // included; otherwise the line the rules' listLine gives.
    bool listLineAsTyped = false;
    // Makes, in `frame`, the caption and the control of a row that is not a text box (a
    // drop-down, a text shown only) and returns the control; null for a text row.
    std::function<QWidget*(QGroupBox* frame, const Field& field)> makeControl = {};
    // Shows entry `entry` in the controls makeControl made; -1: empties them.
    std::function<void(int entry)> showControls = {};
};

template <typename Field, std::size_t BoxCount>
class RosterView {
  public:
    using Setup = RosterSetup<Field, BoxCount>;
    using Box = typename Setup::Box;

    // Makes the controls of `setup` on `form`; `document` is the window's, reassigned by each
    // load.
    RosterView(QWidget* form, EditorContext& context, SaveDocument& document, Setup setup)
        : context_(context),
          document_(document),
          setup_(std::move(setup)),
          boxes_(setup_.fields, setup_.rules, document),
          controls_(form, setup_.look) {
        for (const Field& field : setup_.fields) MakeRow(field);
        controls_.MakeButtons(setup_.look);
        ApplyTabOrder(form, setup_.tabOrder);
        wiring_.On(controls_.list, &QListWidget::currentRowChanged,
                   [this](int row) { ShowEntry(row); });
        if (controls_.bestValues) {
            wiring_.On(controls_.bestValues, &QPushButton::clicked,
                       [this] { boxes_.ApplyBestValues(SelectedEntry()); });
        }
        wiring_.On(controls_.modify, &QPushButton::clicked,
                   [this] { boxes_.Write(SelectedEntry(), context_); });
    }
    RosterView(const RosterView&) = delete;
    RosterView& operator=(const RosterView&) = delete;

    // Lists the entries the load of the document placed, in file order. When it read the whole
    // section the first is selected, which shows it; otherwise nothing is selected and the frame
    // is emptied (before any entry was shown, it keeps its initial texts), its boxes disabled
    // unless the section was placed and holds no entry. Its buttons work only when the load
    // placed the whole section; of a save cut short the boxes take no typing and "最佳值" is
    // disabled, since nothing of it is ever written, while "修改" says so when pressed.
    void ShowLoaded() {
        controls_.list->clear();
        const int count = boxes_.Count();
        for (int i = 0; i < count; ++i) controls_.list->addItem(boxes_.ListLine(i));
        const bool placed = boxes_.Placed();
        if (placed && count > 0) {
            controls_.list->setCurrentRow(0);
        } else {
            ClearFrame(placed);
        }
        if (controls_.bestValues) controls_.bestValues->setEnabled(boxes_.TakesEdits());
        controls_.modify->setEnabled(placed);
    }

    // The entry the list selects; -1 when it selects none.
    int SelectedEntry() const {
        const int row = controls_.list->currentRow();
        return IsEntryOf(boxes_.Count(), row) ? row : -1;
    }

  private:
    void MakeRow(const Field& field) {
        if (setup_.makeControl) {
            if (QWidget* control = setup_.makeControl(controls_.frame, field)) {
                boxes_.AddMade(control);
                return;
            }
        }
        const char* initial = setup_.initialTexts[static_cast<std::size_t>(field.box)];
        QLineEdit* box =
            MakeFieldBox(controls_.frame, field.label, field.place,
                         initial ? initial : InitialBoxText(field.place), setup_.look.rows);
        boxes_.Set(field.box, box);
        wiring_.On(box, &QLineEdit::textChanged,
                   [this, &field](const QString& text) { EditField(field, text); });
    }

    void ShowEntry(int row) {
        if (!IsEntryOf(boxes_.Count(), row)) return;
        // What the rules put into the document while the entry is shown is no edit.
        const SaveDocument::Showing showing(document_);
        controls_.frame->setTitle(boxes_.FrameTitle(row));
        boxes_.ShowEntry(row);
        if (setup_.showControls) setup_.showControls(row);
    }

    // No entry shown: the frame's title and boxes empty, the boxes `enabled` or not; before any
    // entry was shown the initial texts stay.
    void ClearFrame(bool enabled) {
        if (!boxes_.Clear(enabled)) return;
        controls_.frame->setTitle(QString());
        if (setup_.showControls) setup_.showControls(-1);
    }

    void EditField(const Field& field, const QString& text) {
        const int row = SelectedEntry();
        if (const auto line = boxes_.Edit(row, field, text, setup_.listLineAsTyped)) {
            controls_.list->item(row)->setText(*line);
        }
    }

    EditorContext& context_;
    SaveDocument& document_;
    const Setup setup_;
    RosterBoxes<Field, BoxCount, QtBoxEdge> boxes_;
    RosterControls controls_;
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
