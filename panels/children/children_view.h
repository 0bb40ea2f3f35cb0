// The children panel on the main window: Label4(0) over List3, the children; Frame3 with the
// selected child's four boxes, one per row of kChildFields; Command4 "修改". Each event runs the
// child roster's rule on the document, which holds the edits.
#pragma once

#include <array>

#include "core/save_document.h"
#include "panels/children/child_roster.h"
#include "qt/wiring.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QString;
class QWidget;

namespace velmora {

class EditorContext;

class ChildrenView {
  public:
    // `document` is the window's, reassigned by each load; it outlives the view.
    ChildrenView(QWidget* form, EditorContext& context, SaveDocument& document);
    ChildrenView(const ChildrenView&) = delete;
    ChildrenView& operator=(const ChildrenView&) = delete;

    // Lists the children the last load of the document placed, in file order. When it read the
    // whole section the first is selected, which shows it; otherwise nothing is selected and the
    // frame keeps what it shows.
    void ShowLoaded();

  private:
    void CreateControls(QWidget* form);
    int SelectedRow() const;
    void ShowChildAt(int row);
    // True when `text` is how a name box shows the name the document holds for `row`: such a text
    // stores nothing, so that bytes the window's text cannot carry stay as they are.
    bool ShowsHeldName(int row, ChildBox box, const QString& text) const;
    void EditField(ChildBox box, const QString& text);
    void WriteSelected();

    EditorContext& context_;
    SaveDocument& document_;

    QLabel* Label4_0 = nullptr;  // over List3; Label4(1) to Label4(4) are the boxes' captions
    QListWidget* List3 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QLineEdit*, kChildBoxCount> Text6{};  // by ChildBox
    QPushButton* Command4 = nullptr;
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
