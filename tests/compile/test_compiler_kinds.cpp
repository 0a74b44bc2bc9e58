/*
 * Checks the CompilerKinds tables against literal expectations. It covers the file names and main
 * log of each compiler id, the order of the twelve-entry compiler list, the language codes each
 * kind accepts, the project and profile images tied to each list entry, and which executable paths
 * satisfy each kind. Ids are matched exactly, and an unknown id gets empty or "0" results. A
 * ScriptedPrompter records the messages the path functions raise, so the tests can assert that
 * known ids stay silent and unknown ones complain.
 */
#include "compile/CompilerKinds.h"
#include "compile/ui/ProfilePickers.h"
#include "platform/ScriptedPrompter.h"
#include "projects/ui/Project.h"
#include "projects/ui/ProjectTree.h"

#include <gtest/gtest.h>

namespace {

using namespace CompilerKinds;

// Each row gives the id, the stem used in the run_, std_out_ and std_err_ file names, the stream
// that counts as the main log, and the compiler type string. For example, "VCPP" has stem "vcp",
// so its batch file is /app/Output/run_vcp.bat. PELLES, HASKELL_GHC and PYTHON report type "0",
// and PELLES and PYTHON have no main log.
TEST(CompilerKinds, FileNamesAndLogsOfEveryKind) {
    const struct {
        const char* id;
        const char* stem;
        PrimaryLog log;
        const char* type;
    } table[] = {
        {"BCC", "bcc", PrimaryLog::StdOut, "C/C++"},
        {"GCC", "gcc", PrimaryLog::StdErr, "C/C++"},
        {"DMC", "dmc", PrimaryLog::StdOut, "C/C++"},
        {"VCPP", "vcp", PrimaryLog::StdOut, "C/C++"},
        {"LCC", "lcc", PrimaryLog::StdErr, "C/C++"},
        {"OWC", "owc", PrimaryLog::StdOut, "C/C++"},
        {"DMD", "dmd", PrimaryLog::StdOut, "D"},
        {"PELLES", "pelles", PrimaryLog::None, "0"},
        {"FPC", "fpc", PrimaryLog::StdOut, "PASCAL"},
        {"JAVA", "java", PrimaryLog::StdErr, "JAVA"},
        {"CSHARP", "cs", PrimaryLog::StdOut, "C#"},
        {"VBNET", "vbn", PrimaryLog::StdOut, "VB.NET"},
        {"HASKELL_GHC", "ghc", PrimaryLog::StdErr, "0"},
        {"PYTHON", "python", PrimaryLog::None, "0"},
    };
    // One prompter is shared by every row, so the check after the loop covers all fourteen kinds
    // at once.
    ScriptedPrompter prompter;
    for (const auto& k : table) {
        const QString stem = QString::fromLatin1(k.stem);
        EXPECT_EQ(GetCompilerBatchFilePath("/app/Output", k.id, prompter),
                  "/app/Output/run_" + stem + ".bat")
            << k.id;
        EXPECT_EQ(GetCompilerStdOutLogPath("/app/Output", k.id),
                  "/app/Output/std_out_" + stem + ".log");
        EXPECT_EQ(GetCompilerStdErrLogPath("/app/Output", k.id, prompter),
                  "/app/Output/std_err_" + stem + ".log");
        EXPECT_EQ(PrimaryLogOfKind(k.id), k.log) << k.id;
        EXPECT_EQ(CompilerTypeOfKind(k.id), QString::fromLatin1(k.type)) << k.id;
    }
    // None of the path functions raised a message for a known id.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Lower case "bcc", mixed case "Gcc", the empty string and a type name like "C++" all count as
// unknown, so no case folding or fallback takes place.
TEST(CompilerKinds, UnknownIdsAreComparedExactly) {
    ScriptedPrompter prompter;
    for (const char* id : {"bcc", "Gcc", "", "C++"}) {
        // Cleared for each id so the expected list holds exactly the two messages from this pass.
        prompter.clear();
        EXPECT_EQ(GetCompilerBatchFilePath("/o", id, prompter), QString());
        // The stdout path function takes no prompter and returns "0", while the batch path returns
        // an empty QString; only the other two calls add messages.
        EXPECT_EQ(GetCompilerStdOutLogPath("/o", id), "0");
        EXPECT_EQ(GetCompilerStdErrLogPath("/o", id, prompter), "0");
        EXPECT_EQ(prompter.messageTexts(),
                  QStringList({"GetCompilerBatchFilePath(): Unknown Compiler",
                               "GetCompilerStdErrLogPath(): Unknown Compiler"}));
        EXPECT_EQ(PrimaryLogOfKind(id), PrimaryLog::None);
        EXPECT_EQ(CompilerTypeOfKind(id), "0");
        EXPECT_EQ(find(id), nullptr);
    }
}

// The list order differs from the table above. Index 3 is GCC, which the dialog tests select with
// setCurrentIndex(3). PELLES and PYTHON have no list entry, and indices outside 0..11 give
// nullopt.
TEST(CompilerKinds, TheDialogListHasTwelveKindsInPositionOrder) {
    EXPECT_EQ(displayNames(),
              QStringList({"Borland C++", "Openwatcom C++", "Digital Mars C++", "GNU C++",
                           "Visual C++ Express", "Digital Mars D", "Java", "C#", "VB.NET",
                           "LCC-WIN32", "Free Pascal", "Haskell (GHC.EXE)"}));
    const char* ids[] = {"BCC",  "OWC",    "DMC",   "GCC", "VCPP", "DMD",
                         "JAVA", "CSHARP", "VBNET", "LCC", "FPC",  "HASKELL_GHC"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CompilerKindFromListIndex(i), QString::fromLatin1(ids[i])) << i;
    EXPECT_EQ(CompilerKindFromListIndex(12), std::nullopt);
    EXPECT_EQ(CompilerKindFromListIndex(-1), std::nullopt);
}

// Each listed kind accepts exactly one language code, and PELLES and PYTHON (-1) accept none of
// the tested codes.
TEST(CompilerKinds, AcceptedLanguages) {
    // Language codes: 0 C++, 1 Java, 2 D, 3 C#, 4 VB.NET, 5 Pascal, 9 text, 15 Haskell.
    const struct {
        const char* id;
        int accepted;
    } table[] = {{"BCC", 0},   {"GCC", 0},          {"DMC", 0},     {"OWC", 0},    {"LCC", 0},
                 {"VCPP", 0},  {"FPC", 5},          {"JAVA", 1},    {"DMD", 2},    {"CSHARP", 3},
                 {"VBNET", 4}, {"HASKELL_GHC", 15}, {"PELLES", -1}, {"PYTHON", -1}};
    for (const auto& k : table) {
        for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16})
            EXPECT_EQ(KindAcceptsLanguage(k.id, code), code == k.accepted) << k.id << " " << code;
    }
    // The C family comes in this order, which is not the dialog list order.
    EXPECT_EQ(cFamilyKinds(), QStringList({"GCC", "DMC", "BCC", "OWC", "LCC", "VCPP"}));
    // The compilable codes are exactly those that some kind accepts; 6-10, 13 and 16 are accepted
    // by none.
    for (int code : {0, 1, 2, 3, 4, 5, 15})
        EXPECT_TRUE(LanguageIsCompilable(code)) << code;
    for (int code : {6, 7, 8, 9, 10, 13, 16, -1})
        EXPECT_FALSE(LanguageIsCompilable(code)) << code;
}

// What the windows show of a kind: the "Project Type" a new project gets from
// its compiler list entry, and the tree images of projects and profiles.
TEST(CompilerKinds, ProjectTypesAndImagesOfTheListEntries) {
    // Rows follow list positions. The Haskell entry gives project type "HASKELL" with image 14,
    // while its compiler type "0" has no profile image (-1).
    const struct {
        const char* projectType;
        int projectImage;
        const char* compilerType;
        int profileImage;
    } entries[] = {
        {"C++", 1, "C/C++", 1}, {"C++", 1, "C/C++", 1},     {"C++", 1, "C/C++", 1},
        {"C++", 1, "C/C++", 1}, {"C++", 1, "C/C++", 1},     {"D", 3, "D", 3},
        {"JAVA", 2, "JAVA", 2}, {"C#", 4, "C#", 4},         {"VB.NET", 5, "VB.NET", 5},
        {"C++", 1, "C/C++", 1}, {"PASCAL", 6, "PASCAL", 6}, {"HASKELL", 14, "0", -1},
    };
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const QString type = ProjectDialogParts::ProjectTypeOfListIndex(i);
        EXPECT_EQ(type, QString::fromLatin1(entries[i].projectType));
        EXPECT_EQ(ProjectTree::ProjectTypeImageIndex(type), entries[i].projectImage);
        // Indices 0..11 all map to a kind in the previous test, so the optional is set here.
        const QString compilerType = CompilerTypeOfKind(*CompilerKindFromListIndex(i));
        EXPECT_EQ(compilerType, QString::fromLatin1(entries[i].compilerType));
        EXPECT_EQ(TProfilePickers::imageOfCompilerType(compilerType), entries[i].profileImage);
    }
    for (int index : {-1, 12, 13})
        EXPECT_TRUE(ProjectDialogParts::ProjectTypeOfListIndex(index).isEmpty()) << index;
    // Profile files are edited by hand too: the type is read in any case.
    for (const char* type : {"c/c++", "Java", "pascal", "vb.net"})
        EXPECT_GT(TProfilePickers::imageOfCompilerType(type), 0) << type;
    // Matching ignores case but not spacing, so " JAVA" fails. "C++" and "HASKELL" are project
    // types, not compiler types, so they get no profile image.
    for (const char* type : {"", "C++", "HASKELL", "NONE", " JAVA"})
        EXPECT_EQ(TProfilePickers::imageOfCompilerType(type), -1) << type;
}

// For GCC the file name must be c++, g++, or g++ followed by a dash and digits only. "g++-",
// "g++-12x", "g++x", "xg++" and "c++.exe" fail, and so do gcc and clang++. HASKELL_GHC takes any
// path, and CSHARP takes mcs or csc but not mono.
TEST(CompilerKinds, RequiredExecutablesUseNativeNames) {
    const struct {
        const char* id;
        const char* location;
        bool ok;
    } table[] = {
        {"GCC", "/usr/bin/c++", true},
        {"GCC", "/usr/bin/gcc", false},
        {"GCC", "/usr/bin/c++.exe", false},
        {"GCC", "/usr/bin/g++", true},
        {"GCC", "/usr/bin/g++-12", true},
        {"GCC", "/opt/gcc/bin/g++-9", true},
        {"GCC", "/usr/bin/g++x", false},
        {"GCC", "/usr/bin/g++-", false},
        {"GCC", "/usr/bin/g++-12x", false},
        {"GCC", "/usr/bin/clang++", false},
        {"GCC", "/usr/bin/gcc-12", false},
        {"GCC", "/usr/bin/xg++", false},
        {"JAVA", "/usr/lib/jvm/bin/javac", true},
        {"FPC", "/usr/bin/fpc", true},
        {"CSHARP", "/usr/bin/mcs", true},
        {"CSHARP", "/opt/csc", true},
        {"CSHARP", "/usr/bin/mono", false},
        {"VBNET", "/usr/bin/vbnc", true},
        {"DMD", "/usr/bin/ldmd2", true},
        {"DMD", "/usr/bin/dmd", true},
        {"BCC", "/x/bcc32", true},
        {"HASKELL_GHC", "/anything", true},
        {"VCPP", "/x/cl", true},
    };
    for (const auto& c : table)
        EXPECT_EQ(locationHasRequiredExecutable(c.id, c.location), c.ok)
            << c.id << " " << c.location;
    // find returns the kind's entry; the dialog tests expect this same message and the browse
    // title as prompt texts.
    EXPECT_STREQ(find("GCC")->missingExecutableMessage,
                 "You must select c++ for the GNU C++ compiler.");
    EXPECT_STREQ(find("JAVA")->browseTitle, "Location of Java Compiler (javac)");
}

} // namespace
