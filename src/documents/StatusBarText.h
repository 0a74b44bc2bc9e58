#pragma once

#include <QDate>
#include <QString>

// The texts of the status bar's document panels.
struct StatusBarText {
    QString lineAndColumn; // panel 2
    QString position;      // panel 4
    QString modification;  // panel 5
    QString path;          // panel 6

    static StatusBarText noDocument() {
        const QString none = QStringLiteral("---");
        return {none, none, none, none};
    }
    // line and column count from 0, position is the selection start.
    static StatusBarText forDocument(int line, int column, int position, bool modified,
                                     const QString& fileName) {
        return {QStringLiteral("LINE: %1, COL:%2").arg(line + 1).arg(column),
                QStringLiteral("POS:%1").arg(position),
                modified ? QStringLiteral("<b>FILE NOT SAVED</b>") : QStringLiteral("FILE: SAVED"),
                fileName};
    }
    // Panel 3: the date as the bar shows it, M/d/yyyy.
    static QString date(const QDate& day) { return day.toString(QStringLiteral("M/d/yyyy")); }
};

// What a click on the modification panel says.
inline const QString kModificationPanelNotice = QStringLiteral(
    "You just clicked on the status bar section that displays the modification status of your "
    "file. Clicking here does nothing but I can make it do something if you have a suggestion. "
    "Please email me if you have any suggestions.");
