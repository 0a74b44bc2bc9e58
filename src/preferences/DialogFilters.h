#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class SettingsStore;

// The filters of the main window's Open and Save dialogs, from filter.lst.
struct DialogFilters {
    QString open = QStringLiteral("All Files|*.*|Log Files|*.log|Log Files|*.log");
    QString save = QStringLiteral("Text Files|*.txt|Log Files|*.log|Data Files|*.dat;*.data");

    // Every line of filter.lst followed by a bar; nothing when it can't be read.
    static std::optional<QString> readFilterFile(const QString& path);
    // The 0-based filter a dialog preselects: "Filter Index" when "Force
    // Filter Index" is on, else none (-1).
    static int forcedFilterIndex(const SettingsStore& settings);
    // The 0-based position of the first filter whose patterns hold
    // "*.<extension>" (in any letter case); -1 when none does.
    static int indexOfExtension(const QString& filter, const QString& extension);
};

inline const QString kFilterFileNotFound = QStringLiteral("Filter file not found.");

// The lines of filter.lst as the preferences dialog edits them: each line a
// description, a bar and a pattern ("Text Documents|*.dat;*.data").
class FilterList {
public:
    QStringList lines;

    static QString joinLine(const QString& description, const QString& pattern);
    // Split at the first bar: the description before it, the pattern after;
    // a line without a bar is all description.
    static std::pair<QString, QString> splitLine(const QString& line);

    void add(const QString& description, const QString& pattern);
    // False when the row does not exist.
    bool modify(int row, const QString& description, const QString& pattern);
    // Removes the row and gives the row to select next: the preferred one
    // when it still exists, else the last; -1 once the list is empty or when
    // the row did not exist.
    int remove(int row, int preferredRow);
    void clear() { lines.clear(); }
    // Takes the line out of its row and puts it at the target row; gives
    // where it now stands, or -1 when either row does not exist.
    int move(int from, int to);

    // The file's lines; nothing when it cannot be read.
    static std::optional<QStringList> load(const QString& path);
    // Replaces the file, every line ended by CR LF.
    static bool save(const QString& path, const QStringList& lines, QString* error = nullptr);
};

inline const QString kFilterFileWillBeCreated =
    QStringLiteral("Filter file not found. It will be created.");
inline const QString kFilterFileNotSaved =
    QStringLiteral("Error writing to disk. Customized filter was not saved. Sorry :(");
