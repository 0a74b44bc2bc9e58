/*
 * Checks TargetOfOutputRow, which turns a row's FilePath and LineNumber into a file and line to
 * open. Each case gives the texts, whether a target is expected and, if so, the expected line.
 * Only the existing text file source yields a target; surrounding spaces are trimmed, and a line
 * that is missing or 0 gives -1.
 */
#include "compile/CompileOutput.h"
#include "compile/CompilerOutputModel.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(OutputRowTarget, OnlyExistingTextFilesAreTargets) {
    TestAppFolder app;
    const QString source = app.write("work/a.cpp", "int x;\n");
    const QString exe = app.write("work/tool.exe.cpp", "int y;\n");
    const struct {
        QString path;
        QString line;
        bool target;
        int expectedLine;
    } cases[] = {
        {" " + source + " ", " 12 ", true, 11},
        {source, " ---- ", true, -1},
        {source, "0", true, -1},
        {app.file("work/missing.cpp"), "3", false, -1},
        {app.file("work"), "3", false, -1}, // a folder
        {"/bin/sh", "1", false, -1},        // a program
        {exe, "1", false, -1},              // named like a Windows program
        {" ---- ", "1", false, -1},
    };
    for (const auto& c : cases) {
        OutputRow row;
        row.FilePath = c.path;
        row.LineNumber = c.line;
        const std::optional<OutputRowTarget> target = TargetOfOutputRow(row);
        ASSERT_EQ(target.has_value(), c.target) << c.path.toStdString();
        if (target) {
            // Even the case padded with spaces must yield the plain path written by app.write.
            EXPECT_EQ(target->path, source);
            EXPECT_EQ(target->line, c.expectedLine) << c.line.toStdString();
        }
    }
}

} // namespace
