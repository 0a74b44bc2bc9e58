// Damaged project files, generated from a fixed seed, run through every
// reader and line edit of a project file. Nothing may crash or throw, no
// message may appear for a file that can be read and written, and every
// operation keeps its promise whatever the file holds. A failure names the
// seed and the file's number, so the file can be made again.
#include "platform/IniFile.h"
#include "platform/PathForms.h"
#include "platform/ScriptedPrompter.h"
#include "platform/StringHelpers.h"
#include "platform/TextFile.h"
#include "projects/ProjectServices.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <exception>
#include <map>
#include <random>
#include <string>

using namespace ProjectServices;

namespace {

constexpr std::uint32_t kSeed = 0x0B1DE20u;
// Enough files to meet every kind of damage many times over while the whole
// test stays within seconds in a sanitizer build.
constexpr int kFileCount = 800;

const QByteArray kBom = "\xEF\xBB\xBF";
const QString kOpener = u'[' + kProjectDirMarker;
// Stands for the project directory in generated lines; the directory is only
// known when the test runs.
const QByteArray kDirPlaceholder = "@D@";

// Headers a user or an older program could have written, with the path each
// one names below the project directory. Each of these must be found again
// through the path the listing gives for it.
struct WellFormedHeader {
    const char* line;
    const char* relative;
};
const WellFormedHeader kWellFormedHeaders[] = {
    {"[:$PROJECT_DIR/src/a.cpp]", "src/a.cpp"},
    {"[:$PROJECT_DIR/b.cpp]", "b.cpp"},
    {"[:$PROJECT_DIR\\x.cpp]", "x.cpp"},
    {"[:$PROJECT_DIR\\SRC\\A.CPP]", "SRC/A.CPP"},
    {"  [:$PROJECT_DIR/src/net/c.cpp]\t ", "src/net/c.cpp"},
    {"[:$PROJECT_DIRe.cpp]", "e.cpp"},
    {"[:$PROJECT_DIR/\xC3\xBC.cpp]", "\xC3\xBC.cpp"},
};

// Everything else a damaged file may hold, NUL bytes included.
const QByteArrayList kDamagedLines = {
    "[MAIN]",
    "[main]",
    "  [MAIN]\t",
    "[MAIN",
    "MAIN]",
    "[:$PROJECT_DIR/d.cpp]junk",
    "[:$PROJECT_DIR]",
    "[:$PROJECT_DIR",
    "x[:$PROJECT_DIR/f.cpp]",
    "[:$project_dir/src/a.cpp]",
    "[[:$PROJECT_DIR/g.cpp]]",
    "[:$PROJECT_DIR/../up.cpp]",
    "[:$PROJECT_DIR//twice//h.cpp]",
    "[:$PROJECT_DIR/\xE9t\xE9.cpp]",
    "[:$PROJECT_DIR/a b.cpp ]",
    "[",
    "]",
    "[]",
    "[[]]",
    "][",
    "[ ]",
    "Compiler Name=GCC",
    "Source Directory=src",
    "Source Directory=",
    "Source Directory=0",
    "Binary Directory=out/bin",
    "File Parameters=-c >-w-8004",
    "File Command String=$(PRJCOMP) $(CMPFILE)",
    "File Command String=$(PRJCOMP) @D@/src/a.cpp -o a",
    "File Include Dirs=@D@/include;@D@/src/a.cpp",
    "Documents=@D@/doc.txt;",
    "Use Short Paths=1",
    " Padded Key = padded value ",
    "compiler name=lower case",
    "[key]=in brackets",
    "[half=open",
    ";comment=x",
    "key==double",
    "Value=[:$PROJECT_DIR/src/a.cpp]",
    "File Parameters=:$PROJECT_DIR",
    "=",
    "==x",
    "=value",
    "no equals here",
    "",
    "   ",
    "\t",
    rawBytes("Nul\0Key=v\0w"),
    rawBytes("\0"),
    rawBytes("[MA\0IN]"),
    rawBytes("[:$PROJECT_DIR/n\0ul.cpp]"),
    "\xFF\xFE",
    "Bad=\xC3\x28",
    "\x80\x81\x8D\x8F\x90\x9D",
    "Win=\x93quoted\x94 \x80",
    "Cut=\xE2\x82",
    "Uni=\xE2\x82\xAC \xE2\x80\x93 \xC3\xBC",
    "\xEF\xBB\xBF[MAIN]",
};

class DamagedProjectGenerator {
public:
    explicit DamagedProjectGenerator(std::uint32_t seed) : rng_(seed) {}

    QByteArray file(const QByteArray& projectDir) {
        QByteArray bytes;
        const std::uint32_t kind = below(100);
        if (kind < 3)
            return bytes; // empty
        if (kind < 6) {   // nothing but line breaks
            for (std::uint32_t n = 1 + below(8); n > 0; --n)
                bytes += lineBreak(3);
            return bytes;
        }
        const std::uint32_t style = below(4);
        // Random bytes in some files only, so that many stay valid UTF-8.
        junk_ = chance(35);
        const std::uint32_t lines = 1 + below(30);
        // A 64 KB line is rare: every reader walks it many times over, and a
        // sanitizer build walks slowly.
        const std::uint32_t longLineAt = below(1000) < 5 ? below(lines) : lines;
        for (std::uint32_t i = 0; i < lines; ++i) {
            bytes += i == longLineAt ? longLine() : line();
            if (i + 1 < lines || !chance(20))
                bytes += lineBreak(style);
        }
        // Two byte order marks in a row lose the second when the file is
        // read; see ASecondByteOrderMarkIsText below.
        if (chance(5) && !bytes.startsWith(kBom))
            bytes.prepend(kBom);
        bytes.replace(kDirPlaceholder, projectDir);
        return bytes;
    }

private:
    std::uint32_t below(std::uint32_t n) { return rng_() % n; }
    bool chance(std::uint32_t percent) { return below(100) < percent; }

    // 0 LF, 1 CR LF, 2 CR, 3 any of them for each line.
    QByteArray lineBreak(std::uint32_t style) {
        static const QByteArray breaks[] = {"\n", "\r\n", "\r"};
        return breaks[style < 3 ? style : below(3)];
    }

    QByteArray line() {
        const std::uint32_t kind = below(100);
        if (junk_ && kind < 10) {
            QByteArray junk;
            for (std::uint32_t n = 1 + below(40); n > 0; --n)
                junk += char(below(256));
            return junk;
        }
        if (kind < 33)
            return kWellFormedHeaders[below(std::size(kWellFormedHeaders))].line;
        return kDamagedLines[below(std::uint32_t(kDamagedLines.size()))];
    }

    // 64 KB on one line: a value, a header or bytes without a line break.
    QByteArray longLine() {
        constexpr qsizetype kLength = 64 * 1024;
        switch (below(3)) {
        case 0:
            return "Long=" + QByteArray(kLength, 'x');
        case 1:
            return "[:$PROJECT_DIR/" + QByteArray(kLength, 'y') + ']';
        default: {
            QByteArray bytes(kLength, Qt::Uninitialized);
            for (char& b : bytes) {
                b = char(below(256));
                if (b == '\r' || b == '\n')
                    b = ' ';
            }
            return bytes;
        }
        }
    }

    std::mt19937 rng_;
    bool junk_ = false;
};

// The lines of a file as its bytes: split at CR LF, CR and LF, with no empty
// line after a final break.
QByteArrayList byteLines(const QByteArray& bytes, bool withoutBom) {
    const char* p = bytes.constData();
    const qsizetype size = bytes.size();
    QByteArrayList lines;
    qsizetype start = withoutBom && bytes.startsWith(kBom) ? kBom.size() : 0;
    for (qsizetype i = start; i < size; ++i) {
        if (p[i] != '\r' && p[i] != '\n')
            continue;
        lines << bytes.mid(start, i - start);
        if (p[i] == '\r' && i + 1 < size && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines << bytes.mid(start);
    return lines;
}

// The same lines as the program reads them.
QStringList textLines(const QByteArray& bytes) {
    return TextFile::splitLines(TextCodec::decode(bytes).text);
}

// A file before a change, split in the same lines as bytes and as text.
struct Snapshot {
    explicit Snapshot(const QByteArray& b)
        : bytes(b), encoding(TextCodec::decode(b).encoding), lines(linesOf(b)), text(textLines(b)) {
    }
    // The file after a change, split as this one. A byte order mark belongs
    // to no line of a file read as UTF-8 with one, and the program writes it
    // back; in a file read as Windows-1252 those bytes are text of the first
    // line.
    QByteArrayList linesOf(const QByteArray& later) const {
        return byteLines(later, encoding == TextEncoding::Utf8WithBom);
    }

    QByteArray bytes;
    TextEncoding encoding;
    QByteArrayList lines;
    QStringList text;
};

QByteArrayList utf8(const QStringList& lines) {
    QByteArrayList result;
    for (const QString& line : lines)
        result << line.toUtf8();
    return result;
}

QByteArray trimBlanks(const QByteArray& line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) <= ' ')
        --end;
    return line.mid(begin, end - begin);
}

// Where the lines of part stand in whole, in order; nothing when part is no
// subsequence of whole.
std::optional<QList<qsizetype>> positionsIn(const QByteArrayList& part,
                                            const QByteArrayList& whole) {
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < whole.size() && positions.size() < part.size(); ++i) {
        if (part[positions.size()] == whole[i])
            positions << i;
    }
    if (positions.size() < part.size())
        return std::nullopt;
    return positions;
}

bool isSubsequence(const QByteArrayList& part, const QByteArrayList& whole) {
    return positionsIn(part, whole).has_value();
}

// The start of some bytes, printable, for a failure report.
std::string excerpt(const QByteArray& bytes) {
    std::string out;
    for (qsizetype i = 0; i < bytes.size() && out.size() < 400; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n') {
            out += "\\n";
        } else if (b == '\r') {
            out += "\\r";
        } else if (b < 0x20 || b >= 0x7F || b == '\\') {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += char(b);
        }
    }
    if (out.size() >= 400)
        out += "...";
    return out + " (" + std::to_string(bytes.size()) + " bytes)";
}

std::string excerpt(const QString& text) {
    return excerpt(text.toUtf8());
}

std::string describe(int index, const QByteArray& bytes) {
    return "seed " + std::to_string(kSeed) + ", file " + std::to_string(index) +
           " (generator seed " + std::to_string(kSeed + std::uint32_t(index)) +
           "): " + excerpt(bytes);
}

// Line lists compared with a short report: 64 KB lines would flood it.
void expectSameLines(const QByteArrayList& actual, const QByteArrayList& expected,
                     const char* what) {
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    if (i == actual.size() && i == expected.size())
        return;
    ADD_FAILURE() << what << ": " << actual.size() << " lines for " << expected.size()
                  << ", first difference at line " << i << ": "
                  << excerpt(actual.value(i, "(none)")) << " for "
                  << excerpt(expected.value(i, "(none)"));
}

// What a key write may do to the lines: replace one line of that key where
// it stands, insert one line, or append a header and the key at the end.
// Everything else stays, byte for byte and in order.
void expectOnlyTheKeyLineChanged(const QByteArrayList& before, const QByteArrayList& after,
                                 const QStringList& beforeText, const QString& key) {
    ASSERT_EQ(before.size(), beforeText.size());
    const auto isKeyLine = [&](qsizetype i) {
        const QString& line = beforeText[i];
        const qsizetype eq = line.indexOf(u'=');
        return eq >= 0 && line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0;
    };
    if (after.size() == before.size()) {
        qsizetype changed = 0;
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (before[i] == after[i])
                continue;
            ++changed;
            EXPECT_TRUE(isKeyLine(i)) << "line " << i << " changed: " << excerpt(before[i]);
        }
        EXPECT_LE(changed, 1);
    } else if (after.size() == before.size() + 1) {
        qsizetype i = 0;
        while (i < before.size() && before[i] == after[i])
            ++i;
        expectSameLines(after.mid(i + 1), before.mid(i), "lines after the inserted key");
    } else if (after.size() == before.size() + 2) {
        expectSameLines(after.first(before.size()), before, "lines before a new section");
    } else {
        ADD_FAILURE() << "a key write went from " << before.size() << " to " << after.size()
                      << " lines";
    }
}

// Counts what the generated files held and what the checks met, so that a
// generator that stops making some damage, or a check that never runs, shows.
struct Tally {
    std::map<std::string, int> counts;
    void add(const std::string& what, bool happened = true) {
        if (happened)
            ++counts[what];
    }
    void expectSeen(std::initializer_list<const char*> names) const {
        for (const char* name : names) {
            const auto it = counts.find(name);
            EXPECT_TRUE(it != counts.end() && it->second > 0) << "never happened: " << name;
        }
    }
};

void countDamage(const Snapshot& file, Tally& tally) {
    const QByteArray& bytes = file.bytes;
    const QByteArray withoutCrLf = QByteArray(bytes).replace("\r\n", "");
    tally.add("empty file", bytes.isEmpty());
    tally.add("only line breaks",
              !bytes.isEmpty() &&
                  QByteArray(withoutCrLf).replace('\r', "").replace('\n', "").isEmpty());
    tally.add("NUL byte", bytes.contains('\0'));
    tally.add("Windows-1252", file.encoding == TextEncoding::Windows1252);
    tally.add("UTF-8 with BOM", file.encoding == TextEncoding::Utf8WithBom);
    tally.add("CR LF", bytes.contains("\r\n"));
    tally.add("lone CR", withoutCrLf.contains('\r'));
    tally.add("LF", withoutCrLf.contains('\n'));
    tally.add("no final break", !bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'));
    bool longLine = false;
    for (const QByteArray& line : file.lines)
        longLine = longLine || line.size() >= 64 * 1024;
    tally.add("64 KB line", longLine);
}

// Qt warns on stderr about every path with a NUL in it; damaged headers name
// such paths thousands of times.
QtMessageHandler qtHandler = nullptr;
void quietAboutNulPaths(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("Broken filename passed to function")))
        return;
    if (qtHandler)
        qtHandler(type, context, text);
}

// Every save of the program is synced to disk, and this test saves tens of
// thousands of times: a memory-backed folder, where the system has one,
// keeps that quick.
QString scratchTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/orbide-robustness-XXXXXX");
}

class ProjectFileRobustness : public ::testing::Test {
protected:
    QTemporaryDir scratch{scratchTemplate()};
    QString dir = scratch.path() + QStringLiteral("/Demo");
    QString project = dir + QStringLiteral("/Demo.OPRJ");
    ScriptedPrompter prompter;

    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(QDir().mkpath(dir));
        qtHandler = qInstallMessageHandler(quietAboutNulPaths);
    }
    void TearDown() override { qInstallMessageHandler(qtHandler); }

    QString path(const QString& relative) const { return dir + u'/' + relative; }
    void put(const QByteArray& bytes) const {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray bytes() const {
        QFile file(project);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // One of the files the listing gives, and one the project does not have.
    QStringList filesToEdit(int index, const QStringList& listed) const {
        QStringList files;
        if (!listed.isEmpty())
            files << listed[index % listed.size()];
        files << path(QStringLiteral("src/none.cpp"));
        return files;
    }

    void checkReaders(int index, const Snapshot& original, QStringList& listed, Tally& tally);
    void checkKeyWrites(int index, const Snapshot& original, const QStringList& listed,
                        Tally& tally);
    void checkRemove(const Snapshot& original, const QString& file, Tally& tally);
    void checkCopy(const Snapshot& original, const QString& source, Tally& tally);
    void checkRename(const Snapshot& original, const QString& oldFile, Tally& tally);
};

void ProjectFileRobustness::checkReaders(int index, const Snapshot& original, QStringList& listed,
                                         Tally& tally) {
    put(original.bytes);
    const std::optional<QStringList> files = GetProjectFiles(project, prompter);
    ASSERT_TRUE(files.has_value());
    listed = *files;
    QStringList headerLines;
    for (const QString& line : original.text) {
        if (line.contains(kOpener))
            headerLines << line;
    }
    // One path per header line, each the project directory or below it.
    ASSERT_EQ(listed.size(), headerLines.size());
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const QString& listedPath = listed[i];
        EXPECT_TRUE(listedPath == dir || listedPath.startsWith(dir + u'/'))
            << "listed " << excerpt(listedPath) << " for " << excerpt(headerLines[i]);
        for (const WellFormedHeader& h : kWellFormedHeaders) {
            if (headerLines[i] != QString::fromUtf8(h.line))
                continue;
            tally.add("well-formed header listed");
            EXPECT_EQ(listedPath, path(QString::fromUtf8(h.relative)));
            EXPECT_TRUE(ProjectFileExists(project, listedPath, prompter)) << h.line;
        }
    }

    for (const QString& file : filesToEdit(index, listed)) {
        ReadProjectFileKey(project, file, QStringLiteral("File Command String"));
        GetFileParameters(project, file);
        ProjectFileExists(project, file, prompter);
        const QString home = GetFileHomeDir(project, file);
        if (!PathForms::isInsideFolder(file, dir))
            continue;
        // The file's own folder, relative to the project directory.
        tally.add("home folder of a file inside");
        EXPECT_FALSE(home.startsWith(u'/') || home.endsWith(u'/')) << excerpt(home);
        EXPECT_EQ(PathForms::absoluteForm(dir + u'/' + home),
                  StringHelpers::GetDirFromPath(PathForms::absoluteForm(file)))
            << excerpt(file);
    }

    IniFile::sectionNames(project);
    IniFile::read(project, QStringLiteral("MAIN"), QStringLiteral("Compiler Name"));
    IniFile::readString(project, QStringLiteral("MAIN"), QStringLiteral("Documents"),
                        QStringLiteral("none"));
    ReadProjectKey(project, QStringLiteral("Use Short Paths"));
    const ProjectFolder folders[] = {ProjectFolder::Source, ProjectFolder::Include,
                                     ProjectFolder::Binary, ProjectFolder::Import};
    const QString folder = GetProjectDirectory(project, folders[index % 4]);
    EXPECT_TRUE(folder.startsWith(dir + u'/')) << excerpt(folder);
    EXPECT_TRUE(bytes() == original.bytes) << "a reader changed the file";
}

void ProjectFileRobustness::checkKeyWrites(int index, const Snapshot& original,
                                           const QStringList& listed, Tally& tally) {
    put(original.bytes);
    // Keys of our own, and keys as the damaged file spells them.
    QStringList keys = {"Compiler Name", "Documents",    "File Parameters",
                        "compiler NAME", " Padded Key ", "Fresh Key"};
    for (const QString& line : original.text) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && keys.size() < 9)
            keys << line.left(eq);
    }
    QStringList sections = {"MAIN", " main ", "Fresh Section", ":$PROJECT_DIR/new.cpp"};
    const QStringList names = IniFile::sectionNames(project);
    for (qsizetype i = 0; i < names.size() && i < 3; ++i)
        sections << names[i];
    const QString values[] = {
        QStringLiteral("GCC"),
        QStringLiteral("$(PRJCOMP) $(CMPFILE) -c"),
        QStringLiteral("=x=]"),
        QStringLiteral("[:$PROJECT_DIR/v.cpp]"),
        QString::fromUtf8("\xC3\xBC\xE2\x82\xAC"), // fits Windows-1252
        QString::fromUtf8("\xC4\x81\xE4\xB8\xAD"), // does not
        QString::fromUtf8(rawBytes("a\0b")),
    };

    // A few writes, each into the file as the one before left it.
    std::mt19937 pick(kSeed ^ std::uint32_t(index));
    for (int n = 0; n < 4; ++n) {
        const QString& section = sections[qsizetype(pick() % std::uint32_t(sections.size()))];
        const QString& key = keys[qsizetype(pick() % std::uint32_t(keys.size()))];
        // Now and then a value longer than 64 KB, rarely: a sanitizer build
        // reads it slowly every time the file is loaded.
        const QString value =
            pick() % 1000 < 3 ? QString(70000, u'v') : values[pick() % std::size(values)];
        const Snapshot before(bytes());
        SCOPED_TRACE("writing [" + section.toStdString() + "] " + excerpt(key));
        if (!IniFile::write(project, section, key, value)) {
            // Only a key that cannot stand on a line of its own is refused.
            const QString k = key.trimmed();
            EXPECT_TRUE(k.isEmpty() || k.startsWith(u'[') || k.startsWith(u';')) << "refused";
            EXPECT_TRUE(bytes() == before.bytes) << "a refused write changed the file";
            tally.add("key refused");
            continue;
        }
        EXPECT_TRUE(IniFile::readString(project, section, key) == value)
            << "read back another value";
        const QByteArray after = bytes();
        // A text the file's encoding cannot carry, or not so that it reads
        // back the same, turns the file into UTF-8; then the lines keep their
        // text rather than their bytes.
        if (TextCodec::decode(after).encoding == before.encoding) {
            expectOnlyTheKeyLineChanged(before.lines, before.linesOf(after), before.text, key);
        } else {
            tally.add("file turned into UTF-8", before.encoding == TextEncoding::Windows1252);
            expectOnlyTheKeyLineChanged(utf8(before.text), utf8(textLines(after)), before.text,
                                        key);
        }
        const qsizetype grew = textLines(after).size() - before.text.size();
        tally.add("key replaced", grew == 0);
        tally.add("key added to its section", grew == 1);
        tally.add("section appended", grew == 2);
    }

    ASSERT_TRUE(SetProjectDirectory(project, ProjectFolder::Binary, "out"));
    EXPECT_EQ(GetProjectDirectory(project, ProjectFolder::Binary), path("out"));
    for (const QString& file : filesToEdit(index, listed)) {
        ASSERT_TRUE(WriteProjectFileKey(project, file, "Use Short Paths", "1"));
        EXPECT_EQ(ReadProjectFileKey(project, file, "Use Short Paths"), "1") << excerpt(file);
    }
}

void ProjectFileRobustness::checkRemove(const Snapshot& original, const QString& file,
                                        Tally& tally) {
    put(original.bytes);
    ASSERT_TRUE(RemoveProjectFileSection(project, file));
    const QString header = SectionHeader(project, file);

    // Lines go, or stay trimmed; none is made up. The lines above the section
    // and every other file's header stay, and no header of the file.
    QByteArrayList trimmed;
    QByteArrayList mustStay;
    bool seen = false;
    for (qsizetype i = 0; i < original.lines.size(); ++i) {
        trimmed << trimBlanks(original.text[i].toUtf8());
        const bool matches = IsHeaderLine(original.text[i], header);
        seen = seen || matches;
        if (!matches && (!seen || original.text[i].contains(kProjectDirMarker)))
            mustStay << trimmed.back();
    }
    const QByteArrayList after = utf8(textLines(bytes()));
    const std::optional<QList<qsizetype>> kept = positionsIn(after, trimmed);
    ASSERT_TRUE(kept.has_value()) << "a removal made up a line";
    // Judged by the text each line had before: the same bytes may read
    // differently once the removal took the file's only non-UTF-8 bytes.
    for (const qsizetype i : *kept)
        EXPECT_FALSE(IsHeaderLine(original.text[i], header))
            << "still there: " << excerpt(original.lines[i]);
    EXPECT_TRUE(isSubsequence(mustStay, after)) << "a removal took a line it must leave";
    if (seen) {
        tally.add("section removed");
        EXPECT_LT(after.size(), original.lines.size());
    }
}

void ProjectFileRobustness::checkCopy(const Snapshot& original, const QString& source,
                                      Tally& tally) {
    put(original.bytes);
    const QString target = path(QStringLiteral("copies/copy.cpp"));
    const bool copied = CopyProjectFileSection(project, source, target, prompter);
    const QString header = SectionHeader(project, source);
    qsizetype at = 0;
    while (at < original.text.size() && !IsHeaderLine(original.text[at], header))
        ++at;
    if (at == original.text.size()) {
        EXPECT_FALSE(copied);
        EXPECT_TRUE(bytes() == original.bytes) << "nothing to copy, yet the file changed";
        return;
    }
    ASSERT_TRUE(copied);
    tally.add("section copied");
    // The whole file, then the target's header and the source's lines up to
    // the next source file's header.
    QByteArrayList expected = utf8(original.text);
    expected << SectionHeader(project, target).toUtf8();
    for (qsizetype i = at + 1; i < original.lines.size() && !original.text[i].contains(kOpener);
         ++i)
        expected << original.text[i].toUtf8();
    expectSameLines(utf8(textLines(bytes())), expected, "copy");
}

void ProjectFileRobustness::checkRename(const Snapshot& original, const QString& oldFile,
                                        Tally& tally) {
    const QString newFile = path(QStringLiteral("renamed/new.cpp"));
    const QString oldHeader = SectionHeader(project, oldFile);

    // Every header of the old file becomes the new header; no other line moves.
    put(original.bytes);
    ASSERT_TRUE(ReplaceProjectSectionFromFileName(project, oldFile, newFile, prompter));
    QByteArrayList expected = utf8(original.text);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (IsHeaderLine(original.text[i], oldHeader)) {
            expected[i] = SectionHeader(project, newFile).toUtf8();
            tally.add("header renamed");
        }
    }
    expectSameLines(utf8(textLines(bytes())), expected, "rename");

    // Only lines holding the old path change, and no line comes or goes.
    put(original.bytes);
    UpdateProjectFileEntry(project, oldFile, newFile, prompter);
    const QByteArrayList after = utf8(textLines(bytes()));
    ASSERT_EQ(after.size(), original.lines.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (original.text[i].contains(oldFile))
            tally.add("entry updated");
        else
            EXPECT_TRUE(after[i] == original.text[i].toUtf8()) << "line " << i << " changed";
    }
}

TEST_F(ProjectFileRobustness, DamagedProjectFilesKeepEveryReaderAndEditWithinItsPromise) {
    Tally tally;
    const QByteArray projectDir = PathForms::absoluteForm(dir).toUtf8();
    for (int index = 0; index < kFileCount; ++index) {
        const Snapshot original(
            DamagedProjectGenerator(kSeed + std::uint32_t(index)).file(projectDir));
        SCOPED_TRACE(describe(index, original.bytes));
        countDamage(original, tally);
        try {
            QStringList listed;
            checkReaders(index, original, listed, tally);
            checkKeyWrites(index, original, listed, tally);
            for (const QString& file : filesToEdit(index, listed)) {
                SCOPED_TRACE("editing " + excerpt(file));
                checkRemove(original, file, tally);
                checkCopy(original, file, tally);
                checkRename(original, file, tally);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "unknown exception";
        }
        EXPECT_TRUE(prompter.shown().isEmpty())
            << "message: " << prompter.messageTexts().value(0).toStdString();
        if (HasFailure())
            return; // one damaged file is enough to report
    }
    tally.expectSeen({"empty file",
                      "only line breaks",
                      "NUL byte",
                      "Windows-1252",
                      "UTF-8 with BOM",
                      "CR LF",
                      "lone CR",
                      "LF",
                      "no final break",
                      "64 KB line",
                      "well-formed header listed",
                      "home folder of a file inside",
                      "key refused",
                      "file turned into UTF-8",
                      "key replaced",
                      "key added to its section",
                      "section appended",
                      "section removed",
                      "section copied",
                      "header renamed",
                      "entry updated"});
}

// Faults the damaged files found, kept as plain cases.

TEST_F(ProjectFileRobustness, NamesWithBlanksAroundThemAreTheNamesWithout) {
    const struct {
        const char* section;
        const char* key;
    } cases[] = {
        {" MAIN ", "Compiler Name"},
        {"MAIN", " Compiler Name "},
        {"\tmain", "compiler name\t"},
    };
    for (const auto& c : cases) {
        put("[MAIN]\nCompiler Name=BCC\nUse Short Paths=1\n");
        ASSERT_TRUE(IniFile::write(project, c.section, c.key, "GCC")) << c.section << c.key;
        // Replaced where it stands: no second section, no second key.
        EXPECT_EQ(bytes(), "[MAIN]\nCompiler Name=GCC\nUse Short Paths=1\n") << c.section << c.key;
        EXPECT_EQ(IniFile::readString(project, c.section, c.key), "GCC") << c.section << c.key;
        EXPECT_EQ(IniFile::readString(project, c.section, "Use Short Paths"), "1") << c.section;
    }
}

TEST_F(ProjectFileRobustness, KeysThatWouldTurnIntoAHeaderOrACommentAreRefused) {
    const QByteArray text = "[MAIN]\nCompiler Name=GCC\n[:$PROJECT_DIR/a.cpp]\nUse Short Paths=0\n";
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"[half", "open]"}, // "[half=open]" would be a header
        {"[key]", "x"},
        {" ;note", "x"},
    };
    for (const auto& c : cases) {
        put(text);
        EXPECT_FALSE(IniFile::write(project, "MAIN", c.key, c.value)) << c.key;
        EXPECT_EQ(bytes(), text) << c.key;
    }
    EXPECT_EQ(ReadProjectFileKey(project, path("a.cpp"), "Use Short Paths"), "0");
}

TEST_F(ProjectFileRobustness, AHeaderWithoutASeparatorAfterTheMarkerNamesAFileInside) {
    const struct {
        const char* header;
        const char* relative;
    } cases[] = {
        {"[:$PROJECT_DIRe.cpp]", "e.cpp"},
        {"[:$PROJECT_DIRsrc\\g.cpp]", "src/g.cpp"},
    };
    for (const auto& c : cases) {
        const QByteArray text = QByteArray("[MAIN]\n") + c.header + "\nFile Parameters=-x\n";
        put(text);
        const QString file = path(c.relative);
        EXPECT_EQ(GetProjectFiles(project, prompter),
                  std::optional<QStringList>(QStringList{file}));
        EXPECT_TRUE(ProjectFileExists(project, file, prompter)) << c.header;
        EXPECT_EQ(ReadProjectFileKey(project, file, "File Parameters"), "-x") << c.header;
        // A sibling of the project folder with the same start is not it.
        EXPECT_FALSE(ProjectFileExists(project, dir + c.relative, prompter)) << c.header;
        ASSERT_TRUE(RemoveProjectFileSection(project, file));
        EXPECT_EQ(bytes(), "[MAIN]\n") << c.header;
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// A file read as Windows-1252 for one stray byte: replacing that byte must
// not change how the rest reads, or the names the caller knows stop working.
TEST_F(ProjectFileRobustness, AWriteKeepsTheFileReadingAsBefore) {
    const struct {
        QByteArray bytes;
        const char* section;
    } cases[] = {
        // UTF-8 bytes in a section name, read as "CafÃ©".
        {"[Caf\xC3\xA9]\nKey=\x8A\n", "Caf\xC3\x83\xC2\xA9"},
        // Read as UTF-8, the first line would become a [MAIN] of its own.
        {kBom + "[MAIN]\nKey=old\n[MAIN]\nKey=\x8A\n", "MAIN"},
    };
    for (const auto& c : cases) {
        put(c.bytes);
        const QString section = QString::fromUtf8(c.section);
        const QStringList sections = IniFile::sectionNames(project);
        ASSERT_TRUE(sections.contains(section)) << c.section;
        ASSERT_TRUE(IniFile::write(project, section, "Key", "new"));
        EXPECT_EQ(IniFile::readString(project, section, "Key"), QStringLiteral("new")) << c.section;
        EXPECT_EQ(IniFile::sectionNames(project), sections) << c.section;
    }
}

// A UTF-8 file that starts with two byte order marks: the first marks the
// encoding, the second is text. Reading the file drops the second
// (QString::fromUtf8 skips a leading mark after TextCodec::decode has taken
// the first), so any rewrite loses three bytes. Enable once decoding keeps it.
TEST_F(ProjectFileRobustness, ASecondByteOrderMarkIsText) {
    const QByteArray text = kBom + kBom + "[MAIN]\nCompiler Name=GCC\n";
    put(text);
    ASSERT_TRUE(RemoveProjectFileSection(project, path("none.cpp")));
    EXPECT_EQ(bytes(), text);
}

} // namespace
