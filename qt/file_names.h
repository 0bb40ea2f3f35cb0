// File names across the Qt edge: the file system's bytes as the window's text and back, through
// the system's file name encoding (QFile::encodeName, QFile::decodeName).
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace velmora {

inline std::filesystem::path PathOf(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// For showing; a name whose bytes the encoding cannot hold does not round-trip.
inline QString NameOf(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace velmora
