// The officials' panel on the main window: Label2 over List1, the roster in file order; Frame5 with
// a control and its caption per row of kOfficialFields (the selected official's six numbers,
// title, post and name); Command10 "最佳值" and Command3 "修改". Each event runs the official
// roster's rule and shows its answer.
#pragma once

#include <array>

#include "core/save_document.h"
#include "panels/officials/official_fields.h"
#include "qt/wiring.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace velmora {

class EditorContext;

class OfficialsView {
  public:
    // `document` is the window's loaded save, which the view shows and edits; it outlives the view.
    OfficialsView(QWidget* form, EditorContext& context, SaveDocument& document);
    OfficialsView(const OfficialsView&) = delete;
    OfficialsView& operator=(const OfficialsView&) = delete;

    // Lists the officials the last load of the document placed, in file order. When it read the
    // whole section the first is selected, which shows it; otherwise nothing is selected and the
    // frame keeps what it shows.
    void ShowLoaded();

  private:
    void CreateControls(QWidget* form);
    // The control of `field`'s row, made for its rule, and its caption, inside Frame5.
    void MakeControl(const OfficialField& field);
    void ShowOfficial(int row);
    // kDropDown: the title's entry, or the stored number when it names none.
    void ShowTitle(int title);
    void EditField(OfficialBox box, const QString& text);
    // True when `text` in box `box` is what the document holds for the official on `row`: the
    // window's text round trip turns bytes that are not GBK into "?", so showing a name is no edit.
    bool ShowsHeldText(int row, OfficialBox box, const QString& text) const;
    void ChooseTitle(int entry);
    void ApplyBestValues();
    void WriteSelected();
    QLineEdit* Box(OfficialBox box) const;

    EditorContext& context_;
    SaveDocument& document_;

    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame5 = nullptr;
    std::array<QLineEdit*, kOfficialBoxCount> boxes_{};  // the Text9 boxes; null for other rows
    QComboBox* Combo2 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command3 = nullptr;
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
