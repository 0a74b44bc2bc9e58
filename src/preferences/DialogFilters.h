#pragma once

#include <QString>

#include <optional>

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
};

inline const QString kFilterFileNotFound = QStringLiteral("Filter file not found.");
