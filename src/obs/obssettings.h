#pragma once

#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace qc {

class TextFiles;

inline const QString kObsSettingsFileName = QStringLiteral("QCOBS.INI");
inline const QString kObsMessageTitle = QStringLiteral("Quillcast OBS 連携");

// Where OBS's WebSocket server listens: an IP address or a machine's name, and a port.
struct ObsAddress {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 4455;

    QString text() const;
    bool operator==(const ObsAddress&) const = default;
};

// "ADDRESS:PORT" (or "[v6]:PORT") as an address; nullopt when it is none.
std::optional<ObsAddress> obsAddressOf(const QString& text);

inline constexpr int kObsSubDisplays = 5;

// How Quillcast sends its text to OBS, in a file of its own beside the program's settings so
// that those keep exactly their keys. It holds the password, so it is the user's alone.
struct ObsSettings {
    bool use = false;
    ObsAddress address;
    QString password;                      // empty: OBS without authentication
    QString textSource = QStringLiteral("Quillcast");
    bool look = true;                      // the display's font and colour go too
    std::array<QString, kObsSubDisplays> subTextSources;     // empty: not sent
    std::array<QString, kObsSubDisplays> subPictureSources;  // empty: not sent
    QString textFolder;                    // empty: no step files

    bool operator==(const ObsSettings&) const = default;
};

// The file's settings; the defaults for a missing file and for every value that cannot be read.
ObsSettings readObsSettings(TextFiles& files, const QString& path);
bool writeObsSettings(TextFiles& files, const QString& path, const ObsSettings& settings);

// "--obs" or "--obs=ADDRESS:PORT": the address it asks for (nullopt: the file's); a message
// when it is malformed; nullopt when the argument is not the option.
std::optional<std::variant<std::optional<ObsAddress>, QString>> parseObsOption(const QString& argument);

} // namespace qc
