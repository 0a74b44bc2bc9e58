#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

QStringList names(const std::vector<char*>& args) {
    QStringList out;
    for (const char* arg : args)
        out << QString::fromLocal8Bit(arg);
    return out;
}

TEST(CommandLine, WhatFollowsTwoDashesIsNeverShownToQt) {
    char program[] = "orbide", a[] = "a.cpp", dashes[] = "--", reverse[] = "-reverse",
         style[] = "-style=fusion", again[] = "--", spaced[] = "my file.cpp";
    char* argv[] = {program, a, dashes, reverse, style, again, spaced};
    const CommandLine line(7, argv);
    EXPECT_EQ(names(line.forQt), QStringList({"orbide", "a.cpp"}));
    EXPECT_EQ(line.filesAfterDashes,
              QStringList({"-reverse", "-style=fusion", "--", "my file.cpp"}));
    // Qt leaves its own options out of its list; the files after "--" follow.
    EXPECT_EQ(line.files({"orbide", "a.cpp"}),
              QStringList({"a.cpp", "-reverse", "-style=fusion", "--", "my file.cpp"}));

    char* plain[] = {program, a};
    const CommandLine noDashes(2, plain);
    EXPECT_EQ(names(noDashes.forQt), QStringList({"orbide", "a.cpp"}));
    EXPECT_TRUE(noDashes.filesAfterDashes.isEmpty());
}

} // namespace
