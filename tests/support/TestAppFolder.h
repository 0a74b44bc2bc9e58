#pragma once

#include <QString>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

// A private application folder for one test: a temporary folder holding a
// copy of the shipped data/, so the test never touches the real program
// folder or the user's home.
class TestAppFolder {
public:
    TestAppFolder();
    const QString& path() const { return path_; }
    QString file(const QString& relative) const { return path_ + u'/' + relative; }
    QString settingsFile() const { return file(QStringLiteral("Settings/Settings.INI")); }
    // Writes raw bytes to a file under the folder, creating missing folders.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QString path_;
};

// The shipped data/ folder of the source tree.
QString dataSourceDir();

// The bytes of a string literal, embedded NULs included.
template <size_t N> QByteArray rawBytes(const char (&literal)[N]) {
    return QByteArray(literal, qsizetype(N - 1));
}
