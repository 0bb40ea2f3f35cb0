// frmMain, the editor's one window: the save-slot selector, the panels' views, the load of the
// chosen slot, the reload when the player comes back from the game, and the start of the game.
// The form holding the controls sits in a scroll area, which scrolls only on a screen too small
// for it; rows under the form go into the window's layout below that area.
#pragma once

#include <QIcon>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/save_document.h"
#include "qt/editor_context.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class ChildrenView;
class ConsortsView;
class EmperorView;
class OfficialsView;
class RegionsView;

// The editor's icon at every size built into it, for its windows and dialogs.
QIcon EditorIcon();

class frmMain : public QWidget {
    Q_OBJECT

  public:
    // `gameDir` is the game's folder, of the save files and of sking.exe.
    explicit frmMain(std::filesystem::path gameDir, QWidget* parent = nullptr);
    ~frmMain() override;

    EditorContext& context() { return context_; }

    // Sizes the window to show the form and the rows under it whole where `available` (the
    // screen's area for windows, less the window's frame) holds them; else to `available`, the
    // form scrolled. Called at each start and screen change with the window's screen.
    void FitTo(QSize available);

  protected:
    void changeEvent(QEvent* event) override;
    // Closing with unwritten edits asks first; the window stays open when the player keeps them.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Follows the window's screen: the font for its scale and the window's size for its area.
    void FollowScreen();
    // The form and the rows under it, unscrolled.
    QSize WholeSize() const;
    void StartUp();
    // Loads slot `position` + 1 of Combo3, once the player let the unwritten edits go; else Combo3
    // shows the slot loaded again.
    void SelectSlot(int position);
    // True when no unwritten edit is held, or the player chose to drop them.
    bool MayDropEdits();
    // The caption says whether the document holds unwritten edits.
    void ShowEditState();
    // Loads `file`, the current slot's save as just read (nullopt: `why` says why it could not be
    // read), has each panel show what the load read of its section, and says in the status line
    // what was read and which unwritten edits the load dropped.
    void Load(std::optional<SaveFile> file, const ReadError& why);
    void LaunchGame();

    std::filesystem::path gameDir_;
    EditorContext context_;
    // The save of the last load.
    SaveDocument document_;
    QVBoxLayout* rows_ = nullptr;
    QScrollArea* formArea_ = nullptr;
    QWidget* form_ = nullptr;
    QComboBox* Combo3 = nullptr;
    QLabel* status_ = nullptr;  // under the form, outside it
    std::unique_ptr<EmperorView> emperor_;
    std::unique_ptr<OfficialsView> officials_;
    std::unique_ptr<ConsortsView> consorts_;
    std::unique_ptr<ChildrenView> children_;
    std::unique_ptr<RegionsView> regions_;
    bool wasInactive_ = false;
    // The position in Combo3 of the slot loaded.
    int loadedPosition_ = 0;
};

}  // namespace velmora
