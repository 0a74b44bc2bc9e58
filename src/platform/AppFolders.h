#pragma once

#include <QString>

// The three places the program's files live in. A portable program (its
// folder writable and holding Settings/, or ORBIDE_HOME set) keeps all three
// in one folder; an installed one keeps the user's state in the XDG folders and
// reads its shipped files from share/orbide beside the program's bin/.
struct FolderLayout {
    QString stateDir;  // holds Settings/: Settings.INI, Compilers.lst, sessions, lists
    QString workDir;   // holds Output/ and FailSafe/
    QString sharedDir; // the shipped read-only files, laid out as stateDir
};

// What the choice of layout depends on, read from the process and the disk by
// FolderInputs::current().
struct FolderInputs {
    QString programDir;
    QString orbideHome;
    QString xdgConfigHome;
    QString xdgDataHome;
    QString home;
    bool programDirWritable = false;
    bool programDirHasSettings = false;

    static FolderInputs current();
};

FolderLayout chooseFolderLayout(const FolderInputs& inputs);

// Where the program keeps its files. Every path the program uses is built here.
class AppFolders {
public:
    // The portable layout: everything in one folder.
    explicit AppFolders(QString appDir);
    explicit AppFolders(FolderLayout layout);
    // The layout of this process (ORBIDE_HOME, the program's folder, XDG).
    static AppFolders locate();

    // The application folder: the one holding Settings/.
    const QString& appDir() const { return layout_.stateDir; }
    const FolderLayout& layout() const { return layout_; }
    QString settingsDir() const;
    QString settingsFile() const;
    QString compilersFile() const;
    QString filterFile() const;
    QString macrosFile() const;
    QString tabSessionFile() const;
    QString projectSessionFile() const;
    QString taskDaysDir() const;
    QString helpFile() const;
    // The same guide as a page the program shows itself.
    QString guideFile() const;
    // The .sci file and .abbr file of a language code; unknown codes get the
    // plain-text files. The user's own copy wins over the shipped one.
    QString languagePropertiesFile(int languageCode) const;
    QString abbreviationFile(int languageCode) const;
    // Created with every missing level when absent.
    QString outputDir() const;
    QString failSafeDir() const;
    // Installed: makes the user's Settings folder and gives a new user the
    // shipped file filters.
    void prepareUserState() const;
    // The default projects folder: "OrbIDE Projects" in the user's documents.
    static QString defaultProjectsDir();

private:
    // A shipped file by its path below the folders: the user's copy when there
    // is one, else the shipped one.
    QString shippedFile(const QString& relative) const;

    FolderLayout layout_;
};
