// frmMain, the editor's one window: the save-slot selector, the panels' views, the load of the
// chosen slot, the reload when the player comes back from the game, and the start of the game.
#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/save_document.h"
#include "qt/editor_context.h"

class QComboBox;

namespace velmora {

class ChildrenView;
class ConsortsView;
class EmperorView;
class OfficialsView;
class RegionsView;

class frmMain : public QWidget {
    Q_OBJECT

  public:
    // `gameDir` is the game's folder, of the save files and of sking.exe.
    explicit frmMain(std::filesystem::path gameDir, QWidget* parent = nullptr);
    ~frmMain() override;

    EditorContext& context() { return context_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void StartUp();
    // Loads slot `position` + 1 of Combo3.
    void SelectSlot(int position);
    // Loads `file`, the current slot's save as just read, and has each panel show what the load
    // read of its section.
    void Load(std::optional<SaveFile> file);
    void LaunchGame();

    std::filesystem::path gameDir_;
    EditorContext context_;
    // The save of the last load.
    SaveDocument document_;
    QComboBox* Combo3 = nullptr;
    std::unique_ptr<EmperorView> emperor_;
    std::unique_ptr<OfficialsView> officials_;
    std::unique_ptr<ConsortsView> consorts_;
    std::unique_ptr<ChildrenView> children_;
    std::unique_ptr<RegionsView> regions_;
    bool wasInactive_ = false;
};

}  // namespace velmora
