/*
 * Tests that CommandLine splits argv at the first "--". Whatever comes before it goes to Qt, and
 * everything after it is kept as file names. Help and version requests are recognised only in the
 * part before it.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Decodes raw argument pointers with the local 8-bit encoding so they can be compared as a
// QStringList.
QStringList names(const std::vector<char*>& args) {
    QStringList out;
    for (const char* arg : args)
        out << QString::fromLocal8Bit(arg);
    return out;
}

TEST(CommandLine, WhatFollowsTwoDashesIsNeverShownToQt) {
    char program[] = "orbide", a[] = "a.cpp", dashes[] = "--", reverse[] = "-reverse",
         style[] = "-style=fusion", again[] = "--", spaced[] = "my file.cpp";
    // The dash-led names and the second "--" after the first one must reach filesAfterDashes
    // unchanged, and "my file.cpp" keeps its space.
    char* argv[] = {program, a, dashes, reverse, style, again, spaced};
    const CommandLine line(7, argv);
    EXPECT_EQ(names(line.forQt), QStringList({"orbide", "a.cpp"}));
    // files() drops the program name from Qt's list and appends these four, giving a.cpp followed
    // by the four names, five in all.
    EXPECT_EQ(line.filesAfterDashes,
              QStringList({"-reverse", "-style=fusion", "--", "my file.cpp"}));
    // Qt leaves its own options out of its list; the files after "--" follow.
    EXPECT_EQ(line.files({"orbide", "a.cpp"}),
              QStringList({"a.cpp", "-reverse", "-style=fusion", "--", "my file.cpp"}));

    // Without "--" every argument goes to Qt and the list after dashes stays empty.
    char* plain[] = {program, a};
    const CommandLine noDashes(2, plain);
    EXPECT_EQ(names(noDashes.forQt), QStringList({"orbide", "a.cpp"}));
    EXPECT_TRUE(noDashes.filesAfterDashes.isEmpty());
}

TEST(CommandLine, HelpAndVersionAreAskedForOnlyBeforeTwoDashes) {
    struct Case {
        std::vector<const char*> args;
        CommandLine::Request request;
    };
    // Both -h and --help ask for help, but the single-dash -help does not, and a request counts
    // whether it comes before or after a file name.
    const Case cases[] = {
        {{"orbide", "--help"}, CommandLine::Request::Help},
        {{"orbide", "a.cpp", "-h"}, CommandLine::Request::Help},
        {{"orbide", "--version", "a.cpp"}, CommandLine::Request::Version},
        {{"orbide", "a.cpp"}, CommandLine::Request::Run},
        // After "--" they are file names like any other.
        {{"orbide", "--", "--help", "--version"}, CommandLine::Request::Run},
        {{"orbide", "-help"}, CommandLine::Request::Run},
    };
    for (const Case& c : cases) {
        // The strings own writable copies because argv needs char* pointers that stay valid while
        // the CommandLine is built.
        std::vector<std::string> storage(c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& arg : storage)
            argv.push_back(arg.data());
        const CommandLine line(int(argv.size()), argv.data());
        SCOPED_TRACE(QStringList(names(argv)).join(' ').toStdString());
        EXPECT_EQ(line.request, c.request);
    }
    // Only Run has no text to print.
    EXPECT_TRUE(CommandLine::textFor(CommandLine::Request::Help).startsWith("Usage: orbide"));
    EXPECT_TRUE(CommandLine::textFor(CommandLine::Request::Version).startsWith("OrbIDE 2.0"));
    EXPECT_TRUE(CommandLine::textFor(CommandLine::Request::Run).isEmpty());
}

} // namespace
