// The consort panel on the main window: Label3 over List2, the 28 consorts; Frame4 with the
// selected consort's five boxes, one per row of kConsortFields; Command5 "修改". Each event runs
// the consort roster's rule.
#pragma once

#include <array>

#include "core/save_document.h"
#include "panels/consorts/consort_roster.h"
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

class ConsortsView {
  public:
    ConsortsView(QWidget* form, EditorContext& context);
    ConsortsView(const ConsortsView&) = delete;
    ConsortsView& operator=(const ConsortsView&) = delete;

    // Lists the consorts the load of `document` placed, in file order. When it read the whole
    // section the first is selected, which shows her; otherwise nothing is selected and the frame
    // keeps what it shows.
    void ShowLoaded(const SaveDocument& document);

  private:
    void CreateControls(QWidget* form);
    void ShowConsortAt(int row);
    // True when `text` is how the window shows the name of table entry `row`.
    bool ShowsTableName(int row, const QString& text) const;
    void EditField(ConsortBox box, const QString& text);
    void WriteSelected();

    EditorContext& context_;
    ConsortTable table_;

    QLabel* Label3 = nullptr;
    QListWidget* List2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QLineEdit*, kConsortBoxCount> Text8{};  // by ConsortBox
    QPushButton* Command5 = nullptr;
    // Last, so that it goes first: no reaction runs on a view being destroyed.
    Wiring wiring_;
};

}  // namespace velmora
