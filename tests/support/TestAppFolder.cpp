/*
 * Gives each test object a temporary folder holding a copy of the source tree's data folder and an
 * empty Settings folder, and reads and writes files by paths relative to it. Copying keeps hidden
 * files and each file's path below the data folder. A failure to create, copy or write throws
 * std::runtime_error; read gives an empty array instead.
 */
#include "TestAppFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

QString dataSourceDir() {
    return QStringLiteral(ORBIDE_DATA_SOURCE_DIR);
}

namespace {
void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Swaps the source prefix: "<from>/a/b.ini" becomes "<to>/a/b.ini".
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            throw std::runtime_error("cannot copy test data");
    }
}
} // namespace

// dir_ is declared before path_, so it already exists when its path is read here.
TestAppFolder::TestAppFolder() : path_(dir_.path()) {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary application folder");
    copyTree(dataSourceDir(), path_);
    QDir().mkpath(path_ + QStringLiteral("/Settings"));
}

QString TestAppFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
    return target;
}

QByteArray TestAppFolder::read(const QString& relative) const {
    QFile in(file(relative));
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    return in.readAll();
}
