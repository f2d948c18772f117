/*
 * Checks that every settings field survives a write and read through a fake file store, that
 * unreadable values fall back to defaults one by one, and that parseObsOption tells apart a
 * non-option, a bare option, a good address and a bad one.
 */
#include "obs/obssettings.h"

#include "doubles/fakefiles.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

const QString kPath = QStringLiteral("/prog/QCOBS.INI");

TEST(ObsSettings, ReadsWhatItWritesForTheOwnerAloneAndDefaultsWhatItCannotRead)
{
    test::FakeFiles files;
    // The empty fake store has no file at kPath, so every field read here is a default.
    const ObsSettings defaults = readObsSettings(files, kPath);
    EXPECT_FALSE(defaults.use);
    EXPECT_EQ(defaults.address.text(), "127.0.0.1:4455");
    EXPECT_EQ(defaults.password, "");
    EXPECT_EQ(defaults.textSource, "Quillcast");
    EXPECT_TRUE(defaults.look);
    EXPECT_EQ(defaults.textFolder, "");

    ObsSettings kept;
    kept.use = true;
    kept.address = {QStringLiteral("studio-pc.local"), 4460};
    // Surrounding spaces and non-Latin text are stored so the equality check shows that nothing is
    // trimmed or lost.
    kept.password = QStringLiteral(" pass word ");
    kept.textSource = QStringLiteral("字幕");
    kept.look = false;
    kept.subTextSources[4] = QStringLiteral("Sub text 4");
    kept.subPictureSources[0] = QStringLiteral("Sub picture 0");
    kept.textFolder = QStringLiteral("/home/streamer/obs text");
    ASSERT_TRUE(writeObsSettings(files, kPath, kept));
    EXPECT_EQ(readObsSettings(files, kPath), kept);
    EXPECT_EQ(files.readersOf(kPath), TextFiles::Readers::OwnerOnly) << "it holds the password";

    // Each bad value falls back on its own: Use=yes does not count as true, the address and Look=2
    // do not parse, and an empty TextSource keeps the default name.
    files.put(kPath, {"[OBS]", "Use=yes", "Address=not an address", "Look=2", "TextSource="});
    const ObsSettings bad = readObsSettings(files, kPath);
    EXPECT_FALSE(bad.use);
    EXPECT_EQ(bad.address, ObsAddress{});
    EXPECT_TRUE(bad.look);
    EXPECT_EQ(bad.textSource, "Quillcast");
}

TEST(ObsSettings, TheCommandLineOption)
{
    // isOption means parseObsOption answers at all, error means it answers with the QString
    // alternative, and address is the expected text of a parsed address.
    const struct {
        const char* argument;
        bool isOption;
        std::optional<QString> address;  // as text
        bool error;
    } cases[] = {
        {"--obs", true, std::nullopt, false},
        {"--obs=127.0.0.1:4456", true, QStringLiteral("127.0.0.1:4456"), false},
        {"--obs=[::1]:4455", true, QStringLiteral("[::1]:4455"), false},
        {"--obs=obs-pc:4455", true, QStringLiteral("obs-pc:4455"), false},
        {"--obs=4455", true, std::nullopt, true},
        {"--obs=host:0", true, std::nullopt, true},
        {"--obs=ho st:4455", true, std::nullopt, true},
        {"--obs=", true, std::nullopt, true},
        {"--obsx", false, std::nullopt, false},
        {"show.txt", false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto parsed = parseObsOption(QString::fromUtf8(c.argument));
        ASSERT_EQ(parsed.has_value(), c.isOption) << c.argument;
        if (!parsed)
            continue;
        EXPECT_EQ(std::holds_alternative<QString>(*parsed), c.error) << c.argument;
        // The other alternative is an optional address, which is empty for a bare --obs.
        if (const auto* address = std::get_if<std::optional<ObsAddress>>(&*parsed)) {
            EXPECT_EQ(address->has_value(), c.address.has_value()) << c.argument;
            if (*address && c.address) {
                EXPECT_EQ((*address)->text(), *c.address) << c.argument;
            }
        }
    }
}

} // namespace
} // namespace qc
