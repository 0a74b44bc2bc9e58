/*
 * Moves a file to the trash through Desktop; on failure the message names the path, not Desktop's
 * reason.
 */
#include "platform/RecycleBin.h"

#include "platform/Desktop.h"
#include "platform/Prompter.h"

bool MoveToRecycleBin(const QString& path, Prompter& prompter) {
    QString error;
    if (Desktop::moveToTrash(path, &error))
        return true;
    prompter.message(path + QStringLiteral(" - Error deleting file. File NOT deleted."),
                     PromptIcon::Error);
    return false;
}
