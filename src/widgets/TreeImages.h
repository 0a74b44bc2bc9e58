#pragma once

#include <QIcon>

// The images the side-bar trees share, by index: 0 a project, 1 C++, 2 Java,
// 3 D, 4 C#, 5 VB.NET, 6 Pascal, 7 JavaScript, 8 VBScript, 9 PHP, 10 other
// files, 11 a documents folder, 12 a file, 13 a path, 14 Haskell. Other
// indexes give no image.
QIcon treeImage(int index);
