#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A line operation phrased like a database query:
//   <verb> <area> FROM <documents> WHERE Lines CONTAIN <text>
struct SqlLikeQuery {
    QString verb; // "Cut", "Copy", "Delete" or "Display"
    QString area; // "Lines" or "Words (Not Finished)"
    QString text;
    int flags = 0; // 4 match case, 2 whole words

    // Cut and Delete over Lines delete the matching lines.
    bool deletesLines() const;
    // Cut and Copy put the harvest on the clipboard.
    bool fillsClipboard() const;
};

// One document as the query sees it: the name the report gives it (its tab's
// caption without the modified mark) and its lines. The run
// deletes lines from `lines` and records each deleted index, numbered as the
// document stood at that moment, so the editor can follow in the same order.
struct SqlLikeDocument {
    QString caption;
    QStringList lines;
    QList<int> deletedLines;
};

struct SqlLikeOutcome {
    // Five lines per hit: "File: ", "Line: ", "Result: ", two empty lines.
    QStringList report;
    // The trimmed text of each hit's line.
    QStringList harvest;
};

// Runs the query over the documents in order. The text is found as the
// editor's find operation finds it within the lines.
SqlLikeOutcome runSqlLikeQuery(const SqlLikeQuery& query, QList<SqlLikeDocument>& documents);

// Each line followed by a line break, as the report document and the
// clipboard receive them.
QString joinLines(const QStringList& lines);
// A line without the characters of code 32 or below at both ends.
QString trimLine(const QString& line);
// The first match at or after `from` in one line of a document; -1 when none.
// lastLine: no line break follows the line.
qsizetype findInLine(const QString& line, qsizetype from, const QString& text, int flags,
                     bool firstLine, bool lastLine);
