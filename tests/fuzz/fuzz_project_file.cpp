// libFuzzer target: the input is a project file. Every reader and line edit
// of a project file runs over it, and the promises that must hold for any
// file that can be read and written are checked; a broken one aborts with a
// message on stderr, so the fuzzer keeps the input.
#include "Promise.h"
#include "platform/IniFile.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "projects/ProjectServices.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ProjectServices;

namespace {

// Qt warns about every path with a NUL in it; headers of the input name
// such paths all the time.
QtMessageHandler qtHandler = nullptr;
// Drops Qt's warning about a filename with a NUL in it and hands every other message to the
// handler that was installed before it, when there was one.
void quietAboutNulPaths(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("Broken filename passed to function")))
        return;
    if (qtHandler)
        qtHandler(type, context, text);
}

// One project folder for the whole run, in memory where the system allows:
// every save of the program is synced to disk.
struct Scratch {
    // Removes itself and the project in it when destroyed; the one Scratch is a function-level
    // static, so that happens at process exit.
    QTemporaryDir folder;
    QString dir;
    QString project;

    // Prefers /dev/shm when it is writable, else the system temp folder. Because the only Scratch
    // is static, this runs once per process, so qtHandler keeps the handler in place before the
    // quiet one.
    Scratch()
        : folder((QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                     : QDir::tempPath()) +
                 QStringLiteral("/orbide-fuzz-XXXXXX")) {
        require(folder.isValid(), "a temporary folder can be made");
        dir = folder.path() + QStringLiteral("/Demo");
        project = dir + QStringLiteral("/Demo.OPRJ");
        require(QDir().mkpath(dir), "the project folder can be made");
        qtHandler = qInstallMessageHandler(quietAboutNulPaths);
    }

    // Truncates and writes the whole input; a short write aborts the run, since every later check
    // assumes the file holds exactly these bytes.
    void put(const QByteArray& bytes) const {
        QFile file(project);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(bytes) == bytes.size(),
                "the input can be written");
    }
    // A file that cannot be opened reads as empty, so it compares equal to an empty input.
    QByteArray bytes() const {
        QFile file(project);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Both sides of every comparison go through this same decode and split, so line counts and
// contents are compared as the program reads them.
QStringList linesOf(const QByteArray& bytes) {
    return TextFile::splitLines(TextCodec::decode(bytes).text);
}

// The same text in both files, read the same way: removing the only bytes
// that were not UTF-8 makes the rest read differently, which is no fault of
// the line edit.
bool readAlike(const QByteArray& a, const QByteArray& b) {
    // Only the detected encoding is compared; when it differs, the line checks after an edit are
    // skipped.
    return TextCodec::decode(a).encoding == TextCodec::decode(b).encoding;
}

// The key of the first line with an '=' past its first character is reused as a real key of the
// first section; with no such line it stays empty.
void keyWrites(const Scratch& s, const QStringList& lines) {
    QString fileKey;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0) {
            fileKey = line.left(eq);
            break;
        }
    }
    // With no sections, value(0, ...) gives MAIN and value(-1, ...) gives New, so the writes still
    // name a section.
    const QStringList names = IniFile::sectionNames(s.project);
    const struct {
        QString section;
        QString key;
    } writes[] = {
        {QStringLiteral("MAIN"), QStringLiteral("Compiler Name")},
        {names.value(0, QStringLiteral("MAIN")), fileKey},
        {names.value(names.size() - 1, QStringLiteral("New")), QStringLiteral("Use Short Paths")},
    };
    for (const auto& w : writes) {
        // The value holds an '=' and brackets, so a read-back that split on either would not
        // match.
        const QString value = QStringLiteral("v=[x]");
        // A write the INI layer refuses is skipped; only an accepted write must read back.
        if (!IniFile::write(s.project, w.section, w.key, value))
            continue;
        require(IniFile::readString(s.project, w.section, w.key) == value,
                "a written key reads back its value");
    }
    // A relative folder value resolves against the project directory: "out" must read back as dir
    // + "/out".
    require(SetProjectDirectory(s.project, ProjectFolder::Binary, QStringLiteral("out")),
            "a folder key can be written");
    require(GetProjectDirectory(s.project, ProjectFolder::Binary) == s.dir + QStringLiteral("/out"),
            "a folder key reads back");
}

// Each edit starts again from the original input through put, so no edit runs on another's result.
void lineEdits(const Scratch& s, const QByteArray& input, const QString& file, Prompter& prompter) {
    const QString header = SectionHeader(s.project, file);
    const QStringList before = linesOf(input);

    s.put(input);
    require(RemoveProjectFileSection(s.project, file), "a removal saves");
    const QByteArray removed = s.bytes();
    if (readAlike(input, removed)) {
        for (const QString& line : linesOf(removed))
            require(!IsHeaderLine(line, header), "a removed section leaves no header");
    }

    s.put(input);
    const bool copied =
        CopyProjectFileSection(s.project, file, s.dir + QStringLiteral("/copy.cpp"), prompter);
    // at ends on the first header line of this file's section, or at before.size() when there is
    // none.
    qsizetype at = 0;
    while (at < before.size() && !IsHeaderLine(before[at], header))
        ++at;
    require(copied == (at < before.size()), "a copy happens exactly when the section exists");
    if (copied && readAlike(input, s.bytes())) {
        // block counts the header and the lines after it, up to the next line holding '[' +
        // kProjectDirMarker or the end. Example: header at 3, marker on 6, gives block 3.
        qsizetype block = 1;
        while (at + block < before.size() && !before[at + block].contains(u'[' + kProjectDirMarker))
            ++block;
        const QStringList after = linesOf(s.bytes());
        require(after.size() == before.size() + block, "a copy appends the header and its block");
        require(after.mid(0, before.size()) == before, "a copy keeps every line before it");
        require(after.mid(before.size() + 1) == before.mid(at + 1, block - 1),
                "a copy appends the source's lines");
    }

    const QString renamed = s.dir + QStringLiteral("/renamed/new.cpp");
    s.put(input);
    require(ReplaceProjectSectionFromFileName(s.project, file, renamed, prompter),
            "a rename saves");
    if (readAlike(input, s.bytes()))
        require(linesOf(s.bytes()).size() == before.size(), "a rename keeps the line count");

    s.put(input);
    // Its result is not checked; only the line count afterwards is.
    UpdateProjectFileEntry(s.project, file, renamed, prompter);
    if (readAlike(input, s.bytes()))
        require(linesOf(s.bytes()).size() == before.size(), "an update keeps the line count");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One folder and project file serve every input of the run.
    static const Scratch s;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    ScriptedPrompter prompter;
    s.put(input);

    const std::optional<QStringList> listed = GetProjectFiles(s.project, prompter);
    require(listed.has_value(), "a readable project lists its files");
    for (const QString& path : *listed)
        require(path == s.dir || path.startsWith(s.dir + u'/'),
                "every listed file lies in the project directory");

    // These readers' results are ignored: they must only not crash, and together with the file
    // readers below must leave the bytes unchanged, as checked after them.
    ReadProjectKey(s.project, QStringLiteral("Compiler Name"));
    for (const ProjectFolder which : {ProjectFolder::Source, ProjectFolder::Include,
                                      ProjectFolder::Binary, ProjectFolder::Import})
        require(GetProjectDirectory(s.project, which).startsWith(s.dir + u'/'),
                "a project folder lies in the project directory");
    IniFile::read(s.project, QStringLiteral("MAIN"), QStringLiteral("Documents"));

    // At most two listed files plus one that no section names, so the readers and edits see both
    // existing and missing sections.
    QStringList files = listed->mid(0, 2);
    files << s.dir + QStringLiteral("/src/none.cpp");
    for (const QString& file : files) {
        ReadProjectFileKey(s.project, file, QStringLiteral("File Parameters"));
        GetFileCommandString(s.project, file);
        GetFileHomeDir(s.project, file);
        ProjectFileExists(s.project, file, prompter);
    }
    require(s.bytes() == input, "readers leave the file as it was");

    keyWrites(s, linesOf(input));
    for (const QString& file : files) {
        require(WriteProjectFileKey(s.project, file, QStringLiteral("Use Short Paths"),
                                    QStringLiteral("1")),
                "a file's key can be written");
        require(ReadProjectFileKey(s.project, file, QStringLiteral("Use Short Paths")) ==
                    QStringLiteral("1"),
                "a file's key reads back");
    }
    for (const QString& file : files)
        lineEdits(s, input, file, prompter);

    // The prompter records every message shown; none may appear for any input.
    require(prompter.shown().isEmpty(), "a readable, writable project shows no message");
    return 0;
}
