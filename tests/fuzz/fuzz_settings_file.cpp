// libFuzzer target: the input is Settings.INI and, the same bytes, a session
// list. The settings readers, a write and the check for a damaged file run
// over it, and the promises that must hold for any file are checked; a
// broken one aborts with a message on stderr, so the fuzzer keeps the input.
#include "Promise.h"
#include "platform/IniFile.h"
#include "platform/LineFiles.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "shell/SettingsRecovery.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// One folder for the whole run, in memory where the system allows: every
// save of the program is synced to disk.
struct Scratch {
    QTemporaryDir folder{(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                              ? QStringLiteral("/dev/shm")
                              : QDir::tempPath()) +
                         QStringLiteral("/orbide-fuzz-XXXXXX")};
    QString settings = folder.path() + QStringLiteral("/Settings.INI");
    QString session = folder.path() + QStringLiteral("/TabSession.lst");

    void put(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(bytes) == bytes.size(),
                "the input can be written");
    }
};

void settingsPromises(const Scratch& s) {
    const SettingsStore store(s.settings);
    // Reads fall back to their defaults, whatever the file holds.
    store.getBool(QStringLiteral("MAIN"), QStringLiteral("Sidebar Left"), true);
    store.getInt(QStringLiteral("MAIN"), QStringLiteral("Width"), 500);
    const bool damaged = SettingsRecovery::IsDamaged(s.settings);

    // One read of everything agrees with reading key by key.
    const IniFile::Contents all = IniFile::readAll(s.settings);
    for (auto section = all.cbegin(); section != all.cend(); ++section) {
        for (auto key = section->cbegin(); key != section->cend(); ++key) {
            const IniFile::ReadResult one = IniFile::read(s.settings, section.key(), key.key());
            require(one.status == IniFile::ReadStatus::Found && one.value == key.value(),
                    "readAll agrees with read");
        }
    }

    // A write reads back and leaves the other sections' values alone.
    const QString before =
        IniFile::readString(s.settings, QStringLiteral("Other"), QStringLiteral("Kept"));
    if (store.setString(QStringLiteral("MAIN"), QStringLiteral("Left"), QStringLiteral("7=\n8"))) {
        require(store.getString(QStringLiteral("MAIN"), QStringLiteral("Left"), QString()) ==
                    QStringLiteral("7= 8"),
                "a written value reads back on one line");
        require(IniFile::readString(s.settings, QStringLiteral("Other"), QStringLiteral("Kept")) ==
                    before,
                "a write keeps other sections");
        // Settings that were whole stay whole.
        require(damaged || !SettingsRecovery::IsDamaged(s.settings),
                "a write never damages good settings");
    }
}

void sessionPromises(const Scratch& s) {
    const std::optional<QStringList> lines = LineFiles::readLines(s.session);
    require(lines.has_value(), "a session list of any bytes can be read");
    QString error;
    require(LineFiles::writeLines(s.session, *lines, &error), "a session list can be written");
    const std::optional<QStringList> again = LineFiles::readLines(s.session);
    require(again && *again == *lines, "a written session list reads back the same lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    scratch.put(scratch.settings, input);
    settingsPromises(scratch);
    scratch.put(scratch.session, input);
    sessionPromises(scratch);
    return 0;
}
