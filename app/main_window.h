// frmMain, the editor's one window: the save-slot selector, the panels' views, the load of the
// chosen slot, the reload when the player comes back from the game, and the start of the game.
#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>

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
    // Loads slot `position` + 1 of Combo3 and has each panel show what the load read of its
    // section.
    void SelectSlot(int position);
    // Loads the current slot again when its file changed on disk since the last load or write.
    void ReloadIfChanged();
    void LaunchGame();

    std::filesystem::path gameDir_;
    EditorContext context_;
    // The save of the last load.
    SaveDocument document_;
    QComboBox* Combo3 = nullptr;
    EmperorView* emperor_ = nullptr;
    std::unique_ptr<OfficialsView> officials_;
    std::unique_ptr<ConsortsView> consorts_;
    std::unique_ptr<ChildrenView> children_;
    std::unique_ptr<RegionsView> regions_;
    int slotPosition_ = 0;  // the Combo3 entry of the last load
    bool wasInactive_ = false;
};

}  // namespace velmora
