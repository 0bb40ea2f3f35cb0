// The loaded save: the file's bytes as read once with the stamp of that state of the file, how far
// the load got and where its sections lie, and the player's edits not yet written. The load places
// the sections from the counts the file holds, the strides and the offset limit alone, and decodes
// nothing; the panels read their records through the document as views over the bytes, and put
// their edits into it.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/field_kind.h"
#include "core/file_io.h"
#include "core/record_view.h"
#include "core/save_file.h"
#include "core/save_layout.h"
#include "core/save_session.h"

namespace velmora {

class SaveDocument {
  public:
    // Nothing loaded: an empty file, stage kNothing.
    SaveDocument();
    // Places the sections of `file` front to back: the head, the officials, the 28 consorts, the
    // children, the troops block and last region `currentRegion`'s record. Stops at the first
    // section that does not fit: a negative count, or a record or field past the end of the file
    // or the offset limit. The sections after it stay unplaced.
    SaveDocument(SaveFile file, int currentRegion);

    LoadStage stage() const { return stage_; }
    // The counts and offsets in the order the load reads or computes them, as far as it got; the
    // others are 0.
    const SaveLayout& layout() const { return layout_; }
    // The bytes as read, with the numbers edited since put in.
    const SaveFile& file() const { return file_; }
    int currentRegion() const { return currentRegion_; }

    // How many records of each roster the load placed: all of them once it went past the roster,
    // those before the first that does not fit when it stopped inside it, none when it stopped
    // before.
    int officialsRead() const { return officialsRead_; }
    int consortsRead() const { return consortsRead_; }
    int childrenRead() const { return childrenRead_; }

    // The head, as far as the file holds it.
    RecordView Head() const;
    // Record i of each roster: i below the roster's count of records read.
    RecordView Official(int i) const;
    RecordView Consort(int k) const;
    RecordView Child(int c) const;
    // The troops block from troopsOffset, as far as the file holds it, once the children placed
    // it; nullopt before.
    std::optional<RecordView> Troops() const;
    // Region r's record; nullopt until the troops were read, which places the regions.
    std::optional<RecordView> Region(int r) const;

    // The edits, held until "修改" writes them. A number goes into the bytes at once; a name is
    // held as the text typed, and encoded only by the write that stores it, so that an untouched
    // name keeps its bytes. The document keeps the bytes as the file holds them beside its own:
    // an edit is a number whose bytes differ from the file's, a name held as typed, or a text put
    // where no number of the field's kind can stand.
    //
    // Puts `value` as `kind` at file offset `offset`; false, storing nothing, when the field lies
    // outside the file or past the offset limit. While a Showing lives, a field the player has not
    // changed takes the value as the file's too: no edit.
    bool PutNumber(int offset, FieldKind kind, std::int32_t value);
    // The text `gbText` in the box of the number of `kind` at `offset`: its number goes in as
    // PutNumber puts it when the kind can hold it; otherwise the box holds a text no number of the
    // kind can be, an edit until a number is put there (the write refuses the box's text).
    void PutNumberText(int offset, FieldKind kind, std::string_view gbText);
    // Holds `gbText` as the name of `kind` at file offset `offset`. The text its stored bytes read
    // as drops the edit instead: the name is as stored again.
    void PutName(int offset, FieldKind kind, std::string gbText);
    // The text of the name of `kind` at file offset `offset` as the file stores it, edits left
    // aside (GB2312); nullopt when the file does not hold it.
    std::optional<std::string> StoredNameText(int offset, FieldKind kind) const;
    // The text typed into the name at `offset`; null while the name is as stored.
    const std::string* EditedName(int offset) const;
    // After `patch` was written to the file: its bytes are put in, and the names it wrote are
    // stored, no longer edits.
    void Written(const SavePatch& patch);

    // Whether an edit lies in the file's bytes [begin, end).
    bool EditedWithin(int begin, int end) const;
    bool HasEdits() const;
    // Drops the edits in [begin, end): the bytes are the file's again, the names as stored.
    void DropEdits(int begin, int end);

    // While one lives, what a view puts into the document shows a record rather than changes it:
    // a rule's value for a stored one (an official's stored 120 shown as 99) is no edit.
    class Showing {
      public:
        explicit Showing(SaveDocument& document) : document_(document), was_(document.showing_) {
            document_.showing_ = true;
        }
        ~Showing() { document_.showing_ = was_; }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

      private:
        SaveDocument& document_;
        bool was_;
    };

  private:
    void Place();
    bool PlaceOfficials();
    bool PlaceConsorts();
    bool PlaceChildren();

    SaveFile file_;
    int currentRegion_ = 0;
    LoadStage stage_ = LoadStage::kNothing;
    SaveLayout layout_;
    int officialsRead_ = 0;
    int consortsRead_ = 0;
    int childrenRead_ = 0;
    NameEdits nameEdits_;
    // The bytes as the file holds them, as far as the load and the writes since know.
    SaveFile stored_;
    // Offsets of number fields whose box holds a text no number of their kind can be.
    std::set<int> unstorable_;
    bool showing_ = false;
};

// The region record `r` of `file` with the regions at `regionBase`.
RecordView RegionView(const SaveFile& file, int regionBase, int r);

// Whether the boxes of a panel whose "修改" writes what the load stage `section` places take the
// player's edits: only when that section was placed from a whole save, the only kind ever written.
// The boxes of a save cut short show what was read and take nothing the panel could never write.
bool TakesEdits(const SaveDocument& document, LoadStage section);

// Loads `file`, the file of `session` as just read (nullopt: it could not be read); records in the
// session how far the load got, the layout it found and the state of the file that layout
// describes. A file that cannot be read loads nothing and leaves the session without a stamp; a
// file that is no save (ShapeOf) loads nothing either, its stamp kept so that the same file is
// not loaded again and again. A save cut short places its sections as far as they go.
SaveDocument LoadDocument(SaveSession& session, std::optional<SaveFile> file, int currentRegion);
// Reads the file of `session` once and loads it.
SaveDocument LoadDocument(SaveSession& session, int currentRegion, FileIo& io = DefaultFileIo());

}  // namespace velmora
