#pragma once

#include "platform/TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What one fail-safe copy holds: the document it was taken from and how that
// document is stored, so that a restored text is saved back the same way.
struct FailSafeEntry {
    QString copy; // "File<n>.txt", beside the index
    QString path; // the document's file, or its caption when never saved
    QString name; // the tab's name
    bool savedOnce = false;
    bool modified = false;
    int languageCode = 0;
    TextEncoding encoding = TextEncoding::Utf8;
    LineBreakStyle lineBreaks = LineBreakStyle::LF;
    QByteArray sha1; // hex digest of the copy's bytes as they were written
};

// The index beside the copies ("Index.txt"): a small INI-like text in UTF-8
// with LF line ends. "exit=clean" is written when the program ends normally;
// an index without it belongs to a run that ended in a crash or a kill.
//
//   # OrbIDE fail-safe index
//   format=1
//   exit=running
//
//   [File0.txt]
//   path=/home/me/a.cpp
//   name=a.cpp
//   saved=1
//   modified=1
//   language=0
//   encoding=Windows-1252
//   linebreaks=CRLF
//   sha1=<40 hex digits>
//
// Values are escaped: "\\" for a backslash, "\n" and "\r" for line breaks.
struct FailSafeIndex {
    bool cleanExit = false;
    QList<FailSafeEntry> entries;

    static const QString kFileName;

    QByteArray serialize() const;
    // Unknown keys and broken lines are skipped; a section whose name is not
    // a copy's name ("File<n>.txt") is ignored whole, so an edited index can
    // never point outside its folder. Nothing when the text is no index.
    static std::optional<FailSafeIndex> parse(const QByteArray& bytes);
    static std::optional<FailSafeIndex> read(const QString& path);

    static bool isCopyName(const QString& name);
    static QByteArray digestOf(const QByteArray& bytes);
};
