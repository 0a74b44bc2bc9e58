#pragma once

#include <QIcon>
#include <QList>

// The images the side-bar trees share, by index: 0 a project, 1 C++, 2 Java,
// 3 D, 4 C#, 5 VB.NET, 6 Pascal, 7 JavaScript, 8 VBScript, 9 PHP, 10 other
// files, 11 a documents folder, 12 a file, 13 a path, 14 Haskell. Other
// indexes give no image.
QIcon treeImage(int index);

// The images of the file structure trees, by index: 0 the C++, 1 the Java and
// 2 the D "Functions" root, 3 a class, 4 a function, a section or another
// root.
QList<QIcon> fileStructureImages();
