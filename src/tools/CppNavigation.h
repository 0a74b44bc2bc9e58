#pragma once

#include <QString>
#include <QStringList>

// The C/C++ look-ups of the editor's pop-up and the web search address: a
// source file's header and a header's source, the text that finds a
// function's declaration, and the search address for a word.
namespace CppNavigation {

// Where else a header or source may be, once the preferred folder and the
// document's own have nothing: the open documents, the files of the open
// projects, and the projects' folders, tried in that order.
struct CompanionPlaces {
    QStringList openDocuments;
    QStringList projectFiles;
    QStringList projectFolders;
};

// The first existing file among <folder>/<base>.H, .HPP and <base> alone,
// first in the include folder and then in the document's own folder; empty
// when there is none. Extensions are tried as written, in lower case and in
// upper case. A file without extension is passed over when it is the
// document itself or a program (what a compile leaves beside its source).
// Then <base>.H and .HPP (in any letter case) among the places elsewhere:
// an open document or a project's file of that name, a file of that name in
// a project's folder.
QString FindHeaderFile(const QString& documentPath, const QString& includeDir,
                       const CompanionPlaces& elsewhere = {});
// The same with the source folder and the extensions .C and .CPP.
QString FindSourceFile(const QString& documentPath, const QString& sourceDir,
                       const CompanionPlaces& elsewhere = {});

// What Find Function Declaration searches for on a function header line:
// for a member defined outside its class, "void Shape::draw(int x)", the
// return type and the member's own name and parameters, "void draw(int x)";
// otherwise the line up to its first "(". Empty when the line is not a
// function header.
QString DeclarationSearchText(const QString& line);

// The web search address for a query; blanks in the query become "+" and
// every other character that needs it is percent-encoded.
QString WebSearchAddress(const QString& query);

} // namespace CppNavigation
