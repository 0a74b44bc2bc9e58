#pragma once

#include "platform/Prompter.h"

// The languages a new file can have, as the New File chooser offers them.
struct NewResourceChoice {
    const char* group;
    const char* caption;
    int languageCode;
};

inline constexpr NewResourceChoice kNewResourceChoices[] = {
    {"C++", "C++ Source File", 0},
    {"Java", "Java Source File", 1},
    {"Digital Mars D", "D Source File", 2},
    {"C#", "C# Source File", 3},
    {"VB.NET", "VB.NET Source File", 4},
    {"Pascal", "Pascal Source File", 5},
    {"VBScript", "VBScript Source File", 7},
    {"JavaScript", "JavaScript Source File", 6},
    {"PHP", "PHP Source File", 8},
    {"Plain/Other", "Plain Text File ", 9},
    {"Haskell", "Haskell (Experimental)", 15},
};

// Asks for the language of a new file: its code, or -1 when the chooser was
// closed without a choice.
inline int ChooseNewResource(Prompter& prompter) {
    QList<ChoiceOption> options;
    for (const NewResourceChoice& c : kNewResourceChoices)
        options << ChoiceOption{QString::fromLatin1(c.group), QString::fromLatin1(c.caption)};
    const int chosen = prompter.choose(QStringLiteral("New Resource"), options);
    if (chosen < 0 || chosen >= int(std::size(kNewResourceChoices)))
        return -1;
    return kNewResourceChoices[chosen].languageCode;
}
