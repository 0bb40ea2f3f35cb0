// The load that reads the file itself, through the file access.
#include "core/save_document.h"

namespace velmora {

SaveDocument LoadDocument(SaveSession& session, int currentRegion, FileIo& io) {
    return LoadDocument(session, io.Read(session.savePath), currentRegion);
}

}  // namespace velmora
