#pragma once

#include <QString>

#include <sys/types.h>

// Path forms and identity on this platform. There are no 8.3 names, the
// separator is '/', and two paths name the same file when they reach the same
// file on disk; paths of files that do not exist are the same when their
// absolute forms are equal, letter case included.
namespace PathForms {

constexpr QChar kSeparator = u'/';
// Appended to a base name to name an executable (empty here).
QString executableSuffix();

// The short form of a path: this platform has none, so the path itself.
QString shortPath(const QString& path);
// The absolute form of an existing file or folder (symbolic links are kept);
// any other path unchanged.
QString longPath(const QString& path);
// The cleaned absolute form, whether or not the path exists.
QString absoluteForm(const QString& path);
// Compares spellings only: for names that need not be files on disk.
bool isSamePath(const QString& a, const QString& b);

// What tells one file from another: its device and inode while it exists (a
// symbolic link, a path through a linked folder and a hard link all reach
// the same one), otherwise its absolute form.
class FileIdentity {
public:
    explicit FileIdentity(const QString& path);
    bool sameAs(const FileIdentity& other) const;

private:
    QString absolute_;
    bool exists_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};
// Two paths name one document when they name one file. Callers comparing one
// path with many take its FileIdentity once.
bool isSameFile(const QString& a, const QString& b);

// Session lists and file lists accept only such paths.
bool looksAbsolute(const QString& path);
// True when path lies below folder at a separator boundary: /w/Demo2/a.cpp
// is not inside /w/Demo.
bool isInsideFolder(const QString& path, const QString& folder);
// Backslashes of paths written on Windows turned into the native separator.
QString fromWindowsSeparators(const QString& path);

} // namespace PathForms
