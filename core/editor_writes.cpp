#include "core/editor_writes.h"

#include <ctime>
#include <variant>

#include "core/name_field.h"
#include "core/status_line.h"

namespace velmora {

std::string Naming(std::string_view message, std::string_view character) {
    constexpr std::string_view kMark = "%1";
    std::string named;
    for (std::size_t from = 0;;) {
        const std::size_t at = message.find(kMark, from);
        named.append(message.substr(from, at - from));
        if (at == std::string_view::npos) return named;
        named.append(character);
        from = at + kMark.size();
    }
}

std::optional<SaveFile> EditorWrites::ReadCurrentFile() {
    ReadError why;
    std::optional<SaveFile> file = io->Read(session.savePath, &why);
    if (!session.Describes(file)) Reload(file, why);
    if (!session.Describes(file)) return std::nullopt;  // not reloaded: its offsets are unknown
    return file;
}

bool EditorWrites::LoadReached(LoadStage needed) {
    if (session.Reached(needed)) return true;
    // The answer needs no file, but the message does: a save gone, not a save or unreadable now is
    // named before the incomplete load. The write's own guard reads the file once and names it;
    // it refuses whatever the file holds, since the load fell short of `needed`.
    Commit(needed, SavePatch{});
    return false;
}

bool EditorWrites::CommitAnswer(LoadStage needed, const WriteAnswer& answer, SaveDocument& document,
                                const FocusBox& focus) {
    if (const auto* refusal = std::get_if<Refusal>(&answer)) {
        Refuse(refusal->character.empty() ? refusal->message
                                          : Naming(refusal->message, Utf8OfGb(refusal->character)));
        if (focus) focus(refusal->field);
        return false;
    }
    const SavePatch& patch = std::get<SavePatch>(answer);
    if (!Commit(needed, patch)) return false;
    document.Written(patch);
    return true;
}

void EditorWrites::RefuseUnencodable(std::string_view character) {
    Refuse(Naming(NameRefusalMessage(NameProblem::kUnencodable, {}), character));
}

void EditorWrites::Refuse(const std::string& text) {
    ShowWarning(text);
    ShowStatusText(text);
}

bool EditorWrites::Commit(LoadStage needed, const SavePatch& patch) {
    const CommitResult result = CommitPatch(session, needed, patch, *io, &backups);
    if (!result.ok()) {
        Refuse(CommitMessage(result, session.savePath));
        return false;
    }
    const std::filesystem::path* backup = backups.MadeFor(ResolveLinks(session.savePath));
    ShowStatusText(WrittenStatus(std::time(nullptr), session.savePath, backup));
    return true;
}

}  // namespace velmora
