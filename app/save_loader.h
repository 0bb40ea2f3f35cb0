// The load: reads a save file front to back, section by section, and returns what it found. It
// stops silently at the first step that fails (a read past the end of the file or at offset 32767,
// a negative count); `stage` says how far it got, and only the sections up to it hold values.
#pragma once

#include "core/save_file.h"
#include "core/save_layout.h"
#include "core/save_session.h"
#include "panels/children/child_roster.h"
#include "panels/consorts/consort_roster.h"
#include "panels/emperor/emperor_block.h"
#include "panels/officials/official_roster.h"
#include "panels/regions/region_record.h"

namespace velmora {

struct LoadedSave {
    LoadStage stage = LoadStage::kNothing;
    SaveLayout layout;  // the members of the sections reached; the others are 0
    EmperorHead head;
    OfficialTable officials;
    ConsortTable consorts;
    ChildTable children;
    Troops troops;
    RegionRecord region;  // region `currentRegion`
};

// Reads the head, the officials, the 28 consorts, the children, the troops block and last the
// record of region `currentRegion`, in file order.
LoadedSave LoadSave(const SaveFile& file, int currentRegion);

// Loads the file of `session`: reads it once, runs LoadSave and records in the session how far the
// load got, the layout it found and the state of the file that layout describes. A file that
// cannot be read loads nothing.
LoadedSave LoadSession(SaveSession& session, int currentRegion, FileIo& io = DefaultFileIo());

}  // namespace velmora
